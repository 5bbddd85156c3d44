// Start-up of every program. DOS enters with CS:IP and SS:SP from the EXE
// header (SS = our data segment, SP = top of the stack) and DS = ES = PSP.
    .code16gcc
    .section .text.start, "ax"
    .globl _start
_start:
    // 32-bit stack addressing needs the upper half of ESP clear.
    movzwl  %sp, %esp
    xorl    %ebp, %ebp
    cld
    movw    %ds, %dx                // PSP, kept through the BSS fill
    movw    %ss, %ax
    movw    %ax, %ds
    movw    %ax, %es

    // The only clearing of the BSS, four bytes a store (dos.ld aligns it);
    // what the program fills before use (.noinit) is left as it is.
    movw    $__bss_start, %di
    movw    $__bss_dwords, %cx
    xorl    %eax, %eax
    rep stosl
    movw    %dx, DosProgramSegment

    // Keep only PSP..end of stack, so that child programs find the rest of
    // conventional memory free even if the loader gave us more.
    movw    %ss, %bx
    subw    %dx, %bx
    movw    %sp, %ax
    shrw    $4, %ax
    addw    %ax, %bx
    movw    %dx, %es
    movb    $0x4A, %ah
    int     $0x21
    movw    %ds, %ax
    movw    %ax, %es

    movw    $__init_array_start, %si
1:  cmpw    $__init_array_end, %si
    jae     2f
    calll   *(%si)
    addw    $4, %si
    jmp     1b
2:
    calll   DosStart
    movw    $0x4C00, %ax
    int     $0x21
