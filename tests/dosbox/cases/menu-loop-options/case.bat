@ECHO OFF
SET PATH=C:\;Z:\
CD \MENU
REM Run 1 and run 2 choose entry A; run 3 leaves.
KEYS a a{ESC}
CALL MENU.BAT 25LINES
CALL C:\CODE.BAT loop
CD \
REM Nothing of the options may be left behind.
IF "%QUORVNOPT%"=="" ECHO after> C:\SET.TXT
