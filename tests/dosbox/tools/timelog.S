// The resident part of TIMELOG: handlers on int 21h and int 16h that note
// the time of every program end (AH=4Ch) and every key taken (int 16h AH=00h
// or 10h), and chain to what was there. The time is the BIOS tick count and
// the 8253 channel 0 counter, which TIMELOG runs in mode 2 (rate generator,
// counting once down per tick) so that the counter reads as the part of the
// tick gone by. Keep this file first among TIMELOG's sources: everything from
// TimeLogDosHandler to TimeLogResidentEnd stays in memory.
#include "tests/dosbox/tools/timelog_layout.h"

    .code16
    .text
    .globl TimeLogDosHandler, TimeLogKeyHandler, TimeLogState, TimeLogResidentEnd

TimeLogDosHandler:
    cmpb    $0xFE, %ah
    je      2f
    cmpb    $0x4C, %ah
    jne     1f
    pushw   %ax
    movb    %al, %ah
    movb    $TIMELOG_KIND_EXIT, %al
    call    Record
    popw    %ax
1:  ljmp    *%cs:PreviousDos
// A mark put in by hand while looking for where a program's time goes.
2:  pushw   %ax
    movb    %al, %ah
    movb    $TIMELOG_KIND_MARK, %al
    call    Record
    popw    %ax
    iret

TimeLogKeyHandler:
    testb   $0xEF, %ah
    jnz     1f
    pushw   %ax
    movw    $TIMELOG_KIND_KEY, %ax
    call    Record
    popw    %ax
1:  ljmp    *%cs:PreviousKeys

// AL = kind, AH = code. Runs with interrupts off, as the INT left them;
// lets a timer interrupt that is due in first, so that the tick count and
// the counter belong together.
Record:
    pushw   %ds
    pushw   %bx
    pushw   %cx
    pushw   %dx
    pushw   %si
    pushw   %di
    movw    %ax, %dx
    movw    $0x40, %ax
    movw    %ax, %ds
    sti
    nop
    cli
    xorb    %al, %al
    outb    %al, $0x43
    movw    0x6C, %si
    movw    0x6E, %bx
    inb     $0x40, %al
    movb    %al, %cl
    inb     $0x40, %al
    movb    %al, %ch
    // A tick that wrapped the counter in these few instructions is still
    // waiting in the interrupt controller: count it here.
    movb    $0x0A, %al
    outb    %al, $0x20
    inb     $0x20, %al
    testb   $1, %al
    jz      1f
    cmpw    $0x8000, %cx
    jb      1f
    addw    $1, %si
    adcw    $0, %bx
1:  pushw   %cs
    popw    %ds
    movw    Count, %di
    cmpw    $TIMELOG_CAPACITY, %di
    jae     2f
    incw    Count
    shlw    $3, %di
    movw    %dx, Events + TIMELOG_EVENT_KIND(%di)
    movw    %si, Events + TIMELOG_EVENT_TICKS(%di)
    movw    %bx, Events + TIMELOG_EVENT_TICKS + 2(%di)
    movw    %cx, Events + TIMELOG_EVENT_COUNTER(%di)
2:  popw    %di
    popw    %si
    popw    %dx
    popw    %cx
    popw    %bx
    popw    %ds
    ret

TimeLogState:
    .ascii  "TIMELOG!"
PreviousDos:
    .word   0, 0
PreviousKeys:
    .word   0, 0
Count:
    .word   0, 0
Events:
    .fill   TIMELOG_EVENT_SIZE * TIMELOG_CAPACITY, 1, 0
TimeLogResidentEnd:

    .if PreviousDos - TimeLogState != TIMELOG_PREVIOUS_DOS || PreviousKeys - TimeLogState != TIMELOG_PREVIOUS_KEYS
    .error "resident state out of step with timelog_layout.h"
    .endif
    .if Count - TimeLogState != TIMELOG_COUNT || Events - TimeLogState != TIMELOG_EVENTS
    .error "resident state out of step with timelog_layout.h"
    .endif
    .if TimeLogResidentEnd - TimeLogState != TIMELOG_SIZE
    .error "resident state out of step with timelog_layout.h"
    .endif
