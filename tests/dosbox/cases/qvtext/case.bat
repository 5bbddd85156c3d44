@ECHO OFF
REM A full menu text read in and written out again, a bad text refused,
REM a read-only record refused, and the usage.
QVTEXT /I FULL.MNU > IN.OUT
CALL CODE.BAT import
QVTEXT /E BACK.MNU > OUT.OUT
CALL CODE.BAT export
QVTEXT /I BAD.MNU > BAD.OUT
CALL CODE.BAT bad
QVTEXT /I FULL.MNU RO\QUORVN.CFG > RO.OUT
CALL CODE.BAT readonly
QVTEXT /? > USAGE.OUT
CALL CODE.BAT usage
