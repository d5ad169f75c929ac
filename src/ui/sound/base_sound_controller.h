#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/sound_notifier.h"
#include "generic/routines/steps.h"
#include "model/events/sound_events.h"
#include "platform/scene/component.h"
#include "ui/sound/audio_clips_group.h"
#include "ui/sound/sound_controller_interface.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::platform {
class AudioClip;
class AudioSource;
}  // namespace orvik::platform

namespace orvik::ui {

class AudioMixerWrapper;
class AudioSourceRegistry;

using model::PlayAmbientArgs;

// Owns the named groups of clips and plays them: one-shots on small source pools by play rule, and
// looping ambients with fades. Sounds play only in their context; UI sounds play in every one.
class BaseSoundController : public platform::Component, public ISoundController {
 public:
  static constexpr float JustStartedSeconds = 0.15F;

  engine::SoundSetting CurrentSetting = engine::SoundSetting::Clicker;
  float ambientFadeDuration = 0.3F;
  // Clips that come with the scene; their names carry "@".
  std::vector<std::shared_ptr<platform::AudioClip>> included;

  void Start() override { OnStart(); }
  virtual void OnStart();

  virtual bool SoundEnabled() const;
  bool SoundPaused() const { return _soundPaused; }

  // The group of a clip from its file name ("key@n") or from the folders below its last "Sounds".
  static std::optional<std::string> ParseGroupnameFromFullpath(std::string_view fullpath);
  // Clips from the streaming-assets folder take precedence over the others of the same key.
  void AddClipToGroup(const std::string& key, std::shared_ptr<platform::AudioClip> clip,
                      bool fromStreamingAssets);
  AudioClipsGroup* FindGroup(std::string_view key);

  bool PlaySound(const engine::PlaySoundArgs& args) override;
  // Plays `clip` on the pool of `rule`, with no context check; `check` asks for sound to be on.
  bool PlaySound(const std::shared_ptr<platform::AudioClip>& clip, bool check,
                 engine::SoundPlayRule rule) override;
  bool PlayAmbient(const PlayAmbientArgs& args) override;
  // Replaces every ambient by `clip`, with no context or switch check.
  bool PlayAmbient(const std::shared_ptr<platform::AudioClip>& clip) override;
  void RemoveAmbient(const std::string& name);
  void RemoveAmbients() override;

  void LoadIncluded();
  // Loads every WAV under `path` whose path holds "Sounds", as streaming-assets clips, one a frame;
  // a file that does not load is skipped.
  generic::Steps LoadAtPath(std::filesystem::path path);
  // The game's own streaming-assets folder: "StreamingAssets" beside the packaged content.
  generic::Steps LoadFromStreamingAssets();
  generic::Steps LoadFromBundles() override;

  // Fades `source` to `targetVolume`; a later fade of the same source replaces this one, so that an
  // old fade-out never stops a sound that has been asked to play again.
  void FadeAudioSource(platform::AudioSource& source, float duration, float targetVolume,
                       std::function<void()> onFinish);
  void CancelFade(platform::AudioSource& source);

  generic::IRoutineExecutor* Routines() const { return _routines; }
  void SetRoutines(generic::IRoutineExecutor* routines) { _routines = routines; }
  AudioSourceRegistry& Registry();
  AudioMixerWrapper* Mixer() const;

 protected:
  void PlaySoundAction(engine::PlaySoundArgs args) { PlaySound(args); }
  void PlayAmbientAction(PlayAmbientArgs args) { PlayAmbient(args); }
  void OnDestroy() override;

  bool _soundPaused = false;

 private:
  bool PlayOnAppropriateSource(engine::SoundPlayRule rule, const std::shared_ptr<platform::AudioClip>& clip,
                               const std::vector<platform::AudioSource*>& sources);
  generic::Steps Fade(platform::AudioSource* source, float duration, float target,
                      std::function<void()> onFinish);

  AudioSourceRegistry* _sourceRegistry = nullptr;
  std::map<std::string, AudioClipsGroup, std::less<>> _soundGroups;
  generic::IRoutineExecutor* _routines = nullptr;
  std::map<platform::AudioSource*, std::shared_ptr<generic::IRoutine>> _fades;
  bool _subscribed = false;
};

}  // namespace orvik::ui
