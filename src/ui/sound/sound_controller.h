#pragma once

#include <memory>
#include <set>

#include "framework/container/dependent.h"
#include "model/events/settings_events.h"
#include "ui/sound/base_sound_controller.h"

namespace orvik::framework {
template <class G>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IGameSettings;
struct StopArgs;
}  // namespace orvik::model
namespace orvik::platform {
class AssetBundle;
class Node;
}  // namespace orvik::platform

namespace orvik::ui {

// The game's sound controller: follows the player's switch and the settings events, filters sounds by
// a category mask, loads the sound pack, and lowers the monsters while a full-screen view is open.
class SoundController final : public BaseSoundController, public framework::IDependent {
 public:
  static constexpr const char* SoundSettingsKey = "SOUND_SETTINGS";
  static constexpr const char* SoundPackBundle = "sound_pack";
  static constexpr float CoveredMobVolumeDb = -20;
  // The sound scheme among the packaged resources, read once by the first controller to start.
  static constexpr const char* SchemePath = "sounds/SoundSchemeData.txt";
  static inline bool schemeInstalled = false;

  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(generic::IRoutineExecutor, RoutinesExecutor);

  static SoundController* Instance() { return gInstance; }

  void Awake() override { gInstance = this; }
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }
  void OnStart() override;

  bool SoundEnabled() const override;
  bool PlaySound(const engine::PlaySoundArgs& args) override;
  bool PlayAmbient(const PlayAmbientArgs& args) override;
  using BaseSoundController::PlayAmbient;
  using BaseSoundController::PlaySound;

  // The category mask: the preference under the debug switch, every category otherwise.
  engine::SoundSetting Settings() const;
  void SetSettings(engine::SoundSetting mask);
  static bool IsDebugMode();

  static void OnSetSoundSetting(engine::SoundSetting newSetting);
  void OnFullscreenViewVisibilityChange(bool opened, const platform::Node* go);
  void OnPauseSounds(bool pause);
  void OnStopSounds();
  void OnResumePlaying();
  void OnGameStopped(model::StopArgs args);
  std::size_t OpenFullscreenViews() const { return _fullscreenBlockers.size(); }

  // Fills the groups from the sound pack bundle, when it is loaded, and names each clip as the pack
  // does ("clicker_tap@1") for those that play clips by name.
  generic::Steps LoadFromBundles() override;

 protected:
  void OnDestroy() override;

 private:
  static inline SoundController* gInstance = nullptr;

  void Please(bool subscribe);
  bool Passes(engine::SoundSetting setting) const;
  void OnSetSoundSettingEvent(engine::SoundSetting setting) { OnSetSoundSetting(setting); }

  std::set<const platform::Node*> _fullscreenBlockers;
  // The pack whose clips are in the groups: the onboarding loads it as it arrives, start-up again.
  std::weak_ptr<platform::AssetBundle> _loadedPack;
};

}  // namespace orvik::ui
