// The resident part of WAITSNAP: handlers on int 15h and int 16h that count
// the waits (AH=86h), the keys taken (int 16h AH=00h or 10h) or the polls
// for a key (int 16h AH=01h or 11h), note
// the BIOS tick count of the first ones, copy the text screen into their own
// memory at the chosen one, and chain to the BIOS. They run on the caller's
// registers, so the data lives here in the code segment. Keep this file
// first among WAITSNAP's sources: everything from WaitSnapHandler to
// WaitSnapResidentEnd stays in memory.
#include "tests/dosbox/tools/waitsnap_layout.h"

    .code16
    .text
    .globl WaitSnapHandler, WaitSnapKeyHandler, WaitSnapState, WaitSnapResidentEnd

WaitSnapHandler:
    cmpb    $0x86, %ah
    jne     1f
    cmpb    $WAITSNAP_KIND_WAITS, %cs:Kind
    jne     1f
    call    Matched
1:  ljmp    *%cs:Previous

WaitSnapKeyHandler:
    cmpb    $WAITSNAP_KIND_POLLS, %cs:Kind
    je      2f
    testb   $0xEF, %ah
    jnz     1f
    cmpb    $WAITSNAP_KIND_KEYS, %cs:Kind
    jne     1f
    call    Matched
1:  ljmp    *%cs:PreviousKeys
    // Polls: AH=01h or 11h. POP leaves the flags of the compare.
2:  pushw   %ax
    andb    $0xEF, %ah
    cmpb    $0x01, %ah
    popw    %ax
    jne     1b
    call    Matched
    jmp     1b

Matched:
    pushw   %ds
    pushw   %es
    pushw   %si
    pushw   %di
    pushw   %cx
    pushw   %bx
    pushw   %ax
    movw    $0x40, %ax
    movw    %ax, %ds
    movw    %cs:Waits, %bx
    cmpw    $0, %cs:WaitsHigh
    jne     1f
    cmpw    $WAITSNAP_TICK_COUNT, %bx
    jae     1f
    shlw    $1, %bx
    movw    0x6C, %ax
    movw    %ax, %cs:Ticks(%bx)
1:  incw    %cs:Waits
    jnz     3f
    incw    %cs:WaitsHigh
3:  movw    %cs:Waits, %ax
    cmpw    %cs:Trigger, %ax
    jne     2f
    movb    0x84, %al
    movb    %al, %cs:Rows
    movw    $0xB800, %ax
    cmpb    $7, 0x49
    jne     1f
    movw    $0xB000, %ax
1:  movw    %ax, %ds
    xorw    %si, %si
    pushw   %cs
    popw    %es
    movw    $Screen, %di
    movw    $WAITSNAP_SCREEN_BYTES / 2, %cx
    cld
    rep movsw
2:  popw    %ax
    popw    %bx
    popw    %cx
    popw    %di
    popw    %si
    popw    %es
    popw    %ds
    ret

WaitSnapState:
    .ascii  "WAITSNAP"
Previous:
    .word   0, 0
Waits:
    .word   0
Rows:
    .byte   0
Kind:
    .byte   WAITSNAP_KIND_WAITS
PreviousKeys:
    .word   0, 0
Trigger:
    .word   1
Ticks:
    .fill   2 * WAITSNAP_TICK_COUNT, 1, 0
Screen:
    .fill   WAITSNAP_SCREEN_BYTES, 1, 0
WaitsHigh:
    .word   0
WaitSnapResidentEnd:

    .if Previous - WaitSnapState != WAITSNAP_PREVIOUS || Waits - WaitSnapState != WAITSNAP_WAITS
    .error "resident state out of step with waitsnap_layout.h"
    .endif
    .if Rows - WaitSnapState != WAITSNAP_ROWS || Screen - WaitSnapState != WAITSNAP_SCREEN
    .error "resident state out of step with waitsnap_layout.h"
    .endif
    .if Kind - WaitSnapState != WAITSNAP_KIND || Trigger - WaitSnapState != WAITSNAP_TRIGGER
    .error "resident state out of step with waitsnap_layout.h"
    .endif
    .if WaitsHigh - WaitSnapState != WAITSNAP_WAITS_HIGH
    .error "resident state out of step with waitsnap_layout.h"
    .endif
    .if PreviousKeys - WaitSnapState != WAITSNAP_PREVIOUS_KEYS || Ticks - WaitSnapState != WAITSNAP_TICKS
    .error "resident state out of step with waitsnap_layout.h"
    .endif
