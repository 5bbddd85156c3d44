// The resident part of CACHESIM: an int 2Fh handler that answers the disk
// cache function 4A10h and chains every other call. It runs on the caller's
// DS and SS, so its data lives here in the code segment and is reached
// through CS. Everything from CacheSimHandler to CacheSimResidentEnd stays
// in memory; keep this file first among CACHESIM's sources so that nothing
// else is linked in between.
#include "tests/dosbox/tools/cachesim_layout.h"

    .code16
    .text
    .globl CacheSimHandler, CacheSimState, CacheSimResidentEnd

CacheSimHandler:
    cmpw    $0x4A10, %ax
    jne     Chain
    cmpw    $0x0003, %bx
    je      DriveRequest
    testw   %bx, %bx
    je      Answer
    cmpw    $0x0002, %bx
    je      Reset
    cmpw    $CACHESIM_LOCATE, %bx
    je      Locate
Chain:
    ljmp    *%cs:Previous

Reset:
    incw    %cs:Resets
    pushw   %bx
    movw    $CACHESIM_LOG_RESET, %ax
    call    LogEntry
    popw    %bx
Answer:
    movw    $0xBABE, %ax
    iret

Locate:
    pushw   %cs
    popw    %es
    movw    $CacheSimState, %bx
    movw    $0xBABE, %ax
    iret

// BP = drive (0 = A:), DL low nibble = 0 get, 3 write caching on (clear
// bit 6), 4 write caching off (set bit 6). Answers DL = the status after
// the request; DH and every other register but AX stay. A status of FFh
// marks a drive this cache does not hold: requests leave it alone.
DriveRequest:
    incw    %cs:Requests
    pushw   %bx
    andb    $0x0F, %dl
    movb    $CACHESIM_LOG_BAD_DRIVE, %al
    movb    %dl, %ah
    cmpw    $CACHESIM_DRIVES, %bp
    jae     1f
    movw    %bp, %bx
    movb    %bl, %al
    call    LogEntry
    movw    %bp, %bx
    movb    %cs:Status(%bx), %al
    cmpb    $0xFF, %al
    je      3f
    cmpb    $3, %dl
    jne     2f
    andb    $0xBF, %al
2:  cmpb    $4, %dl
    jne     4f
    orb     $0x40, %al
4:  movb    %al, %cs:Status(%bx)
    jmp     3f
1:  call    LogEntry
3:  movb    %al, %dl
    popw    %bx
    movw    $0xBABE, %ax
    iret

// Appends AL (drive byte), AH (sub-function) to the ring; uses BX.
LogEntry:
    movb    %cs:LogNext, %bl
    xorb    %bh, %bh
    shlw    $1, %bx
    movw    %ax, %cs:Log(%bx)
    incb    %cs:LogNext
    andb    $CACHESIM_LOG_ENTRIES - 1, %cs:LogNext
    ret

CacheSimState:
    .ascii  "CACHESIM"
Previous:
    .word   0, 0
Resets:
    .word   0
Requests:
    .word   0
LogNext:
    .byte   0, 0
Status:
    .fill   CACHESIM_DRIVES, 1, 0xFF
Log:
    .fill   2 * CACHESIM_LOG_ENTRIES, 1, 0
CacheSimResidentEnd:

    .if Previous - CacheSimState != CACHESIM_PREVIOUS || Resets - CacheSimState != CACHESIM_RESETS
    .error "resident state out of step with cachesim_layout.h"
    .endif
    .if Requests - CacheSimState != CACHESIM_REQUESTS || LogNext - CacheSimState != CACHESIM_LOG_NEXT
    .error "resident state out of step with cachesim_layout.h"
    .endif
    .if Status - CacheSimState != CACHESIM_STATUS || Log - CacheSimState != CACHESIM_LOG
    .error "resident state out of step with cachesim_layout.h"
    .endif
    .if CacheSimResidentEnd - CacheSimState != CACHESIM_SIZE
    .error "resident state out of step with cachesim_layout.h"
    .endif
