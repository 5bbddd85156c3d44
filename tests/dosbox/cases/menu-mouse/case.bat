@ECHO OFF
SET PATH=C:\;Z:\
REM The hand, one step a BIOS tick or more: a rest, a left click on an
REM entry, a rest, a rest that catches the screen, a right click on the
REM title, a rest, a rest that catches the screen, a middle click held
REM until the menu ends.
MOUSESIM 40,3,-,1 12,12,L,1 12,12,-,2 40,3,-,1,C 40,3,R,1 40,3,-,2 40,3,-,1,C 40,3,M,R 40,3,-,1
CALL CODE.BAT mousesim25
CALL MENU.BAT 25LINES
CALL CODE.BAT loop25
MOUSESIM /R > MOUSE25.TXT
REM The same at 50 rows, where row 20 is the blank row below entry P.
MOUSESIM 40,3,-,1 60,20,L,1 60,20,-,2 40,3,-,1,C 40,3,R,1 40,3,-,2 40,3,-,1,C 40,3,M,R 40,3,-,1
CALL CODE.BAT mousesim50
CALL MENU.BAT
CALL CODE.BAT loop50
MOUSESIM /R > MOUSE50.TXT
