@ECHO OFF
REM An empty menu in C:\MENU; the entry made here runs on drive D:.
CALL MOUNTD.BAT
SET PATH=C:\;Z:\
CD \MENU
REM F2, the label, the drive, the directory, the command line, Enter on
REM Mode 43/50, then the entry's letter; the menu after it is left with Esc.
KEYS {F2}Run{ENTER}d{ENTER}\W{ENTER}R{ENTER}{ENTER}a{ESC}
CALL MENU.BAT
CALL C:\CODE.BAT loop
COPY QUORVN.CFG C:\MADE.CFG > NUL
REM The menu opens on that entry: Ctrl+Y and "y" empty it.
KEYS {^Y}y{ESC}
QUORVN
CALL C:\CODE.BAT delete
COPY QUORVN.CFG C:\DELETED.CFG > NUL
CD \
