@ECHO OFF
SET PATH=C:\;Z:\
CD \MENU
REM The real loop: QUORVN, Batch_1.bat, STEP.BAT, MENU, over and over.
KEYS a
TICKS > C:\T0.TXT
CALL MENU.BAT
TICKS > C:\T1.TXT
CALL C:\CODE.BAT menu
REM The same loop with a stand-in that only writes a Batch_1.bat.
DEL C:\STEPS\*.*
DEL C:\MENU\STOP
SET PATH=C:\STUB;C:\;Z:\
TICKS > C:\T2.TXT
CALL MENU.BAT
TICKS > C:\T3.TXT
CALL C:\CODE.BAT stub
CD \
