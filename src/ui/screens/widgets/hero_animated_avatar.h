#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
struct Sprite;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// What shows an animated hero avatar: the avatar manager hands it the avatar's current frame.
class IHeroAnimatedAvatar {
 public:
  virtual ~IHeroAnimatedAvatar() = default;
  // The frame to show; null clears the image.
  virtual void SetTexture(const platform::Sprite* frame) = 0;
};

// Plays the animated hero avatars and lends each one's frames to every image that shows it; the
// heroes feature serves it.
class IHeroesAvatarManager {
 public:
  virtual ~IHeroesAvatarManager() = default;
  virtual bool IsValidAvatarName(const std::string& avatar) const = 0;
  // Whether the target now shows the avatar.
  virtual bool SetAvatar(IHeroAnimatedAvatar& target, const std::string& avatar) = 0;
  virtual void Release(IHeroAnimatedAvatar& target, bool totalRelease) = 0;
  virtual bool AvatarsDisabled() const = 0;
};

// The static access point through which avatar images reach the avatar manager, which stores itself
// here while it lives.
class HeroesAvatarController {
 public:
  static IHeroesAvatarManager* AvatarManagerInstance;
  // False without a manager.
  static bool SetAvatar(IHeroAnimatedAvatar& target, const std::string& avatar);
  static void ReleaseAvatar(IHeroAnimatedAvatar& target, bool totalRelease = false);
  // False without a manager or while avatars are switched off.
  static bool IsValidAvatarName(const std::string& avatar);
};

// An image that shows an animated hero avatar while it is really on screen: it asks the manager for
// the avatar when it becomes shown and lets go of it when it is hidden.
class HeroAnimatedAvatar : public platform::Component, public IHeroAnimatedAvatar {
 public:
  virtual bool IsValidAvatarName(const std::string& name) const {
    return HeroesAvatarController::IsValidAvatarName(name);
  }
  // The avatar to show; an empty name shows none.
  virtual void SetAvatar(const std::string& name);
  const std::string& CurrentAvatar() const { return _currentAvatar; }
  // Active and enabled in an active hierarchy, with an image to show it.
  bool IsRendered() const;
  void SetTexture(const platform::Sprite* frame) override;
  platform::CanvasImage* Image() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroAnimatedAvatar>& f);

 private:
  void Resolve();

  std::string _currentAvatar;
  bool _shown = false;
};

}  // namespace orvik::ui
