#pragma once

#include <cstdint>

namespace orvik::platform {

// The process's own memory, as the system counts it.
struct ProcessMemory {
  int64_t residentBytes = 0;      // now
  int64_t peakResidentBytes = 0;  // the most so far

  // Read from the system; zeros where it does not tell.
  static ProcessMemory Read();
  // Hands the heap's freed pages back to the system, so that what a load step decoded and let go
  // does not stay resident. Cheap enough to call after each large load, not each frame.
  static void ReturnFreed();
};

}  // namespace orvik::platform
