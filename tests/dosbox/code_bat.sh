# CODE.BAT for the DOSBox runs, sourced by tests/dosbox/run.sh and
# tests/scenarios/run.sh.

# write_code_bat FILE [LOG]: "CALL CODE.BAT NAME" appends "NAME <exit code>"
# to LOG (default C:\CODES.TXT; "%2" takes it from the call). DOSBox's shell
# has no FOR, so the exact exit code is found by a chain of IF ERRORLEVEL
# from the top.
write_code_bat() {
    local log=${2:-'C:\CODES.TXT'} i
    {
        echo '@ECHO OFF'
        for ((i = 255; i >= 1; i--)); do echo "IF ERRORLEVEL $i GOTO C$i"; done
        echo "ECHO %1 0 >> $log"
        echo 'GOTO END'
        for ((i = 255; i >= 1; i--)); do
            echo ":C$i"
            echo "ECHO %1 $i >> $log"
            echo 'GOTO END'
        done
        echo ':END'
    } | sed 's/$/\r/' > "$1"
}
