@ECHO OFF
REM The save's error message stays for 3 seconds: WAITSNAP catches the
REM screen at that wait.
WAITSNAP
KEYS {F2}{ESC}{ESC}
QUORVN
CALL CODE.BAT readonly
WAITSNAP /R > SNAP.TXT
