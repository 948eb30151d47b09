#pragma once
// The command that runs this build's programs: empty where they run as they are, qemu-user
// with its options in a cross build (CMake's CROSSCOMPILING_EMULATOR). The build writes its
// definition (tests/support/CMakeLists.txt).

#include <string>
#include <vector>

std::vector<std::string> EmulatorOfThisBuild();
