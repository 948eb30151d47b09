#pragma once
// How much memory this process holds, as the kernel counts it (/proc/self/smaps_rollup), and
// how much of it the program has allocated and not freed, as the C library counts it.

#include <cstdint>

struct ProcessMemory {
  std::int64_t rssKiB = -1;       // resident set
  std::int64_t pssKiB = -1;       // resident set with shared pages divided among their users
  std::int64_t anonymousKiB = -1; // the heap and other memory backed by no file
  std::int64_t allocatedKiB = -1; // in use through malloc, in every arena and mapped apart
};

// -1 in a field that could not be read.
ProcessMemory ReadProcessMemory();
