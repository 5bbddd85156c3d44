// Key codes as ReadKey delivers them. An extended key reads as 0 and then
// its second code (the BIOS scan code).
#pragma once

#include <stdint.h>

constexpr char KeyExtended = 0;
constexpr char KeyCtrlC = 3;
constexpr char KeyCtrlD = 4;
constexpr char KeyBell = 7;
constexpr char KeyBackspace = 8;
constexpr char KeyTab = 9;
constexpr char KeyLineFeed = 10;
constexpr char KeyEnter = 13;
constexpr char KeyCtrlR = 18;
constexpr char KeyCtrlX = 24;
constexpr char KeyCtrlY = 25;
constexpr char KeyEscape = 27;
constexpr char KeyFirstPrintable = 32;
constexpr char KeyLastPrintable = 126;

// Second codes of extended keys.
constexpr uint8_t ScanF1 = 59;
constexpr uint8_t ScanF2 = 60;
constexpr uint8_t ScanF3 = 61;
constexpr uint8_t ScanHome = 71;
constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanPgUp = 73;
constexpr uint8_t ScanLeft = 75;
constexpr uint8_t ScanRight = 77;
constexpr uint8_t ScanEnd = 79;
constexpr uint8_t ScanDown = 80;
constexpr uint8_t ScanPgDn = 81;
constexpr uint8_t ScanIns = 82;
constexpr uint8_t ScanDel = 83;

inline bool IsPrintableKey(char key) { return key >= KeyFirstPrintable && key <= KeyLastPrintable; }
