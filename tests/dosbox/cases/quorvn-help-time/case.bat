@ECHO OFF
REM F1 and a key, seven times over, at 25 and at 50 rows: WAITSNAP notes the
REM BIOS clock as each key is taken. A box is drawn when its closing key is
REM taken; the first F1 of a run reads QUORVN.HLP, the others do not.
WAITSNAP /K 16
KEYS {F1}x{F1}x{F1}x{F1}x{F1}x{F1}x{F1}x{ESC}
QUORVN 25LINES
CALL CODE.BAT rows25
WAITSNAP /R > TIME25.TXT
WAITSNAP /K 16
KEYS {F1}x{F1}x{F1}x{F1}x{F1}x{F1}x{F1}x{ESC}
QUORVN
CALL CODE.BAT rows50
WAITSNAP /R > TIME50.TXT
