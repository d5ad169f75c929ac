/*
 * Chooses between two portraits for one hero: the animated avatar is used when it is bound, not
 * overridden by `_forceSimple` and its name is valid, else the icon. Either way the portrait not
 * chosen is disabled, so the two do not overlap.
 */
#include "ui/screens/widgets/hero_avatar_setter.h"

#include "config/heroes/hero_entries.h"
#include "gui/sprites/image_bind.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void HeroAvatarSetter::SetData(const config::HeroConfigEntry& heroEntry) {
  HeroAnimatedAvatar* animated = _animatedAvatar.Get();
  gui::ImageBind* simple = _simpleAvatar.Get();
  // A hero without an animated avatar passes an empty name through the same check.
  std::string name = heroEntry.AnimatedAvatar.value_or("");
  if (animated && !_forceSimple && animated->IsValidAvatarName(name)) {
    animated->SetEnabled(true);
    animated->SetAvatar(name);
    if (simple) simple->SetEnabled(false);
    return;
  }
  if (animated) animated->SetEnabled(false);
  if (simple) {
    simple->SetEnabled(true);
    simple->SetSpriteName(heroEntry.IconID);
  }
}

void HeroAvatarSetter::Describe(platform::Fields<HeroAvatarSetter>& f) {
  f.Optional("animatedAvatar", &HeroAvatarSetter::_animatedAvatar)
      .Optional("simpleAvatar", &HeroAvatarSetter::_simpleAvatar)
      .Optional("forceSimple", &HeroAvatarSetter::_forceSimple);
}

}  // namespace orvik::ui
