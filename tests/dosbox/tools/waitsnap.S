// The resident part of WAITSNAP: an int 15h handler that, at the first
// wait (AH=86h) after it was installed, copies the text screen into its
// own memory, counts every wait and chains to the BIOS. Runs on the
// caller's registers, so its data lives here in the code segment. Keep this
// file first among WAITSNAP's sources: everything from WaitSnapHandler to
// WaitSnapResidentEnd stays in memory.
#include "tests/dosbox/tools/waitsnap_layout.h"

    .code16
    .text
    .globl WaitSnapHandler, WaitSnapState, WaitSnapResidentEnd

WaitSnapHandler:
    cmpb    $0x86, %ah
    jne     Chain
    cmpw    $0, %cs:Waits
    jne     Counted
    pushw   %ds
    pushw   %es
    pushw   %si
    pushw   %di
    pushw   %cx
    pushw   %ax
    movw    $0x40, %ax
    movw    %ax, %ds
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
    popw    %ax
    popw    %cx
    popw    %di
    popw    %si
    popw    %es
    popw    %ds
Counted:
    incw    %cs:Waits
Chain:
    ljmp    *%cs:Previous

WaitSnapState:
    .ascii  "WAITSNAP"
Previous:
    .word   0, 0
Waits:
    .word   0
Rows:
    .byte   0, 0
Screen:
    .fill   WAITSNAP_SCREEN_BYTES, 1, 0
WaitSnapResidentEnd:

    .if Previous - WaitSnapState != WAITSNAP_PREVIOUS || Waits - WaitSnapState != WAITSNAP_WAITS
    .error "resident state out of step with waitsnap_layout.h"
    .endif
    .if Rows - WaitSnapState != WAITSNAP_ROWS || Screen - WaitSnapState != WAITSNAP_SCREEN
    .error "resident state out of step with waitsnap_layout.h"
    .endif
