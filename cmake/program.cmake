# quorvane_program(<NAME> MAIN <function> SOURCES <files...> LIBRARIES <libs...>)
#
# Hosted build: a static library <name>_program that tests run on the
# simulated PC by calling its main function. DOS build: <NAME>.EXE, whose
# start-up code calls the main function through RunProgram.
function(quorvane_program name)
    cmake_parse_arguments(P "" "MAIN" "SOURCES;LIBRARIES" ${ARGN})
    string(TOLOWER ${name} lower)
    if(QUORVANE_DOS)
        quorvane_dos_executable(${name} ${P_MAIN} "${P_SOURCES}" "${P_LIBRARIES}")
    else()
        add_library(${lower}_program STATIC ${P_SOURCES})
        target_link_libraries(${lower}_program PUBLIC ${P_LIBRARIES})
    endif()
endfunction()

if(QUORVANE_DOS)
    include(${CMAKE_CURRENT_LIST_DIR}/dos-executable.cmake)
endif()
