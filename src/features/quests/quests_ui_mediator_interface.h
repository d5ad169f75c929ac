// The quests screen as its opening command sets it up.
#pragma once

#include <cstdint>

namespace orvik::features::quests {

class IQuestsUIMediator {
 public:
  virtual ~IQuestsUIMediator() = default;
  // The quest group shown; the newbie group is the newbie mode.
  virtual std::int32_t Mode() const = 0;
  virtual void SetMode(std::int32_t mode) = 0;
};

}  // namespace orvik::features::quests
