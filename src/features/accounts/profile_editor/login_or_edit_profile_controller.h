// The profile editor's rules: the defaults a blank profile gets, the price of a rename, what the
// popup offers and how its answer lands in the user profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/players/login_or_edit_profile_controller.h"

namespace orvik::config {
class ILootConfig;
class IPVPConfig;
}  // namespace orvik::config
namespace orvik::model {
class IGameplayController;
class ILootController;
class IMagicBottlesHelper;
class IUserAvatarsCache;
class IUserProfile;
struct PlayerProfile;
}  // namespace orvik::model
namespace orvik::platform {
class Texture;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::accounts {

// The name, avatar and flag a blank profile starts from.
struct ProfileDefaults {
  std::string Name;
  std::string IconId;
  std::string IconSprite;
  std::string Flag;
};

class LoginOrEditProfileController final : public model::ILoginOrEditProfileController,
                                           public framework::IDependent,
                                           public generic::Tracked {
 public:
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IUserAvatarsCache, AvatarsCache);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(config::ILootConfig, LootConfig);

  // Used when the nickname table offers none.
  static constexpr std::string_view FallbackNickname = "DELVER";

  // The backend account: its id as a GUID text, its picture's address and its picture, the given
  // placeholder while it has none. The SDK's main account unless replaced.
  std::function<std::string()> AccountId;
  std::function<std::string()> AccountAvatarUrl;
  std::function<std::shared_ptr<platform::Texture>(const std::shared_ptr<platform::Texture>& placeholder)>
      AccountPicture;
  // The localisation language and the device locale the defaults are picked for.
  std::function<std::string()> Language;
  std::function<std::string()> DeviceLocale;
  // Uniform in [0, count), in place of the default's draws, which are keyed by the account's id.
  std::function<std::size_t(std::size_t count)> Pick;

  LoginOrEditProfileController();

  void ShowEditProfile(std::function<void()> onClosed) override;
  void ShowCreateProfile(std::function<void()> onClosed) override;
  void TakeBackLastEdit() override;

  ProfileDefaults GenerateDefault() const;
  bool CheckResult(const std::string& name, const std::string& icon, const std::string& flag) const;
  void OnPopupResult(bool create, const std::string& name, const std::string& icon, const std::string& flag,
                     std::int32_t cost);
  void OnPopupCancelled();
  // True from opening until the close action ran.
  bool FlowOpen() const { return _open; }

 private:
  void ShowImpl(std::function<void()> onClosed, bool create);
  void UpdateProfile(const std::string& name, const std::string& icon, const std::string& flag);
  void EndFlow();
  std::shared_ptr<platform::Texture> Avatar();
  std::string XelId();

  // The profile as the last flow found it, and the bottles its rename spent.
  struct Before {
    std::string Name;
    std::string Icon;
    std::string Location;
    std::int32_t NameChanges = 0;
    std::int64_t Bottles = 0;
  };

  std::function<void()> _onClosed;
  std::optional<Before> _before;
  std::shared_ptr<platform::Texture> _avatar;
  std::uint64_t _flow = 0;
  bool _open = false;
};

}  // namespace orvik::features::accounts
