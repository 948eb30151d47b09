# Cross build for one of Debian's architectures with Debian's cross compiler
# (g++-<triplet>), the target named by its GNU triplet in CALCULATOR_CROSS_TRIPLET:
# aarch64-linux-gnu, arm-linux-gnueabihf, arm-linux-gnueabi, i686-linux-gnu,
# powerpc64le-linux-gnu, s390x-linux-gnu, mips64el-linux-gnuabi64, mipsel-linux-gnu or
# riscv64-linux-gnu.
#
# The number core needs nothing of the target but the cross compiler's C library. The whole
# program also needs the target's Qt: with CALCULATOR_TARGET_PACKAGES set to a folder, the
# target's Debian packages are in its root/ (scripts/target-root, which the top-level
# CMakeLists.txt runs before it looks for Qt), and everything is found and run there.
#
# Programs built for the target run under qemu-user, with the target's root (the packages' or
# the cross compiler's sysroot) as their root for absolute paths (-L), which is how CTest and
# gtest_discover_tests run them. i386 programs run on the build machine's own x87 unit instead,
# started by the kernel as any program: they name the target's dynamic loader and library
# folders themselves.
if(NOT CALCULATOR_CROSS_TRIPLET)
  message(FATAL_ERROR "cross-linux-gnu.cmake: set CALCULATOR_CROSS_TRIPLET to the target's triplet")
endif()
# try_compile reads this file again in projects of its own: they need these too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALCULATOR_CROSS_TRIPLET
  CALCULATOR_TARGET_PACKAGES)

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

if(CALCULATOR_TARGET_PACKAGES)
  set(_cross_root ${CALCULATOR_TARGET_PACKAGES}/root)
  set(_cross_libraries
    ${_cross_root}/lib/${_cross_multiarch} ${_cross_root}/usr/lib/${_cross_multiarch})
  # The target's libraries need one another: the linker finds them there.
  list(JOIN _cross_libraries ":" _cross_library_path)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " \"-Wl,-rpath-link,${_cross_library_path}\"")
  # Qt's build tools (moc, rcc, uic) and lrelease are the build machine's, of the same version.
  set(QT_HOST_PATH /usr)
  set(CMAKE_FIND_ROOT_PATH ${_cross_root} ${_cross_sysroot})
  # pkg-config reads the target's own files and names their folders in the root.
  set(PKG_CONFIG_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/../scripts/target-pkg-config)
  set(ENV{TARGET_PKG_CONFIG_ROOT} ${_cross_root})
  set(ENV{PKG_CONFIG_LIBDIR}
    ${_cross_root}/usr/lib/${_cross_multiarch}/pkgconfig:${_cross_root}/usr/share/pkgconfig)
  set(_cross_run_root ${_cross_root})
  set(_cross_loader_libraries ${_cross_libraries})
else()
  set(CMAKE_FIND_ROOT_PATH ${_cross_sysroot})
  set(_cross_run_root ${_cross_sysroot})
  set(_cross_loader_libraries ${_cross_sysroot}/lib)
endif()
# Qt seeks its plugins at their absolute path, which is in the target's root: the tests'
# environment names the folder where it is (cmake/Testing.cmake). i386 programs see no other
# root, and under qemu-user 7.2 the root (-L) does not reach every call that asks whether a
# path exists (faccessat, which 64-bit ARM's C library makes for access).
if(CALCULATOR_TARGET_PACKAGES)
  set(CALCULATOR_TARGET_ENVIRONMENT
    "QT_PLUGIN_PATH=${_cross_root}/usr/lib/${_cross_multiarch}/qt6/plugins")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(_cross_cpu STREQUAL "i686")
  # qemu-i386 hangs on the first thread with Debian 12's i386 C library, and the real x87
  # unit is the witness the differential test wants. The loader the kernel starts for the
  # program is the target's, and it finds every library, also those of the libraries it
  # loads, in the target's folders (DT_RPATH, which unlike DT_RUNPATH reaches them too).
  set(_cross_loader ${_cross_run_root}/lib/ld-linux.so.2)
  list(JOIN _cross_loader_libraries ":" _cross_run_path)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
    " \"-Wl,--dynamic-linker=${_cross_loader}\" -Wl,--disable-new-dtags"
    " \"-Wl,-rpath,${_cross_run_path}\"")
else()
  # qemu-user calls 64-bit little-endian POWER ppc64le. The loader and the C library come from
  # the target's root (-L), and so does every library; the rest (fonts, the system's
  # configuration) is the build machine's where the root has none.
  string(REPLACE "powerpc64le" "ppc64le" _cross_qemu ${_cross_cpu})
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${_cross_qemu} -L ${_cross_run_root})
  # The cross compiler's sysroot keeps its libraries in lib/, not in the multiarch folders
  # where the loader looks.
  if(NOT CALCULATOR_TARGET_PACKAGES)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E LD_LIBRARY_PATH=${_cross_sysroot}/lib)
  endif()
endif()
