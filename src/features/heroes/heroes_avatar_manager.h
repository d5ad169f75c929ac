#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "ui/screens/widgets/hero_animated_avatar.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
class Steps;
}  // namespace orvik::generic
namespace orvik::platform {
struct Sprite;
}

namespace orvik::features::heroes {

// Plays the animated hero avatars: an avatar is the sprite frames "<name>_0", "<name>_1", ... of the
// art, stepped once per tick however many images show it, and lent to each of them. An avatar's
// playback is made on its first request, paused when its last image lets go and resumed by the next.
class HeroesAvatarManager final : public framework::IDependent,
                                  public generic::Tracked,
                                  public ui::IHeroesAvatarManager {
 public:
  // Seconds each frame shows.
  static constexpr float FrameSeconds = 0.25F;

  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void OnInjected() override;
  void OnDispose() override;

  bool IsValidAvatarName(const std::string& avatar) const override;
  bool SetAvatar(ui::IHeroAnimatedAvatar& target, const std::string& avatar) override;
  void Release(ui::IHeroAnimatedAvatar& target, bool totalRelease) override;
  // The command line holds "--aadisabled".
  bool AvatarsDisabled() const override;
  // Tests may switch avatars off without a command line.
  void SetAvatarsDisabled(bool disabled) { _disabled = disabled; }

  // The animated avatar a hero's entry names, or none.
  std::string AvatarOfHero(std::int32_t heroId) const;
  // Shows every playing avatar's next frame.
  void Step();
  // The frames of an avatar, found on first use; empty when the art has none.
  const std::vector<const platform::Sprite*>& LoadAvatar(const std::string& avatar);
  // The playbacks made so far and whether each is playing, for tests.
  bool HasScene(const std::string& avatar) const { return _scenes.contains(avatar); }
  bool ScenePlaying(const std::string& avatar) const;

 private:
  struct Scene {
    const std::vector<const platform::Sprite*>* frames = nullptr;
    std::size_t frame = 0;
    bool playing = true;
  };
  void CollectNames() const;
  generic::Steps Play();

  bool _disabled = false;
  mutable std::set<std::string> _validNames;
  std::map<std::string, std::vector<const platform::Sprite*>> _frames;
  std::map<std::string, Scene> _scenes;
  std::map<std::string, std::set<ui::IHeroAnimatedAvatar*>> _assignedAvatars;
  std::map<ui::IHeroAnimatedAvatar*, std::string> _targetToAvatarMap;
  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::heroes
