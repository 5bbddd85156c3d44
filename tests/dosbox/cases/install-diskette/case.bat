@ECHO OFF
REM Only the tests' tools stay on C:, in \T: the package comes from A:.
MD C:\T
COPY C:\KEYS.EXE C:\T > NUL
COPY C:\WAITSNAP.EXE C:\T > NUL
DEL C:\*.EXE
IMGMOUNT A C:\DISK.IMG -t floppy
SET PATH=Z:\
REM Typed from C:, into the default directory.
CALL A:INSTALL
REM Typed from C:, over a menu that is there already.
CALL A:\INSTALL.BAT C:\KEEP
REM Typed on A: itself.
A:
CALL INSTALL C:\THIRD
C:
REM The installed menu, as INSTALL says: on PATH, then MENU. Its first run
REM makes QUORVN.CFG; the second shows the main screen, the third the help.
SET PATH=C:\MENU;Z:\
CD \MENU
C:\T\KEYS x
CALL MENU
C:\T\WAITSNAP /K 1
C:\T\KEYS {ESC}
CALL MENU
C:\T\WAITSNAP /R > C:\MAIN.TXT
C:\T\WAITSNAP /K 2
C:\T\KEYS {F1}x{ESC}
CALL MENU
C:\T\WAITSNAP /R > C:\HELP.TXT
CD \
