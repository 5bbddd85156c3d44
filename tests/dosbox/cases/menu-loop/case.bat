@ECHO OFF
REM The menu lives in C:\MENU; its entries run on drive D:.
CALL MOUNTD.BAT
SET PATH=C:\;Z:\
CD \MENU
REM Run 1: page 2, entry B. Run 2 opens on it: entry C, a macro.
REM Run 3 opens on that one: one down, then Esc.
KEYS {PGDN}b c{DOWN}{ESC}
CALL MENU.BAT
CALL C:\CODE.BAT loop
CD > C:\CD.TXT
ROWS > C:\ROWS2.TXT
CD \
