#pragma once

#include <cstdint>

namespace orvik::model {

// The player's clan-arena progress as others read it.
class IArenaInfo {
 public:
  virtual ~IArenaInfo() = default;
  // The round the player fights next.
  virtual std::int32_t Round() const = 0;
  // The highest round reached.
  virtual std::int32_t RoundRecord() const = 0;
};

}  // namespace orvik::model
