@ECHO OFF
SET PATH=C:\;Z:\
CD \MENU
REM Run 1 runs entry A, which asks for 43/50 lines; run 2 leaves.
KEYS a{ESC}
CALL MENU.BAT
CALL C:\CODE.BAT loop
CD \
ROWS > C:\AFTER.TXT
