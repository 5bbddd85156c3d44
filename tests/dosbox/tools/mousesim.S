// The resident part of MOUSESIM: an int 33h handler that stands in for the
// mouse driver. It answers the reset as a three-button driver, keeps the
// position function 4 sets, and reports position and buttons from a script
// of steps, each lasting a number of BIOS ticks: the first step begins at
// the first position read (function 3), each next one when the one before
// has run its ticks (or at a reset, for a step that lasts until one), and
// the last one stays. A step may ask for the text
// screen to be caught as it is when the step begins. Other functions are
// taken and ignored, so the driver of the machine never draws its pointer.
// It runs on the caller's DS and SS, so its data lives here in the code
// segment. Keep this file first among MOUSESIM's sources: everything from
// MouseSimHandler to MouseSimResidentEnd stays in memory.
#include "tests/dosbox/tools/mousesim_layout.h"

    .code16
    .text
    .globl MouseSimHandler, MouseSimState, MouseSimResidentEnd

MouseSimHandler:
    testw   %ax, %ax
    je      Reset
    cmpw    $0x0021, %ax
    je      Reset
    cmpw    $0x0003, %ax
    je      Read
    cmpw    $0x0004, %ax
    je      SetPosition
    iret

// A step that lasts until a reset (the program that saw it ends) gives way
// to the next one here.
Reset:
    incw    %cs:Resets
    pushw   %ds
    pushw   %si
    pushw   %dx
    movb    %cs:Step, %al
    cmpb    $0xFF, %al
    je      1f
    incb    %al
    cmpb    %cs:StepCount, %al
    jae     1f
    call    StepAddress
    cmpw    $MOUSESIM_UNTIL_RESET, %cs:MOUSESIM_STEP_TICKS(%si)
    jne     1f
    movw    $0x40, %ax
    movw    %ax, %ds
    movw    0x6C, %ax
    movw    %ax, %cs:StepStart
    incb    %cs:Step
    call    StepBegins
1:  popw    %dx
    popw    %si
    popw    %ds
    movw    $0xFFFF, %ax
    movw    $3, %bx
    iret

SetPosition:
    movw    %cx, %cs:X
    movw    %dx, %cs:Y
    iret

// BX = buttons, CX = x, DX = y.
Read:
    incw    %cs:Reads
    pushw   %ds
    pushw   %si
    pushw   %ax
    movw    $0x40, %ax
    movw    %ax, %ds
    cmpb    $0, %cs:StepCount
    je      NoScript
    cmpb    $0xFF, %cs:Step
    jne     Advance
    movb    $0, %cs:Step
    movw    0x6C, %ax
    movw    %ax, %cs:StepStart
    call    StepBegins
// While the step shown has run its ticks and another follows, move on.
Advance:
    movb    %cs:Step, %al
    incb    %al
    cmpb    %cs:StepCount, %al
    jae     Report
    call    StepAddress
    movw    0x6C, %ax
    subw    %cs:StepStart, %ax
    cmpw    %cs:MOUSESIM_STEP_TICKS(%si), %ax
    jb      Report
    movw    %cs:MOUSESIM_STEP_TICKS(%si), %ax
    addw    %ax, %cs:StepStart
    incb    %cs:Step
    call    StepBegins
    jmp     Advance
Report:
    call    StepAddress
    movb    %cs:MOUSESIM_STEP_BUTTONS(%si), %bl
    xorb    %bh, %bh
    movw    %cs:MOUSESIM_STEP_X(%si), %cx
    movw    %cs:MOUSESIM_STEP_Y(%si), %dx
    jmp     1f
NoScript:
    xorw    %bx, %bx
    movw    %cs:X, %cx
    movw    %cs:Y, %dx
1:  popw    %ax
    popw    %si
    popw    %ds
    iret

// SI = offset of the step shown now.
StepAddress:
    movb    %cs:Step, %al
    xorb    %ah, %ah
    shlw    $3, %ax
    addw    $Steps, %ax
    movw    %ax, %si
    ret

// Catches the screen when the step that has just begun asks for it.
// DS = 40h; keeps every register but AX, DX and SI.
StepBegins:
    call    StepAddress
    cmpb    $0, %cs:MOUSESIM_STEP_CATCH(%si)
    je      2f
    movb    %cs:Snaps, %al
    cmpb    $MOUSESIM_MAX_SNAPS, %al
    jae     2f
    pushw   %es
    pushw   %di
    pushw   %cx
    pushw   %bx
    xorb    %ah, %ah
    movw    %ax, %bx
    movb    0x84, %cl
    movb    %cl, %cs:SnapRows(%bx)
    movw    $MOUSESIM_SCREEN_BYTES, %cx
    mulw    %cx
    addw    $Screens, %ax
    movw    %ax, %di
    incb    %cs:Snaps
    pushw   %cs
    popw    %es
    pushw   %ds
    movw    $0xB800, %ax
    cmpb    $7, 0x49
    jne     1f
    movw    $0xB000, %ax
1:  movw    %ax, %ds
    xorw    %si, %si
    movw    $MOUSESIM_SCREEN_BYTES / 2, %cx
    cld
    rep movsw
    popw    %ds
    popw    %bx
    popw    %cx
    popw    %di
    popw    %es
2:  ret

MouseSimState:
    .ascii  "MOUSESIM"
Previous:
    .word   0, 0
Reads:
    .word   0
Resets:
    .word   0
StepCount:
    .byte   0
Step:
    .byte   0xFF
StepStart:
    .word   0
X:
    .word   320
Y:
    .word   100
Snaps:
    .byte   0
SnapRows:
    .fill   MOUSESIM_MAX_SNAPS, 1, 0
Steps:
    .fill   MOUSESIM_MAX_STEPS * MOUSESIM_STEP_BYTES, 1, 0
Screens:
    .fill   MOUSESIM_MAX_SNAPS * MOUSESIM_SCREEN_BYTES, 1, 0
MouseSimResidentEnd:

    .if Previous - MouseSimState != MOUSESIM_PREVIOUS || Reads - MouseSimState != MOUSESIM_READS
    .error "resident state out of step with mousesim_layout.h"
    .endif
    .if Resets - MouseSimState != MOUSESIM_RESETS || StepCount - MouseSimState != MOUSESIM_STEP_COUNT
    .error "resident state out of step with mousesim_layout.h"
    .endif
    .if Step - MouseSimState != MOUSESIM_STEP || StepStart - MouseSimState != MOUSESIM_STEP_START
    .error "resident state out of step with mousesim_layout.h"
    .endif
    .if X - MouseSimState != MOUSESIM_X || Y - MouseSimState != MOUSESIM_Y
    .error "resident state out of step with mousesim_layout.h"
    .endif
    .if Snaps - MouseSimState != MOUSESIM_SNAPS || SnapRows - MouseSimState != MOUSESIM_SNAP_ROWS
    .error "resident state out of step with mousesim_layout.h"
    .endif
    .if Steps - MouseSimState != MOUSESIM_STEPS || Screens - MouseSimState != MOUSESIM_SCREENS
    .error "resident state out of step with mousesim_layout.h"
    .endif
    .if MouseSimResidentEnd - MouseSimState != MOUSESIM_SIZE
    .error "resident state out of step with mousesim_layout.h"
    .endif
