# Real-mode DOS build: g++ -m16 output, linked into small-model MZ .EXE files
# by cmake/dos-executable.cmake.
#
#   cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos-toolchain.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# Nothing can be linked without our own start-up code and linker script.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QUORVANE_DOS ON CACHE BOOL "Build the real-mode DOS programs" FORCE)
# The EXE header tool runs on the build machine.
set(QUORVANE_HOST_CXX c++ CACHE STRING "Compiler for build-time tools")

# -m16: 386 code with 32-bit operands and 16-bit addressing. No x87 (a 386
# may have none), no PIC, no unwind tables, no stack realignment beyond the
# 4 bytes a push leaves. Sections per function so that unused code is dropped.
set(_quorvane_dos_flags
    "-m16 -march=i386 -mno-80387 -mpreferred-stack-boundary=2 -Os -ffreestanding"
    "-fno-exceptions -fno-rtti -fno-pic -fno-pie -fno-asynchronous-unwind-tables"
    "-fno-unwind-tables -fno-threadsafe-statics -fno-stack-protector -fcf-protection=none"
    "-fno-use-cxa-atexit -ffunction-sections -fdata-sections -fno-ident -nostdlib")
string(REPLACE ";" " " _quorvane_dos_flags "${_quorvane_dos_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_quorvane_dos_flags} -Wall -Wextra -Wno-unused-parameter")
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
# One optimisation level whatever the build type says.
foreach(config DEBUG RELEASE MINSIZEREL RELWITHDEBINFO)
    set(CMAKE_CXX_FLAGS_${config}_INIT "")
    set(CMAKE_ASM_FLAGS_${config}_INIT "")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-m16 -nostdlib -static -no-pie -Wl,--build-id=none -Wl,--gc-sections -Wl,-z,noexecstack")
