/* The resident state of WAITSNAP, shared by waitsnap.S and waitsnap.cpp. */
#pragma once

#define WAITSNAP_SIGNATURE_SIZE 8
#define WAITSNAP_PREVIOUS 8
#define WAITSNAP_WAITS 12
#define WAITSNAP_ROWS 14
#define WAITSNAP_KIND 15
#define WAITSNAP_PREVIOUS_KEYS 16
#define WAITSNAP_TRIGGER 20
#define WAITSNAP_TICKS 22
#define WAITSNAP_TICK_COUNT 16
#define WAITSNAP_SCREEN (WAITSNAP_TICKS + 2 * WAITSNAP_TICK_COUNT)
#define WAITSNAP_SCREEN_BYTES 8000
/* The count's high word. */
#define WAITSNAP_WAITS_HIGH (WAITSNAP_SCREEN + WAITSNAP_SCREEN_BYTES)
#define WAITSNAP_SIZE (WAITSNAP_WAITS_HIGH + 2)

/* What is counted: waits (int 15h AH=86h), keys taken (int 16h AH=00h
   or 10h), or polls for a key (int 16h AH=01h or 11h). */
#define WAITSNAP_KIND_WAITS 0
#define WAITSNAP_KIND_KEYS 1
#define WAITSNAP_KIND_POLLS 2
