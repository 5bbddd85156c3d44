@ECHO OFF
REM First run: the new QUORVN.CFG goes beside QUORVN.EXE.
KEYS x
QUORVN
CALL CODE.BAT first
COPY QUORVN.CFG FIRST.CFG > NUL
REM Second run: one entry down, one page on, Esc.
KEYS {DOWN}{PGDN}{ESC}
QUORVN
CALL CODE.BAT second
KEYS x
QUORVN /?
CALL CODE.BAT help
REM Started elsewhere, the menu leaves DOS in the folder of its QUORVN.CFG.
MD WORK
CD WORK
SET PATH=C:\;Z:\
KEYS {ESC}
QUORVN
CALL CODE.BAT elsewhere
CD > C:\CD.TXT
