/*
 * Keeps the blur choice in one process-wide flag, copies it to and from the preferences, and
 * raises an event on each set so that listeners can ask for the material again.
 */
#include "ui/scene/portrait_blur_settings.h"

#include "engine/preferences/cached_preferences.h"
#include "platform/render/material.h"

namespace orvik::ui::scene {

namespace {

bool gBlurSetting = false;

}  // namespace

generic::Enevt<>& PortraitBlurSettings::OnBlurSet() {
  static generic::Enevt<> event;
  return event;
}

void PortraitBlurSettings::SetBlurSetting(bool blur) {
  gBlurSetting = blur;
  // Nobody may be listening yet: the choice is read at start, before any avatar exists.
  OnBlurSet().Dispatch();
}

bool PortraitBlurSettings::GetBlurSetting() { return gBlurSetting; }

// Setting the choice does not store it; this has to be called as well.
void PortraitBlurSettings::SaveBlurSetting() {
  engine::PlayerPrefsWithCache::Shared().SetInt(SettingKey, gBlurSetting ? 1 : 0);
}

void PortraitBlurSettings::UpdBlurSetting() {
  // Goes through SetBlurSetting, so loading raises the event too.
  SetBlurSetting(engine::PlayerPrefsWithCache::Shared().GetInt(SettingKey, 0) > 0);
}

std::shared_ptr<const platform::Material> PortraitBlurSettings::GetAvatarMaterial() {
  if (!gBlurSetting) return nullptr;
  // Built on the first call with blur on, then shared by later callers.
  static const std::shared_ptr<const platform::Material> blur = [] {
    auto material = std::make_shared<platform::Material>(BlurShader);
    material->Set("_Blur", BlurRadius);
    return material;
  }();
  return blur;
}

}  // namespace orvik::ui::scene
