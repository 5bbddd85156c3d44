@ECHO OFF
SET PATH=C:\;Z:\
CD \MENU
REM Entry A's Directory length byte says 200.
KEYS a
QUORVN
CALL C:\CODE.BAT directory
COPY BATCH_1.BAT C:\DIR_1.BAT > NUL
REM Macro D runs B and C; B asks twice: Enter, Enter.
KEYS d{ENTER}{ENTER}
QUORVN
CALL C:\CODE.BAT macro
COPY BATCH_1.BAT C:\MACRO_1.BAT > NUL
REM Entry E asks; an ask code typed four times is asked for again.
KEYS e%%A{ENTER}%%A{ENTER}%%A{ENTER}%%A{ENTER}X{ENTER}
QUORVN
CALL C:\CODE.BAT ask
COPY BATCH_1.BAT C:\ASK_1.BAT > NUL
CD \
