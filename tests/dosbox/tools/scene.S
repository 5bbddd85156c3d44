// The resident part of SCENE: an int 16h handler that types the next key
// of the loaded script whenever a program asks for a key and the BIOS
// buffer is empty, catching the screen first at each {SNAP} mark, and an
// int 15h handler that catches it at a {SNAP-WAIT} mark when the program
// waits. They run on the caller's registers, so the data lives here in the
// code segment. Keep this file first among SCENE's sources: everything
// from SceneKeyHandler to SceneResidentEnd stays in memory.
#include "simrun/scene_format.h"
#include "tests/dosbox/tools/scene_layout.h"

    .code16
    .text
    .globl SceneKeyHandler, SceneWaitHandler, SceneState, SceneResidentEnd

// A read that waits is typed its key first; a poll (01h, 11h) gets the
// BIOS's answer first and finds the key at the next poll, as on the
// simulated PC, whose host types only when a poll finds the buffer empty.
SceneKeyHandler:
    testb   $0xEE, %ah              // functions 00h, 01h, 10h and 11h
    jnz     1f
    pushw   %dx
    movb    %ah, %dh
    andb    $1, %dh                 // DH: 1 for a poll
    jnz     2f
    call    Feed
    popw    %dx
1:  ljmp    *%cs:PreviousKeys
2:  popw    %dx
    pushf
    lcall   *%cs:PreviousKeys
    pushf
    pushw   %dx
    movb    $1, %dh
    call    Feed
    popw    %dx
    popf
    lret    $2

SceneWaitHandler:
    cmpb    $0x86, %ah
    jne     1f
    pushw   %bx
    pushw   %dx
    movw    %cs:ScriptAt, %bx
    cmpw    %cs:ScriptLength, %bx
    jae     2f
    shlw    $1, %bx
    cmpw    $SCENE_SNAP_WAIT, %cs:Script(%bx)
    jne     2f
    incw    %cs:ScriptAt
    movb    $SCENE_KIND_WAIT, %dl
    call    Capture
2:  popw    %dx
    popw    %bx
1:  ljmp    *%cs:PreviousWait

// With the BIOS buffer empty: catches the screen for each {SNAP} due, then
// types the next key, if any is due, or lets this request pass at {NEXT}.
Feed:
    pushw   %ds
    pushw   %bx
    pushw   %ax
    pushw   %dx                     // DH: 1 for a poll
    movw    $0x40, %ax
    movw    %ax, %ds
    movw    0x1A, %ax
    cmpw    0x1C, %ax
    jne     9f
    cmpw    $0, %cs:ScriptLength
    je      9f
1:  movw    %cs:ScriptAt, %bx
    cmpw    %cs:ScriptLength, %bx
    jae     3f
    shlw    $1, %bx
    movw    %cs:Script(%bx), %ax
    cmpw    $SCENE_SNAP, %ax
    jne     2f
    incw    %cs:ScriptAt
    movb    $SCENE_KIND_KEY, %dl
    call    Capture
    jmp     1b
2:  cmpw    $SCENE_CLOCK_FIRST, %ax
    jb      5f
    cmpw    $SCENE_CLOCK_LAST, %ax
    ja      5f
    incw    %cs:ScriptAt            // {CLOCK+N}: the ticks on, no key
    subw    $SCENE_CLOCK_FIRST, %ax
    addw    %ax, 0x6C
    adcw    $0, 0x6E
    jmp     9f
5:  cmpw    $SCENE_SNAP_WAIT, %ax
    je      9f
    incw    %cs:ScriptAt
    cmpw    $SCENE_NEXT, %ax
    je      9f
    jmp     4f
3:  testb   %dh, %dh
    jz      6f
    cmpb    $0, %cs:RanOut
    jne     7f
    movb    $1, %cs:RanOut
    movw    0x6C, %ax
    movw    %ax, %cs:RanOutTick
    jmp     9f
7:  movw    0x6C, %ax
    subw    %cs:RanOutTick, %ax
    cmpw    $SCENE_POLL_GRACE, %ax
    jb      9f
6:  cmpw    $SCENE_FED_LIMIT, %cs:Fed
    jae     9f
    incw    %cs:Fed
    movw    $0x011B, %ax
4:  testw   %ax, %ax                // {BREAK}: the flag as the BIOS sets it
    jnz     8f
    orb     $0x80, 0x71
8:  movw    0x1C, %bx               // the buffer is empty: the key fits
    movw    %ax, (%bx)
    addw    $2, %bx
    cmpw    0x82, %bx
    jb      5f
    movw    0x80, %bx
5:  movw    %bx, 0x1C
9:  popw    %dx
    popw    %ax
    popw    %bx
    popw    %ds
    ret

// Appends a capture of kind DL: the row byte, the mode, the pointer's cell
// and the rows of the displayed page, or notes that it did not fit.
Capture:
    pushw   %ds
    pushw   %es
    pushw   %si
    pushw   %di
    pushw   %cx
    pushw   %bx
    pushw   %ax
    movw    $0x40, %ax
    movw    %ax, %ds
    movb    0x84, %bl               // BL: the row byte, BH: the rows caught
    movb    $25, %bh
    cmpb    $0, %bl
    je      1f
    movb    $SCENE_MAX_ROWS, %bh
    cmpb    $SCENE_MAX_ROWS, %bl
    jae     1f
    movb    %bl, %bh
    incb    %bh
1:  movb    %bh, %al
    movb    $SCENE_ROW_BYTES, %cl
    mulb    %cl
    addw    $SCENE_CAPTURE_HEADER, %ax
    movw    %cs:Used, %di
    movw    %di, %cx
    addw    %ax, %cx
    cmpw    $SCENE_CAPTURE_BYTES, %cx
    jbe     2f
    movb    $1, %cs:Overflow
    jmp     9f
2:  movw    %cx, %cs:Used
    addw    $Captures, %di
    pushw   %cs
    popw    %es
    movb    %dl, %es:(%di)
    movb    %bl, %es:1(%di)
    movb    0x49, %al
    movb    %al, %es:2(%di)
    movb    %bh, %es:3(%di)
    call    PointerCell
    movb    %cl, %es:4(%di)
    movb    %ch, %es:5(%di)
    addw    $SCENE_CAPTURE_HEADER, %di
    movb    %bh, %al
    movb    $SCENE_ROW_BYTES / 2, %cl
    mulb    %cl
    movw    %ax, %cx
    movw    0x4E, %si
    movw    $0xB800, %ax
    cmpb    $7, 0x49
    jne     3f
    movw    $0xB000, %ax
3:  movw    %ax, %ds
    cld
    rep movsw
9:  popw    %ax
    popw    %bx
    popw    %cx
    popw    %di
    popw    %si
    popw    %es
    popw    %ds
    ret

// CL, CH: the column and row of the mouse driver's position (function 3),
// FFh FFh without a driver.
PointerCell:
    pushw   %ds
    pushw   %es
    pushw   %di
    pushw   %si
    pushw   %dx
    pushw   %bx
    pushw   %ax
    movw    $0xFFFF, %cx
    xorw    %ax, %ax
    movw    %ax, %ds
    movw    0x33 * 4, %ax
    orw     0x33 * 4 + 2, %ax
    jz      1f
    movw    $3, %ax
    xorw    %dx, %dx
    xorw    %cx, %cx
    int     $0x33
    shrw    $3, %cx
    shrw    $3, %dx
    movb    %dl, %ch
1:  popw    %ax
    popw    %bx
    popw    %dx
    popw    %si
    popw    %di
    popw    %es
    popw    %ds
    ret

SceneState:
    .ascii  "SCENE   "
PreviousKeys:
    .word   0, 0
PreviousWait:
    .word   0, 0
ScriptLength:
    .word   0
ScriptAt:
    .word   0
Fed:
    .word   0
Used:
    .word   0
Overflow:
    .byte   0
RanOut:
    .byte   0
RanOutTick:
    .word   0
Script:
    .fill   2 * SCENE_SCRIPT_ITEMS, 1, 0
Captures:
    .fill   SCENE_CAPTURE_BYTES, 1, 0
SceneResidentEnd:

    .if PreviousKeys - SceneState != SCENE_PREVIOUS_KEYS || PreviousWait - SceneState != SCENE_PREVIOUS_WAIT
    .error "resident state out of step with scene_layout.h"
    .endif
    .if ScriptLength - SceneState != SCENE_SCRIPT_LENGTH || ScriptAt - SceneState != SCENE_SCRIPT_AT
    .error "resident state out of step with scene_layout.h"
    .endif
    .if Fed - SceneState != SCENE_FED || Used - SceneState != SCENE_USED
    .error "resident state out of step with scene_layout.h"
    .endif
    .if Overflow - SceneState != SCENE_OVERFLOW || Script - SceneState != SCENE_SCRIPT
    .error "resident state out of step with scene_layout.h"
    .endif
    .if RanOut - SceneState != SCENE_RAN_OUT || RanOutTick - SceneState != SCENE_RAN_OUT_TICK
    .error "resident state out of step with scene_layout.h"
    .endif
    .if Captures - SceneState != SCENE_CAPTURES
    .error "resident state out of step with scene_layout.h"
    .endif
