// The shipped portrait frame sprites by frame id, for tests that hand views a frame of their own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace orvik::features::heroes::testing {

inline std::string PortraitFrame(std::int32_t frameId) {
  static const char* const names[] = {"common", "uncommon", "rare", "epic", "legendary", "mythic"};
  return std::string("portrait-") + names[std::clamp(frameId, 0, 5)];
}

}  // namespace orvik::features::heroes::testing
