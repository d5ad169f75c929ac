// The players' portraits and infos of every screen that shows players.
#pragma once

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/players/profile_helper.h"

namespace orvik::config {
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::model {
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::accounts {

class ProfileHelper final : public model::IProfileHelper,
                            public framework::IDependent,
                            public generic::Tracked {
 public:
  static constexpr const char* XelPrefix = "xel://";
  // Lists this long and longer fetch their pictures when they are drawn, one by one.
  static constexpr std::size_t PreloadLimit = 87;

  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IUserAvatarsCache, AvatarsCache);

  static bool UseXel(const std::string& avatar);

  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string& avatar, bool bigIcon) const override;
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player* user, bool bigIcon) const override;
  model::PlayerInfo PlayerProfileInfo(const model::Player* user, bool bigIcon) const override;
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(
      const std::vector<std::string>& values, bool loadImmediately, bool bigIcon) const override;

 private:
  std::shared_ptr<model::Avatar> Make(const std::string& value, bool bigIcon) const;
  model::AvatarTexture Placeholder(bool bigIcon) const;
};

}  // namespace orvik::features::accounts
