/* Small model: code at offset 0 of its own segment; constants, data, BSS
   and (after them, added by the EXE tool) the stack at offset 0 of the next
   paragraph-aligned segment, which becomes DS = ES = SS. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    .text 0 : AT(0)
    {
        KEEP(*(.text.start))
        *(.text .text.*)
    }

    .data 0 : AT(ALIGN(LOADADDR(.text) + SIZEOF(.text), 16))
    {
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
        *(.data .data.*)
    }

    .bss (NOLOAD) : ALIGN(4)
    {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __bss_zeroed_end = .;
        /* Filled by the program before use: crt0 does not zero it. */
        *(.noinit .noinit.*)
        . = ALIGN(4);
        __bss_end = .;
    }
    __bss_dwords = (__bss_zeroed_end - __bss_start) / 4;

    /DISCARD/ :
    {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr)
        *(.fini_array .fini_array.* .dtors)
    }
}
