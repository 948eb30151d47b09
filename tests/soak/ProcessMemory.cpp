/*
 * Picks three figures out of the kernel's rollup by their labels, then asks malloc for its total;
 * if the rollup cannot be opened, those three stay -1.
 */
#include "tests/soak/ProcessMemory.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

ProcessMemory ReadProcessMemory() {
  ProcessMemory memory;
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    std::istringstream fields(line);
    std::string name;
    std::int64_t kib = -1;
    fields >> name >> kib;
    if (name == "Rss:") memory.rssKiB = kib;
    if (name == "Pss:") memory.pssKiB = kib;
    if (name == "Anonymous:") memory.anonymousKiB = kib;
  }
  const struct mallinfo2 allocator = mallinfo2();
  // Adding the bytes before dividing rounds down only once: 1000 and 1000 give 1 KiB, not 0.
  memory.allocatedKiB = static_cast<std::int64_t>((allocator.uordblks + allocator.hblkhd) / 1024);
  return memory;
}
