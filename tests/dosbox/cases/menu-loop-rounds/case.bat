@ECHO OFF
SET PATH=C:\;Z:\
CD \MENU
REM The real loop: QUORVN, Batch_1.bat, STEP.BAT, MENU, over and over.
KEYS a
CALL MENU.BAT
CALL C:\CODE.BAT menu
REM The same loop with a stand-in that only writes a Batch_1.bat.
DEL C:\STEPS\*.*
DEL C:\MENU\STOP
SET PATH=C:\STUB;C:\;Z:\
CALL MENU.BAT
CALL C:\CODE.BAT stub
CD \
