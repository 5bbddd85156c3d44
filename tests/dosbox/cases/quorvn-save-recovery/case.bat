@ECHO OFF
SET PATH=C:\;C:\MENU;Z:\
CD \WORK
REM QUORVN.CFG along PATH is missing: the new record of a cut save waits
REM beside it. The menu opens on it, goes one down and saves at Esc.
KEYS {DOWN}{ESC}
QUORVN > C:\OUT.TXT
CALL C:\CODE.BAT recovered
CD > C:\CD.TXT
CD \
