// The player's account values that the game rules read.
#pragma once

#include <cstdint>

namespace orvik::model {

class IUserProfile {
 public:
  virtual ~IUserProfile() = default;
  // 0 when the player is in no clan.
  virtual std::int64_t ClanId() const = 0;
};

inline bool HasClan(const IUserProfile& profile) { return profile.ClanId() != 0; }

}  // namespace orvik::model
