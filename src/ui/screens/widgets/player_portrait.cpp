/*
 * Shows one of three looks for an avatar, a texture, an animated portrait or an icon, or none of
 * them, and then sets the crown and the frame's colour. `Setup` picks the look, and each path
 * first hides the looks it does not use, so that a portrait set up again for another player keeps
 * nothing of the last one. Widgets that are not bound are passed over.
 */
#include "ui/screens/widgets/player_portrait.h"

#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "model/players/avatar.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/screens/widgets/hero_avatar_setter.h"

namespace orvik::ui {

namespace {

void Show(platform::Component* component, bool shown) {
  if (component != nullptr) component->OwnerNode().SetActive(shown);
}

}  // namespace

// The crown and the frame are left to `Setup`. `_picture` stays held too, since the hidden image
// may still point at its texture.
void PlayerPortrait::ShowNothing() {
  Show(_animatedAvatar.Get(), false);
  Show(_icon.Get(), false);
  if (auto* background = _iconBackground.Get()) background->SetActive(false);
  Show(_profilePicture.Get(), false);
}

void PlayerPortrait::ShowPicture(std::shared_ptr<platform::Texture> picture) {
  Show(_animatedAvatar.Get(), false);
  Show(_icon.Get(), false);
  if (auto* background = _iconBackground.Get()) background->SetActive(false);
  _picture = std::move(picture);
  if (auto* image = _profilePicture.Get()) {
    image->SetTexture(_picture.get());
    image->OwnerNode().SetActive(true);
  }
}

// The order of the cases decides: the two flags that call for a texture come before the animated
// name, and that comes before the icon, so an avatar carrying several gets the first that applies.
void PlayerPortrait::Setup(const model::IAvatar* avatar, bool crown, bool own) {
  if (avatar == nullptr) {
    ShowNothing();
  } else if (avatar->UseEmptyAvatar()) {
    // A player with no avatar of his own shows the placeholder picture, never an empty frame.
    auto picture = avatar->AvatarFunction() ? avatar->AvatarFunction()() : nullptr;
    if (picture) {
      ShowPicture(std::move(picture));
    } else {
      ShowNothing();
    }
  } else if (avatar->UseXelAvatar()) {
    // A missing function and one that returns no picture end the same way, with all the looks
    // hidden.
    auto picture = avatar->AvatarFunction() ? avatar->AvatarFunction()() : nullptr;
    if (picture) {
      ShowPicture(std::move(picture));
    } else {
      ShowNothing();
    }
  } else if (HeroAnimatedAvatar* animated = _animatedAvatar.Get();
             animated && !generic::IsBlank(avatar->AnimatedAvatar()) &&
             animated->IsValidAvatarName(avatar->AnimatedAvatar())) {
    // This branch is reached only with a name the animated widget accepts; a blank or refused name
    // falls through to the icon.
    ShowNothing();
    animated->SetAvatar(avatar->AnimatedAvatar());
    Show(animated, true);
  } else if (!generic::IsBlank(avatar->Icon())) {
    ShowNothing();
    if (auto* icon = _icon.Get()) {
      icon->SetSpriteName(avatar->Icon());
      Show(icon, true);
    }
    if (auto* background = _iconBackground.Get()) background->SetActive(true);
  } else {
    ShowNothing();
  }
  // These run after every branch, a null avatar's included, so a crown or colour from an earlier
  // call does not linger.
  if (auto* node = _crown.Get()) node->SetActive(crown);
  if (auto* frame = _frame.Get()) frame->SetColor(own ? _ownColor : _defaultColor);
}

void PlayerPortrait::Describe(platform::Fields<PlayerPortrait>& f) {
  f.Optional("animatedAvatar", &PlayerPortrait::_animatedAvatar)
      .Optional("icon", &PlayerPortrait::_icon)
      .Optional("iconBackground", &PlayerPortrait::_iconBackground)
      .Optional("profilePicture", &PlayerPortrait::_profilePicture)
      .Optional("crown", &PlayerPortrait::_crown)
      .Optional("frame", &PlayerPortrait::_frame)
      .Optional("ownColor", &PlayerPortrait::_ownColor)
      .Optional("defaultColor", &PlayerPortrait::_defaultColor);
}

}  // namespace orvik::ui
