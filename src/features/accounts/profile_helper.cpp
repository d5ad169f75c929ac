/*
 * Turns stored avatar strings into avatar objects, for one value, for a player or for a whole
 * list, with the decision made in Make. An avatar is a configured icon, an account's picture or
 * the placeholder; the latter two carry a function that asks the shared cache for the texture when
 * called.
 */
#include "features/accounts/profile_helper.h"

#include <algorithm>

#include "config/pvp/pvp_config.h"
#include "generic/lifetime/ref.h"
#include "model/players/user_profile.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::accounts {

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

// The prefix must stand at the very start; leading spaces make the value an ordinary icon id.
bool ProfileHelper::UseXel(const std::string& avatar) {
  return !Blank(avatar) && avatar.starts_with(XelPrefix);
}

// The portraits may outlive the game context: once the helper (and the cache beside it) is gone, they
// draw nothing.
model::AvatarTexture ProfileHelper::Placeholder(bool bigIcon) const {
  generic::Ref<const ProfileHelper> self(this);
  return [self, bigIcon]() -> std::shared_ptr<platform::Texture> {
    const ProfileHelper* helper = self.Get();
    return helper != nullptr ? helper->AvatarsCache->GetPlaceholder(bigIcon) : nullptr;
  };
}

std::shared_ptr<model::Avatar> ProfileHelper::Make(const std::string& value, bool bigIcon) const {
  auto avatar = std::make_shared<model::Avatar>();
  // An id for which the config gives no icon becomes empty here as well, and so gets the
  // placeholder instead of a blank picture.
  bool empty = Blank(value);
  const bool backend = UseXel(value);
  if (!empty && !backend) {
    avatar->icon = PVPConfig->GetIcon(value, false);
    avatar->animated = PVPConfig->GetAnimatedAvatar(value);
    empty = Blank(avatar->icon);
  }
  if (backend) {
    generic::Ref<const ProfileHelper> self(this);
    // Copied into the function, which can be called long after value is gone. What follows the
    // prefix is the account id.
    std::string account = value.substr(std::string_view(XelPrefix).size());
    avatar->function = [self, account, bigIcon]() -> std::shared_ptr<platform::Texture> {
      const ProfileHelper* helper = self.Get();
      return helper != nullptr ? helper->AvatarsCache->GetUserAvatar(account, bigIcon) : nullptr;
    };
  } else if (empty) {
    avatar->function = Placeholder(bigIcon);
  }
  avatar->useXel = backend;
  avatar->empty = empty;
  return avatar;
}

std::shared_ptr<const model::IAvatar> ProfileHelper::AvatarInfo(const std::string& avatar,
                                                                bool bigIcon) const {
  return Make(avatar, bigIcon);
}

// A missing player gives the placeholder here, whereas PlayerProfileInfo falls back to the current
// player.
std::shared_ptr<const model::IAvatar> ProfileHelper::AvatarInfo(const model::Player* user,
                                                                bool bigIcon) const {
  return Make(user != nullptr ? user->Avatar : std::string(), bigIcon);
}

model::PlayerInfo ProfileHelper::PlayerProfileInfo(const model::Player* user, bool bigIcon) const {
  const model::Player& player = user != nullptr ? *user : UserProfile->CurrentPlayer();
  model::PlayerInfo info;
  info.ID = player.ID;
  info.Rank = player.PlayerType;
  info.Nickname = ui::UIHelper::FormattedPlayerName(player.Name, player.PlayerType);
  info.Avatar = AvatarInfo(&player, bigIcon);
  info.BindFlag = player.Location;
  return info;
}

// Blanks and duplicates are dropped, and the result has an entry under the empty key even for an
// empty list. For example, "a", "", "a", "b" gives the keys "", "a" and "b".
std::map<std::string, std::shared_ptr<const model::IAvatar>> ProfileHelper::AvatarInfos(
    const std::vector<std::string>& values, bool loadImmediately, bool bigIcon) const {
  std::vector<std::string> kept;
  for (const std::string& value : values) {
    if (!Blank(value) && std::find(kept.begin(), kept.end(), value) == kept.end()) kept.push_back(value);
  }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> result;
  auto missing = std::make_shared<model::Avatar>();
  missing->useXel = true;
  missing->function = Placeholder(bigIcon);
  result[std::string()] = missing;
  if (kept.empty()) return result;
  // The limit counts every distinct value, icons included, not just account pictures. A list that
  // reaches it is not preloaded at all, and its pictures are requested when their functions are
  // called.
  if (loadImmediately && kept.size() < PreloadLimit) {
    std::vector<std::string> accounts;
    for (const std::string& value : kept) {
      if (UseXel(value)) accounts.push_back(value.substr(std::string_view(XelPrefix).size()));
    }
    if (!accounts.empty()) AvatarsCache->PreloadUserAvatars(accounts, bigIcon);
  }
  // Keyed by the full original value, prefix included, so callers look up with the string they
  // passed in.
  for (const std::string& value : kept) result[value] = Make(value, bigIcon);
  return result;
}

}  // namespace orvik::features::accounts
