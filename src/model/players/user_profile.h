// The signed-in player's account values that the game rules read: who it is, its realm and its clan.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::model {

class IUserProfile {
 public:
  virtual ~IUserProfile() = default;
  // The player's id as text; empty before the first player arrives.
  virtual std::string Id() const = 0;
  virtual std::int32_t RealmId() const = 0;
  // 0 when the player is in no clan.
  virtual std::int64_t ClanId() const = 0;
  virtual std::string Nickname() const = 0;
  virtual std::string PlayerIcon() const = 0;
  virtual std::string PlayerLocation() const = 0;
};

inline bool HasClan(const IUserProfile& profile) { return profile.ClanId() != 0; }

}  // namespace orvik::model
