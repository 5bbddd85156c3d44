@ECHO OFF
REM The menu on A:, a multiplex cache, and DOSBox's own Z:.
CACHESIM /S:C=01 > NUL
CALL MOUNTA.BAT
SET PATH=C:\;Z:\
A:
CD \MENU
REM Run 1: entry A. Run 2 opens on it: Esc.
KEYS a {ESC}
CALL MENU.BAT
CALL C:\CODE.BAT loop
CD > C:\CD.TXT
C:
CD \
