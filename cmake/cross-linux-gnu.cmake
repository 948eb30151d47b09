# Cross build for one of Debian's architectures with Debian's cross compiler
# (g++-<triplet>), the target named by its GNU triplet in CALCULATOR_CROSS_TRIPLET:
# aarch64-linux-gnu, arm-linux-gnueabihf, arm-linux-gnueabi, i686-linux-gnu,
# powerpc64le-linux-gnu, s390x-linux-gnu, mips64el-linux-gnuabi64, mipsel-linux-gnu or
# riscv64-linux-gnu.
# Libraries and packages for the target are found in Debian's multiarch folders; programs
# built for it run under qemu-user with the target's C library from the cross compiler's
# sysroot, which is how CTest and gtest_discover_tests run them. i386 programs run on the
# build machine's own x87 unit instead, through the target's dynamic loader.
if(NOT CALCULATOR_CROSS_TRIPLET)
  message(FATAL_ERROR "cross-linux-gnu.cmake: set CALCULATOR_CROSS_TRIPLET to the target's triplet")
endif()
# try_compile reads this file again in projects of its own: they need the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCULATOR_CROSS_TRIPLET)

set(_cross_sysroot /usr/${CALCULATOR_CROSS_TRIPLET})
string(REGEX MATCH "^[^-]+" _cross_cpu ${CALCULATOR_CROSS_TRIPLET})
# Debian names i386's multiarch folders for the architecture, not for the compiler's
# triplet; every other target has one name for both.
string(REGEX REPLACE "^i686-" "i386-" _cross_multiarch ${CALCULATOR_CROSS_TRIPLET})

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${_cross_cpu})
set(CMAKE_C_COMPILER ${CALCULATOR_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CALCULATOR_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${_cross_multiarch})
set(CMAKE_FIND_ROOT_PATH ${_cross_sysroot} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(_cross_cpu STREQUAL "i686")
  # qemu-i386 hangs on the first thread with Debian 12's i386 C library, and the real x87
  # unit is the witness the differential test wants.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${_cross_sysroot}/lib/ld-linux.so.2
    --library-path ${_cross_sysroot}/lib)
else()
  # qemu-user calls 64-bit little-endian POWER ppc64le. The loader comes from the sysroot
  # (-L), and so must the C library: where the target's multiarch libc6 is installed too
  # (for Qt), the loader would otherwise take that one, of another build, and crash.
  string(REPLACE "powerpc64le" "ppc64le" _cross_qemu ${_cross_cpu})
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${_cross_qemu} -L ${_cross_sysroot}
    -E LD_LIBRARY_PATH=${_cross_sysroot}/lib)
endif()
# pkg-config answers for the target's multiarch libraries, never for the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${_cross_multiarch}/pkgconfig:/usr/share/pkgconfig)
