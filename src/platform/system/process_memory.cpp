/*
 * Reads current and peak resident memory from Linux's /proc/self/status, and asks glibc to release
 * free heap memory.
 */
#include "platform/system/process_memory.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvik::platform {

ProcessMemory ProcessMemory::Read() {
  ProcessMemory memory;
  std::ifstream status("/proc/self/status");
  std::string key;
  int64_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> kilobytes) {
      memory.residentBytes = kilobytes * 1024;
    } else if (key == "VmHWM:" && status >> kilobytes) {
      memory.peakResidentBytes = kilobytes * 1024;
    }
    // Skips the rest of the line, including the unit after a number; 2048 kB has by then become
    // 2097152 bytes.
    status.ignore(1 << 20, '\n');
  }
  return memory;
}

void ProcessMemory::ReturnFreed() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace orvik::platform
