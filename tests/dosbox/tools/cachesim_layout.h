/* Byte layout of CACHESIM's resident state, shared by the handler
   (cachesim.S) and the installing and reporting program (cachesim.cpp). */
#pragma once

#define CACHESIM_SIGNATURE_SIZE 8 /* "CACHESIM" */
#define CACHESIM_PREVIOUS 8       /* previous int 2Fh handler: offset, segment */
#define CACHESIM_RESETS 12        /* BX=0002h calls, 16 bits */
#define CACHESIM_REQUESTS 14      /* BX=0003h calls, 16 bits */
#define CACHESIM_LOG_NEXT 16      /* ring slot the next call goes to */
#define CACHESIM_STATUS 18        /* status byte of drives A: to Z: */
#define CACHESIM_DRIVES 26
#define CACHESIM_LOG 44           /* ring of (drive, sub-function) pairs */
#define CACHESIM_LOG_ENTRIES 128  /* a power of two */
#define CACHESIM_SIZE (CACHESIM_LOG + 2 * CACHESIM_LOG_ENTRIES)

/* Log entry drive bytes that are not drives. */
#define CACHESIM_LOG_RESET 0xFE
#define CACHESIM_LOG_BAD_DRIVE 0xFF

/* BX of the private call that answers ES:BX = the state. */
#define CACHESIM_LOCATE 0x00FF
