@ECHO OFF
REM Starts the menu with the options given here. When an entry was chosen
REM QUORVN ends with exit code 1 and leaves Batch_1.bat in the current
REM directory (that of QUORVN.CFG). Naming it without CALL hands this file
REM over to it, so nothing nests; its last line, MENU, starts this file
REM again. Exit code 0 (the user left) and every other code end here.
REM The options are kept in QUORVNOPT while the loop goes on, since that
REM MENU line gives none, and dropped when the menu is left.
IF "%1"=="" GOTO RUN
SET QUORVNOPT=
:NEXT
IF "%1"=="" GOTO RUN
REM A command interpreter that splits parameters at "=" turns MOUSE=OFF
REM into MOUSE and OFF: join them again.
IF "%1"=="MOUSE" GOTO JOIN
IF "%1"=="mouse" GOTO JOIN
IF "%1"=="Mouse" GOTO JOIN
SET QUORVNOPT=%QUORVNOPT% %1
SHIFT
GOTO NEXT
:JOIN
SET QUORVNOPT=%QUORVNOPT% %1=%2
SHIFT
SHIFT
GOTO NEXT
:RUN
QUORVN %QUORVNOPT%
IF ERRORLEVEL 2 GOTO END
IF ERRORLEVEL 1 Batch_1
:END
SET QUORVNOPT=
