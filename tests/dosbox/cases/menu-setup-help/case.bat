@ECHO OFF
REM Setup: F3, the four text fields passed with Enter, then background +1,
REM foreground -1, border +1 and page/clock +1; Esc leaves the menu, whose
REM save carries them.
KEYS {F3}{ENTER}{ENTER}{ENTER}{ENTER}+{ENTER}-{ENTER}+{ENTER}+{ENTER}{ESC}
QUORVN 25LINES
CALL CODE.BAT setup
COPY QUORVN.CFG SETUP.CFG > NUL
REM The next start, caught as it takes its first key.
WAITSNAP /K 1
KEYS {ESC}
QUORVN 25LINES
CALL CODE.BAT colours
WAITSNAP /R > MAIN25.TXT
WAITSNAP /A > COLOURS.TXT
REM F1: the box as it waits for its key, then the main screen after it.
WAITSNAP /K 2
KEYS {F1}x{ESC}
QUORVN 25LINES
CALL CODE.BAT help25
WAITSNAP /R > HELP25.TXT
WAITSNAP /K 3
KEYS {F1}{DOWN}{ESC}
QUORVN 25LINES
WAITSNAP /R > AFTER25.TXT
REM The same at 50 rows: the 43/50-line box.
WAITSNAP /K 1
KEYS {ESC}
QUORVN
WAITSNAP /R > MAIN50.TXT
WAITSNAP /K 2
KEYS {F1}x{ESC}
QUORVN
CALL CODE.BAT help50
WAITSNAP /R > HELP50.TXT
WAITSNAP /K 3
KEYS {F1}{DOWN}{ESC}
QUORVN
WAITSNAP /R > AFTER50.TXT
