# Linking of the real-mode programs. Every program becomes bin/<NAME>.EXE in
# the build directory: its objects, the start-up code of platform/dos and its
# libraries are linked with platform/dos/dos.ld into <NAME>.elf (with a map
# file beside it), which tools/elf_to_exe turns into a small-model MZ .EXE.
#
# Stack size: QUORVANE_DOS_STACK_<NAME> if set where the program is defined,
# otherwise QUORVANE_DOS_STACK_SIZE.

get_filename_component(QUORVANE_DOS_PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/dos ABSOLUTE)
set(QUORVANE_DOS_LINKER_SCRIPT ${QUORVANE_DOS_PLATFORM_DIR}/dos.ld)
set(QUORVANE_DOS_STACK_SIZE 8192 CACHE STRING "Stack bytes of a DOS program unless it asks for more")
set(QUORVANE_DOS_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(QUORVANE_ELF_TO_EXE ${CMAKE_BINARY_DIR}/tools/elf_to_exe)

# Built with the build machine's compiler, not the -m16 one.
add_custom_command(OUTPUT ${QUORVANE_ELF_TO_EXE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
    COMMAND ${QUORVANE_HOST_CXX} -std=c++17 -O2 -Wall -Wextra
            -o ${QUORVANE_ELF_TO_EXE} ${QUORVANE_DOS_PLATFORM_DIR}/elf_to_exe.cpp
    DEPENDS ${QUORVANE_DOS_PLATFORM_DIR}/elf_to_exe.cpp
    COMMENT "Building the EXE header tool"
    VERBATIM)
add_custom_target(quorvane_elf_to_exe DEPENDS ${QUORVANE_ELF_TO_EXE})

# quorvane_dos_image(<NAME> SOURCES <files...> LIBRARIES <libs...>)
# A program whose sources define extern "C" void DosStart(), which the
# start-up code calls with DS = ES = SS, the BSS cleared and memory resized.
function(quorvane_dos_image name)
    cmake_parse_arguments(P "" "" "SOURCES;LIBRARIES" ${ARGN})
    string(TOLOWER ${name} lower)
    if(DEFINED QUORVANE_DOS_STACK_${name})
        set(stack ${QUORVANE_DOS_STACK_${name}})
    else()
        set(stack ${QUORVANE_DOS_STACK_SIZE})
    endif()

    add_executable(${lower}_elf ${P_SOURCES} $<TARGET_OBJECTS:platform_start>)
    set_target_properties(${lower}_elf PROPERTIES
        OUTPUT_NAME ${name} SUFFIX .elf LINK_DEPENDS ${QUORVANE_DOS_LINKER_SCRIPT})
    target_link_libraries(${lower}_elf PRIVATE ${P_LIBRARIES} platform)
    target_link_options(${lower}_elf PRIVATE
        -T ${QUORVANE_DOS_LINKER_SCRIPT}
        -Wl,-Map=${CMAKE_CURRENT_BINARY_DIR}/${name}.map)

    set(exe ${QUORVANE_DOS_BIN_DIR}/${name}.EXE)
    add_custom_command(OUTPUT ${exe}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVANE_DOS_BIN_DIR}
        COMMAND ${QUORVANE_ELF_TO_EXE} --stack ${stack} $<TARGET_FILE:${lower}_elf> ${exe}
        DEPENDS ${lower}_elf quorvane_elf_to_exe ${QUORVANE_ELF_TO_EXE}
        VERBATIM)
    add_custom_target(${lower}_exe ALL DEPENDS ${exe})
endfunction()

# quorvane_dos_executable(<NAME> <main function> <sources> <libraries>)
# The program's `void MAIN()` runs through RunProgram.
function(quorvane_dos_executable name main sources libraries)
    string(TOLOWER ${name} lower)
    set(start ${CMAKE_CURRENT_BINARY_DIR}/${lower}_start.cpp)
    file(CONFIGURE OUTPUT ${start} CONTENT [[
#include "runtime/program.h"

void @main@();

extern "C" void DosStart() { RunProgram(@main@); }
]] @ONLY)
    quorvane_dos_image(${name} SOURCES ${sources} ${start} LIBRARIES ${libraries})
endfunction()
