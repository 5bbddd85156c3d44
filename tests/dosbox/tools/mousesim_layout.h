/* Byte layout of MOUSESIM's resident state, shared by the handler
   (mousesim.S) and the installing and reporting program (mousesim.cpp). */
#pragma once

#define MOUSESIM_SIGNATURE_SIZE 8 /* "MOUSESIM" */
#define MOUSESIM_PREVIOUS 8       /* int 33h handler found: offset, segment */
#define MOUSESIM_READS 12         /* function 3 calls, 16 bits */
#define MOUSESIM_RESETS 14        /* function 0 and 21h calls, 16 bits */
#define MOUSESIM_STEP_COUNT 16    /* steps of the script, 8 bits */
#define MOUSESIM_STEP 17          /* the step shown now; 0FFh before the first read */
#define MOUSESIM_STEP_START 18    /* BIOS tick (low word) the step began at */
#define MOUSESIM_X 20             /* the position set by function 4 */
#define MOUSESIM_Y 22
#define MOUSESIM_SNAPS 24         /* screens caught so far, 8 bits */
#define MOUSESIM_SNAP_ROWS 25     /* rows of each screen caught, 8 bits each */
#define MOUSESIM_STEPS 28
#define MOUSESIM_MAX_STEPS 16
#define MOUSESIM_STEP_BYTES 8     /* x, y (words), buttons, catch flag, ticks (word) */
#define MOUSESIM_STEP_X 0
#define MOUSESIM_STEP_Y 2
#define MOUSESIM_STEP_BUTTONS 4
#define MOUSESIM_STEP_CATCH 5
#define MOUSESIM_STEP_TICKS 6
#define MOUSESIM_UNTIL_RESET 0xFFFF /* ticks of a step that ends at a reset */
#define MOUSESIM_SCREENS (MOUSESIM_STEPS + MOUSESIM_MAX_STEPS * MOUSESIM_STEP_BYTES)
#define MOUSESIM_MAX_SNAPS 3
#define MOUSESIM_SCREEN_BYTES 8000 /* 80 x 50 */
#define MOUSESIM_SIZE (MOUSESIM_SCREENS + MOUSESIM_MAX_SNAPS * MOUSESIM_SCREEN_BYTES)
