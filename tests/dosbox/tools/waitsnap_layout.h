/* The resident state of WAITSNAP, shared by waitsnap.S and waitsnap.cpp. */
#pragma once

#define WAITSNAP_SIGNATURE_SIZE 8
#define WAITSNAP_PREVIOUS 8
#define WAITSNAP_WAITS 12
#define WAITSNAP_ROWS 14
#define WAITSNAP_SCREEN 16
#define WAITSNAP_SCREEN_BYTES 8000
#define WAITSNAP_SIZE (WAITSNAP_SCREEN + WAITSNAP_SCREEN_BYTES)
