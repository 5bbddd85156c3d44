/* The resident state of TIMELOG, shared by timelog.S and timelog.cpp. */
#pragma once

#define TIMELOG_SIGNATURE_SIZE 8
#define TIMELOG_PREVIOUS_DOS 8
#define TIMELOG_PREVIOUS_KEYS 12
#define TIMELOG_COUNT 16
#define TIMELOG_EVENTS 20
#define TIMELOG_EVENT_SIZE 8
#define TIMELOG_CAPACITY 1024
#define TIMELOG_SIZE (TIMELOG_EVENTS + TIMELOG_EVENT_SIZE * TIMELOG_CAPACITY)

/* One event: kind, code, the BIOS tick count (two words) and the 8253
   channel 0 counter latched beside it. */
#define TIMELOG_EVENT_KIND 0
#define TIMELOG_EVENT_CODE 1
#define TIMELOG_EVENT_TICKS 2
#define TIMELOG_EVENT_COUNTER 6

/* Kinds: a program ended (int 21h AH=4Ch, code = exit code), a key was
   taken (int 16h AH=00h or 10h), a mark (int 21h AH=FEh, code = AL, which
   TIMELOG answers itself). */
#define TIMELOG_KIND_EXIT 'X'
#define TIMELOG_KIND_KEY 'K'
#define TIMELOG_KIND_MARK 'M'
