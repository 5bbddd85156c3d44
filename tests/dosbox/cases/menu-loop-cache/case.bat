@ECHO OFF
REM The user's own settings: C: write caching on, D: off.
CACHESIM /S:C=01,D=41 > NUL
SET PATH=C:\;Z:\
CD \MENU
REM A: a macro of B, C and F. D: write-back. E: the user's settings.
KEYS a d e {ESC}
CALL MENU.BAT
CALL C:\CODE.BAT loop
CACHESIM /R > C:\FINAL.TXT
CD \
