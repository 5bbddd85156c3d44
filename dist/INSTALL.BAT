@ECHO OFF
REM Copies the menu package into a directory of its own:
REM     INSTALL [directory]        (C:\MENU when none is named)
REM Start it from the diskette or folder that holds the package; it
REM changes no system file and keeps a QUORVN.CFG that is already there.
SET QVDIR=%1
IF "%QVDIR%"=="" SET QVDIR=C:\MENU
SET QVSRC=
REM Started as A:INSTALL or A:\INSTALL from another drive: the package is
REM on that diskette. DOS has no way to take a folder out of %0, so the
REM usual spellings are compared one by one.
IF "%0"=="A:INSTALL" SET QVSRC=A:
IF "%0"=="a:INSTALL" SET QVSRC=A:
IF "%0"=="A:install" SET QVSRC=A:
IF "%0"=="a:install" SET QVSRC=A:
IF "%0"=="A:INSTALL.BAT" SET QVSRC=A:
IF "%0"=="a:INSTALL.BAT" SET QVSRC=A:
IF "%0"=="A:install.bat" SET QVSRC=A:
IF "%0"=="a:install.bat" SET QVSRC=A:
IF "%0"=="A:\INSTALL" SET QVSRC=A:\
IF "%0"=="a:\INSTALL" SET QVSRC=A:\
IF "%0"=="A:\install" SET QVSRC=A:\
IF "%0"=="a:\install" SET QVSRC=A:\
IF "%0"=="A:\INSTALL.BAT" SET QVSRC=A:\
IF "%0"=="a:\INSTALL.BAT" SET QVSRC=A:\
IF "%0"=="A:\install.bat" SET QVSRC=A:\
IF "%0"=="a:\install.bat" SET QVSRC=A:\
IF "%0"=="B:INSTALL" SET QVSRC=B:
IF "%0"=="b:INSTALL" SET QVSRC=B:
IF "%0"=="B:install" SET QVSRC=B:
IF "%0"=="b:install" SET QVSRC=B:
IF "%0"=="B:INSTALL.BAT" SET QVSRC=B:
IF "%0"=="b:INSTALL.BAT" SET QVSRC=B:
IF "%0"=="B:install.bat" SET QVSRC=B:
IF "%0"=="b:install.bat" SET QVSRC=B:
IF "%0"=="B:\INSTALL" SET QVSRC=B:\
IF "%0"=="b:\INSTALL" SET QVSRC=B:\
IF "%0"=="B:\install" SET QVSRC=B:\
IF "%0"=="b:\install" SET QVSRC=B:\
IF "%0"=="B:\INSTALL.BAT" SET QVSRC=B:\
IF "%0"=="b:\INSTALL.BAT" SET QVSRC=B:\
IF "%0"=="B:\install.bat" SET QVSRC=B:\
IF "%0"=="b:\install.bat" SET QVSRC=B:\
IF NOT "%QVSRC%"=="" GOTO FOUND
IF EXIST QUORVN.EXE SET QVSRC=.\
:FOUND
IF "%QVSRC%"=="" GOTO NOPACK
IF NOT EXIST %QVSRC%QUORVN.EXE GOTO NOPACK
IF NOT EXIST %QVSRC%MENU.BAT GOTO NOPACK

IF NOT EXIST %QVDIR%\NUL MD %QVDIR%
IF NOT EXIST %QVDIR%\NUL GOTO NODIR
IF EXIST %QVDIR%\QUORVN.CFG ECHO Your menu in %QVDIR% is kept as it is.
COPY %QVSRC%QUORVN.EXE %QVDIR% > NUL
IF NOT EXIST %QVDIR%\QUORVN.EXE GOTO NOCOPY
COPY %QVSRC%VELKOR.EXE %QVDIR% > NUL
IF NOT EXIST %QVDIR%\VELKOR.EXE GOTO NOCOPY
COPY %QVSRC%LINEGATE.EXE %QVDIR% > NUL
IF NOT EXIST %QVDIR%\LINEGATE.EXE GOTO NOCOPY
COPY %QVSRC%MENU.BAT %QVDIR% > NUL
IF NOT EXIST %QVDIR%\MENU.BAT GOTO NOCOPY
COPY %QVSRC%QUORVN.HLP %QVDIR% > NUL
IF NOT EXIST %QVDIR%\QUORVN.HLP GOTO NOCOPY
COPY %QVSRC%QUORVN.DOC %QVDIR% > NUL
IF NOT EXIST %QVDIR%\QUORVN.DOC GOTO NOCOPY
COPY %QVSRC%QVTEXT.EXE %QVDIR% > NUL
IF NOT EXIST %QVDIR%\QVTEXT.EXE GOTO NOCOPY
COPY %QVSRC%SAMPLE.MNU %QVDIR% > NUL
IF NOT EXIST %QVDIR%\SAMPLE.MNU GOTO NOCOPY

ECHO The menu is installed in %QVDIR%. Add ;%QVDIR% to the PATH line
ECHO of C:\AUTOEXEC.BAT; for now, type:  PATH %PATH%;%QVDIR%
ECHO Then type MENU to start it. QUORVN.DOC tells the rest.
GOTO END

:NOPACK
ECHO The package is not here. Start INSTALL from the diskette or the folder
ECHO that holds QUORVN.EXE, for example:  A:  then  INSTALL C:\MENU
GOTO END
:NODIR
ECHO Cannot make the directory %QVDIR%. Name one whose parent exists,
ECHO for example:  INSTALL C:\MENU
GOTO END
:NOCOPY
ECHO Copying to %QVDIR% failed: the disk may be full or write-protected.
:END
SET QVSRC=
SET QVDIR=
