# Cross-compiles for Windows. The preset chooses CMAKE_SYSTEM_PROCESSOR: i686 or x86_64.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_SYSTEM_PROCESSOR)

set(MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# SSE arithmetic gives the native build's reals whatever the host did to the x87 unit, and 32-bit hosts align the
# stack to 4 bytes only.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL i686)
    set(MINGW_FLAGS "-msse2 -mfpmath=sse -mstackrealign")
endif()
# libjpeg reports a fatal error by calling us, and the exception that we raise unwinds through it.
set(CMAKE_C_FLAGS_INIT "${MINGW_FLAGS} -fexceptions")
set(CMAKE_CXX_FLAGS_INIT "${MINGW_FLAGS}")

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine)
