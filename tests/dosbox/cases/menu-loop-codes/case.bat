@ECHO OFF
SET PATH=C:\;Z:\
CD \MENU
REM Entry A asks (hello), its line then pauses (the b); Esc leaves.
KEYS a hello{ENTER} b {ESC}
CALL MENU.BAT
CALL C:\CODE.BAT loop
CD \
