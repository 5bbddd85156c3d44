@ECHO OFF
KEYS x
QUORVN
CALL CODE.BAT first
REM No password: Ctrl+Break ends the menu at its next key read.
KEYS {BREAK}
QUORVN
CALL CODE.BAT open
SCREEN > OPEN.TXT
REM With a password it is only a typed character.
COPY /B QUORVN.CFG PLAIN.CFG > NUL
COPY /B PASSWORD.CFG QUORVN.CFG > NUL
KEYS {BREAK}{ENTER}pw{ENTER}{ESC}pw{ENTER}
QUORVN
CALL CODE.BAT guarded
