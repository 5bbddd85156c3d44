@ECHO OFF
CACHESIM /S:C=01,D=41 > NUL
KEYS x
QUORVN
CALL CODE.BAT first
REM No Batch_1.bat: the user's settings come from the cache.
CACHESIM /Z
KEYS {ESC}
QUORVN
CALL CODE.BAT esc
CACHESIM /R > CAPTURE.TXT
REM An old Batch_1.bat: its line 4 holds the user's settings.
COPY OLD_1.BAT BATCH_1.BAT > NUL
CACHESIM /Z
KEYS {ESC}
QUORVN
CALL CODE.BAT handoff
CACHESIM /R > HANDOFF.TXT
