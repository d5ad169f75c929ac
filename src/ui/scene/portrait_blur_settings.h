// The player's choice to see other players' avatars blurred, kept in the preferences, and the one
// blur material that every avatar widget takes while the choice is on.
#pragma once

#include <memory>

#include "generic/events/enevt.h"

namespace orvik::platform {
class Material;
}

namespace orvik::ui::scene {

class PortraitBlurSettings {
 public:
  static constexpr const char* SettingKey = "public_preview_setting";
  static constexpr const char* BlurShader = "UI/Blur";
  // Texels the avatars are blurred by.
  static constexpr float BlurRadius = 3;

  // Raised on every choice, also one that changes nothing, so that widgets apply it again.
  static generic::Enevt<>& OnBlurSet();

  static void SetBlurSetting(bool blur);
  static bool GetBlurSetting();
  static void SaveBlurSetting();
  // Reads the stored choice; none stored is no blur.
  static void UpdBlurSetting();
  // None while the choice is off, so that widgets keep their own look.
  static std::shared_ptr<const platform::Material> GetAvatarMaterial();
};

}  // namespace orvik::ui::scene
