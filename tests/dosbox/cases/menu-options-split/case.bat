@ECHO OFF
REM QUORVN.BAT in the current folder stands in for QUORVN.EXE on PATH and
REM notes the words MENU.BAT gives it.
SET PATH=C:\;Z:\
CD \STUB
CALL MENU.BAT MOUSE OFF 25LINES
CALL MENU.BAT mouse=on /NOCACHE
CALL MENU.BAT 43LINES Mouse ON
CD \
