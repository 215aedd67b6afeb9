# 64-bit Windows with Debian's MinGW-w64 compilers (posix threads, so std::thread works).
# ZD_WINDOWS_PREFIX names the folder that holds the Windows builds of the libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZD_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZD_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZD_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZD_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Headers and libraries come only from the MinGW tree and the prefix, never from the
# Linux system; programs run on the machine that builds.
set(CMAKE_FIND_ROOT_PATH /usr/${ZD_MINGW_TRIPLE} ${ZD_WINDOWS_PREFIX})
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZD_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs carry their C and C++ runtimes and the thread library inside, so a Windows
# machine needs nothing beside them but the DLLs they are shipped with.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
