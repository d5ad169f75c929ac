// Turns players' avatar values into portraits, and players into the small info that profile popups
// and lists show.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/players/avatar.h"
#include "model/players/player_records.h"

namespace orvik::model {

// One player as profile popups and lists show them.
struct PlayerInfo {
  std::string ID;
  PlayerFlag Rank = PlayerFlag::None;
  std::shared_ptr<const IAvatar> Avatar;
  std::string Nickname;
  std::string BindFlag;
};

class IProfileHelper {
 public:
  virtual ~IProfileHelper() = default;
  // A blank value is no avatar, "xel://" and an account id that account's picture, anything else the id
  // of a built-in nick icon.
  virtual std::shared_ptr<const IAvatar> AvatarInfo(const std::string& avatar, bool bigIcon) const = 0;
  virtual std::shared_ptr<const IAvatar> AvatarInfo(const Player* user, bool bigIcon) const = 0;
  // The given player's info, or the own player's without one.
  virtual PlayerInfo PlayerProfileInfo(const Player* user, bool bigIcon) const = 0;
  // Every value's portrait, and the empty text's; small lists fetch their backend pictures at once.
  virtual std::map<std::string, std::shared_ptr<const IAvatar>> AvatarInfos(
      const std::vector<std::string>& values, bool loadImmediately, bool bigIcon) const = 0;
};

}  // namespace orvik::model
