// The resident part of STACKUSE: a handler on int 21h that, when a program
// ends (AH=4Ch), looks at the stack it leaves. STACKUSE /F filled the free
// memory with a pattern before the program was loaded, and neither the
// loader nor the start-up code writes the stack, so the first word above
// the stack's bottom that no longer holds the pattern is as deep as the
// stack went. The top of the stack is the end of the program's memory
// block, which the start-up code cut there; the bottom is STACKUSE_STACK
// bytes below it. Keep this file first among STACKUSE's sources.
#include "tests/dosbox/tools/stackuse_layout.h"

    .code16
    .text
    .globl StackUseHandler, StackUseState, StackUseResidentEnd

StackUseHandler:
    cmpb    $0x4C, %ah
    jne     1f
    call    Measure
1:  ljmp    *%cs:Previous

// AL = exit code. Runs on the ending program's stack.
Measure:
    pushw   %ax
    pushw   %bx
    pushw   %cx
    pushw   %dx
    pushw   %si
    pushw   %di
    pushw   %ds
    pushw   %es
    movw    %ax, %dx                // DL: exit code
    movw    %cs:Count, %si
    cmpw    $STACKUSE_CAPACITY, %si
    jae     9f
    shlw    $2, %si                 // 12 bytes a record: 4n + 8n
    movw    %si, %ax
    shlw    $1, %ax
    addw    %ax, %si
    addw    $Ends, %si              // CS:SI: this end's record
    movb    %dl, %cs:STACKUSE_END_CODE(%si)
    movb    $0x62, %ah
    int     $0x21                   // BX: the ending program's PSP
    movw    %bx, %ax
    decw    %ax
    movw    %ax, %ds                // its memory control block
    movw    3, %cx                  // paragraphs
    // The name, 8 bytes.
    movw    8, %ax
    movw    %ax, %cs:STACKUSE_END_NAME(%si)
    movw    10, %ax
    movw    %ax, %cs:STACKUSE_END_NAME + 2(%si)
    movw    12, %ax
    movw    %ax, %cs:STACKUSE_END_NAME + 4(%si)
    movw    14, %ax
    movw    %ax, %cs:STACKUSE_END_NAME + 6(%si)
    // Top of the stack as an offset in SS: (PSP + paragraphs - SS) * 16.
    addw    %cx, %bx
    movw    %ss, %ax
    subw    %ax, %bx
    cmpw    $0x1000, %bx
    jae     8f                      // the block ends beyond this segment
    movw    $4, %cx
    shlw    %cl, %bx                // BX: top
    cmpw    $STACKUSE_STACK, %bx
    jb      8f
    movw    %ss, %ax
    movw    %ax, %es
    movw    %bx, %di
    subw    $STACKUSE_STACK, %di
    movw    $STACKUSE_STACK / 2, %cx
    movw    $STACKUSE_PATTERN, %ax
    cld
    repe scasw
    // DI is past the first word that differs (or at the top).
    movw    %bx, %ax
    subw    %di, %ax
    jz      7f
    addw    $2, %ax
7:  movw    %ax, %cs:STACKUSE_END_USED(%si)
    incw    %cs:Count
    jmp     9f
8:  movw    $0xFFFF, %cs:STACKUSE_END_USED(%si)
    incw    %cs:Count
9:  popw    %es
    popw    %ds
    popw    %di
    popw    %si
    popw    %dx
    popw    %cx
    popw    %bx
    popw    %ax
    ret

StackUseState:
    .ascii  "STACKUSE"
Previous:
    .word   0, 0
Count:
    .word   0
Ends:
    .fill   STACKUSE_END_SIZE * STACKUSE_CAPACITY, 1, 0
StackUseResidentEnd:

    .if Previous - StackUseState != STACKUSE_PREVIOUS || Count - StackUseState != STACKUSE_COUNT
    .error "resident state out of step with stackuse_layout.h"
    .endif
    .if Ends - StackUseState != STACKUSE_ENDS || StackUseResidentEnd - StackUseState != STACKUSE_SIZE
    .error "resident state out of step with stackuse_layout.h"
    .endif
