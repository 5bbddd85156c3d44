/* The resident state of STACKUSE, shared by stackuse.S and stackuse.cpp. */
#pragma once

#define STACKUSE_SIGNATURE_SIZE 8
#define STACKUSE_PREVIOUS 8
#define STACKUSE_COUNT 12
#define STACKUSE_ENDS 14
#define STACKUSE_END_SIZE 12
#define STACKUSE_CAPACITY 32
#define STACKUSE_SIZE (STACKUSE_ENDS + STACKUSE_END_SIZE * STACKUSE_CAPACITY)

/* One program end: the name from its memory block (8 bytes), the exit
   code, a spare byte, and the bytes of its stack found used. */
#define STACKUSE_END_NAME 0
#define STACKUSE_END_CODE 8
#define STACKUSE_END_USED 10

/* The pattern the free memory is filled with, and how far below the top of
   a program's memory the search for it starts: the stack QUORVN asks for. */
#define STACKUSE_PATTERN 0xA55A
#define STACKUSE_STACK 30000
