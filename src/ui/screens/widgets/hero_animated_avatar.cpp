/*
 * Shows an animated hero portrait on a canvas image by borrowing it from a shared avatar manager.
 * Name changes, enabling and parent changes lead to Resolve, which compares what is wanted with
 * _shown and asks or releases only when they differ. _shown therefore has to match what the
 * manager has granted.
 */
#include "ui/screens/widgets/hero_animated_avatar.h"

#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

// While this is null, requests return false and releases do nothing.
IHeroesAvatarManager* HeroesAvatarController::AvatarManagerInstance = nullptr;

bool HeroesAvatarController::SetAvatar(IHeroAnimatedAvatar& target, const std::string& avatar) {
  return AvatarManagerInstance != nullptr && AvatarManagerInstance->SetAvatar(target, avatar);
}

void HeroesAvatarController::ReleaseAvatar(IHeroAnimatedAvatar& target, bool totalRelease) {
  if (AvatarManagerInstance != nullptr) AvatarManagerInstance->Release(target, totalRelease);
}

bool HeroesAvatarController::IsValidAvatarName(const std::string& avatar) {
  return AvatarManagerInstance != nullptr && !AvatarManagerInstance->AvatarsDisabled() &&
         AvatarManagerInstance->IsValidAvatarName(avatar);
}

platform::CanvasImage* HeroAnimatedAvatar::Image() const {
  return const_cast<platform::Node&>(OwnerNode()).GetComponent<platform::CanvasImage>();
}

void HeroAnimatedAvatar::SetAvatar(const std::string& name) {
  if (name == _currentAvatar) return;
  if (_shown) {
    HeroesAvatarController::ReleaseAvatar(*this);
    // Cleared so that Resolve sees a difference and asks for the new name; left true, it would
    // return early.
    _shown = false;
  }
  _currentAvatar = name;
  Resolve();
}

bool HeroAnimatedAvatar::IsRendered() const { return IsActiveAndEnabled() && Image() != nullptr; }

void HeroAnimatedAvatar::SetTexture(const platform::Sprite* frame) {
  if (auto* image = Image()) {
    image->SetSprite(frame);
    // A cleared image draws nothing rather than a blank quad.
    image->SetEnabled(frame != nullptr);
  }
}

// Asks for the avatar while the image is shown and has one; lets go of it otherwise.
void HeroAnimatedAvatar::Resolve() {
  const bool want = IsRendered() && !_currentAvatar.empty();
  if (want == _shown) return;
  if (want) {
    // A refusal leaves _shown false, so the next enabling or parent change asks again.
    _shown = HeroesAvatarController::SetAvatar(*this, _currentAvatar);
  } else {
    HeroesAvatarController::ReleaseAvatar(*this);
    _shown = false;
  }
}

void HeroAnimatedAvatar::OnEnable() { Resolve(); }
void HeroAnimatedAvatar::OnDisable() {
  // OnDestroy comes through here too; after an earlier disabling _shown is already false, so the
  // avatar is not released twice.
  if (!_shown) return;
  HeroesAvatarController::ReleaseAvatar(*this);
  _shown = false;
}
void HeroAnimatedAvatar::OnParentChanged() { Resolve(); }
void HeroAnimatedAvatar::OnDestroy() { OnDisable(); }

void HeroAnimatedAvatar::Describe(platform::Fields<HeroAnimatedAvatar>& f) {
  f.Optional("avatar", &HeroAnimatedAvatar::_currentAvatar);
}

}  // namespace orvik::ui
