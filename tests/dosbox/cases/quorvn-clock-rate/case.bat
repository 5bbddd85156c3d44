@ECHO OFF
REM The menu idles a minute at 25 rows while WAITSNAP counts its polls for a
REM key, one per pass of the idle wait; then TESTSAV notes the tick count
REM and leaves F1 (dropped) and Esc.
WAITSNAP /P 65535
QUORVN 25LINES
CALL CODE.BAT clock
WAITSNAP /R > POLLS.TXT
