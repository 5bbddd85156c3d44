@ECHO OFF
REM TESTSAV runs at once (60 minutes) and notes what it was given and the
REM screen it found. Its first run scrambles the screen and leaves a key;
REM its second finds the menu's screen again and leaves F1, which the menu
REM drops, and Esc, which ends it.
VECTORS > VBEFORE.TXT
QUORVN 25LINES
CALL CODE.BAT saver25
VECTORS > VAFTER25.TXT
REN RUN1.TXT R25A.TXT
REN RUN2.TXT R25B.TXT
IF EXIST RUN3.TXT REN RUN3.TXT R25C.TXT
QUORVN
CALL CODE.BAT saver50
VECTORS > VAFTER50.TXT
REN RUN1.TXT R50A.TXT
REN RUN2.TXT R50B.TXT
IF EXIST RUN3.TXT REN RUN3.TXT R50C.TXT
REM A saver that stays resident keeps the memory the menu lent it: the menu
REM cannot go on and stops with run-time error 203, its vectors given back.
COPY TSR.CFG QUORVN.CFG > NUL
QUORVN 25LINES > TSR.TXT
CALL CODE.BAT tsr
VECTORS > VAFTERT.TXT
