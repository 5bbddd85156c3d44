# Files for the DOSBox cases: QUORVN.CFG written byte by byte, and the
# program of a MENU.BAT loop's rounds; sourced by a case.sh (or bench.sh),
# which then calls these before the run.

# put FILE OFFSET BYTES...: bytes given as decimal numbers.
put_bytes() {
    local file=$1 offset=$2 hex=""
    shift 2
    for b in "$@"; do hex+=$(printf '\\x%02x' "$b"); done
    printf "$hex" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

# put_text FILE OFFSET TEXT: a short string, length byte first.
put_text() {
    put_bytes "$1" "$2" "${#3}"
    printf '%s' "$3" | dd of="$1" bs=1 seek=$(($2 + 1)) conv=notrunc status=none
}

# new_menu_record FILE LASTPAGE LASTSLOT: colours of a first run, no saver,
# every entry empty on drive C:.
new_menu_record() {
    head -c 14899 /dev/zero > "$1"
    put_bytes "$1" 0 5 0 5 0 "$2" "$3" 0
    put_bytes "$1" 118 1 7 0 4
    for ((entry = 0; entry < 104; entry++)); do put_bytes "$1" $((131 + entry * 142)) 32; done
}

# menu_entry FILE PAGE SLOT DRIVE OPTIONS LABEL DIRECTORY COMMAND
# OPTIONS: 0, 1 (43/50 lines), 2 (write-back) or 3.
menu_entry() {
    local file=$1 at=$((131 + (($2 - 1) * 26 + $3 - 1) * 142))
    local drive=$(($(printf '%d' "'$4") - 65))
    put_bytes "$file" "$at" $((drive * 16 + $5))
    put_text "$file" $((at + 1)) "$6"
    put_text "$file" $((at + 31)) "$7"
    put_text "$file" $((at + 111)) "$8"
}

# write_step_bat FILE STEPS NEXT LAST: the program of every round of a
# MENU.BAT loop. It counts itself in C:\STEPS and queues the key NEXT to run
# the entry again, or after the last of STEPS rounds the key LAST (and a
# C:\MENU\STOP file for a stand-in that reads no keys).
write_step_bat() {
    local i
    {
        printf '@ECHO OFF\r\n'
        for ((i = 1; i <= $2; i++)); do printf 'IF NOT EXIST C:\\STEPS\\%d GOTO S%d\r\n' $i $i; done
        printf 'ECHO x> C:\\MENU\\STOP\r\nKEYS %s > NUL\r\nGOTO END\r\n' "$4"
        for ((i = 1; i <= $2; i++)); do printf ':S%d\r\nECHO x> C:\\STEPS\\%d\r\nGOTO MORE\r\n' $i $i; done
        printf ':MORE\r\nKEYS %s > NUL\r\n:END\r\n' "$3"
    } > "$1"
}
