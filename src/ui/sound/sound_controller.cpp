/*
 * Runs the game's sound on top of BaseSoundController: it wires sound events, filters requests by
 * setting, and pauses, stops or resumes ambients. OnStart publishes the object as the shared
 * instance, and OnDestroy withdraws it. One-shots and ambients asked for by arguments pass the
 * mask test first and then go to the base class. Open full-screen views are kept in a set that
 * decides the monster volume. LoadFromBundles adds the clips of the sound pack to the groups over
 * several frames.
 */
#include "ui/sound/sound_controller.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/bundles/bundles_manager.h"
#include "engine/preferences/cached_preferences.h"
#include "framework/events/notifier.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "model/events/sound_events.h"
#include "model/settings/game_settings.h"
#include "platform/assets/packaged_resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/system/command_line.h"
#include "ui/sound/audio_mixer_wrapper.h"
#include "ui/sound/audio_source_registry.h"
#include "ui/sound/sound_scheme.h"

namespace orvik::ui {
namespace {

// Serves as the fallback in Settings() while no mask is stored in the preferences.
engine::SoundSetting gDebugMask = engine::SoundSetting::ALL;

}  // namespace

void SoundController::Please(bool subscribe) {
  if (SettingsNotifier) {
    SettingsNotifier->Please<model::SettingsEvents::PauseSounds>(subscribe, this,
                                                                 &SoundController::OnPauseSounds);
    SettingsNotifier->Please<model::SettingsEvents::StopPlayingSounds>(subscribe, this,
                                                                       &SoundController::OnStopSounds);
    SettingsNotifier->Please<model::SettingsEvents::ResumePlayingSounds>(subscribe, this,
                                                                         &SoundController::OnResumePlaying);
    SettingsNotifier->Please<model::SettingsEvents::SetSoundSetting>(
        subscribe, this, &SoundController::OnSetSoundSettingEvent);
  }
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &SoundController::OnGameStopped);
  if (Sounds) {
    Sounds->Please<model::SoundEvents::PlayAmbient>(subscribe, this, &SoundController::PlayAmbientAction);
    Sounds->Please<model::SoundEvents::RemoveAmbient>(subscribe, this, &SoundController::RemoveAmbient);
    Sounds->Please<model::SoundEvents::PlaySound>(subscribe, this, &SoundController::PlaySoundAction);
  }
}

void SoundController::OnStart() {
  BaseSoundController::OnStart();
  // A false result leaves the flag down, so the next OnStart tries again.
  if (!schemeInstalled)
    schemeInstalled = SoundScheme::Install(platform::PackagedResources::Root() / SchemePath);
  gInstance = this;
  // An executor set beforehand wins over the injected one.
  if (Routines() == nullptr && RoutinesExecutor) SetRoutines(RoutinesExecutor.Get());
}

void SoundController::OnDestroy() {
  // A controller started later may have taken over the instance; destroying the older one must not
  // clear it.
  if (gInstance == this) gInstance = nullptr;
  BaseSoundController::OnDestroy();
}

bool SoundController::IsDebugMode() {
  const auto args = platform::CommandLine::Arguments();
  return std::find(args.begin(), args.end(), "--sound-debug") != args.end();
}

engine::SoundSetting SoundController::Settings() const {
  // Outside debug mode a mask stored earlier is ignored, so it cannot mute a normal run.
  if (!IsDebugMode()) return engine::SoundSetting::ALL;
  return static_cast<engine::SoundSetting>(
      engine::PlayerPrefsWithCache::Shared().GetInt(SoundSettingsKey, static_cast<std::int32_t>(gDebugMask)));
}

void SoundController::SetSettings(engine::SoundSetting mask) {
  if (!IsDebugMode()) return;
  gDebugMask = mask;
  engine::PlayerPrefsWithCache::Shared().SetInt(SoundSettingsKey, static_cast<std::int32_t>(mask));
}

bool SoundController::Passes(engine::SoundSetting setting) const {
  // One shared bit is enough: 2 passes a mask of 6, while a setting of 0 never passes.
  return (static_cast<std::int32_t>(Settings()) & static_cast<std::int32_t>(setting)) != 0;
}

bool SoundController::SoundEnabled() const {
  if (!BaseSoundController::SoundEnabled()) return false;
  // Without injected game settings, sound counts as on.
  return GameSettings ? GameSettings->SoundsIsOn() : true;
}

bool SoundController::PlaySound(const engine::PlaySoundArgs& args) {
  return Passes(args.Setting) && BaseSoundController::PlaySound(args);
}

bool SoundController::PlayAmbient(const PlayAmbientArgs& args) {
  return Passes(args.Setting) && BaseSoundController::PlayAmbient(args);
}

void SoundController::OnSetSoundSetting(engine::SoundSetting newSetting) {
  SoundController* self = gInstance;
  // Asking for the current setting again returns early, which leaves the running ambients alone.
  if (self == nullptr || newSetting == self->CurrentSetting) return;
  self->OnStopSounds();
  self->CurrentSetting = newSetting;
}

void SoundController::OnStopSounds() {
  for (const auto& [name, source] : Registry().ActiveAmbients()) {
    if (Routines() != nullptr) {
      // The stop waits for the end of the fade. Without an executor no fade can run, so the other
      // branch stops the source at once.
      FadeAudioSource(*source, ambientFadeDuration, 0, [source] { source->Stop(); });
    } else {
      CancelFade(*source);
      source->Stop();
    }
  }
}

void SoundController::OnPauseSounds(bool pause) {
  _soundPaused = pause;
  // The branch follows SoundEnabled(), not `pause`: ending a pause while sound is off in the game
  // settings still silences the ambients.
  const bool enabled = SoundEnabled();
  for (const auto& [name, source] : Registry().ActiveAmbients()) {
    if (enabled) {
      // Replaces a fade-out still under way, whose finish would otherwise pause the source again.
      FadeAudioSource(*source, ambientFadeDuration, 1, nullptr);
      if (source->IsPaused()) {
        source->UnPause();
      } else {
        source->Play();
      }
    } else if (Routines() != nullptr) {
      FadeAudioSource(*source, ambientFadeDuration, 0, [source] { source->Pause(); });
    } else {
      source->Pause();
    }
  }
}

void SoundController::OnResumePlaying() {
  for (const auto& [name, source] : Registry().ActiveAmbients()) {
    FadeAudioSource(*source, ambientFadeDuration, 1, nullptr);
    // A source that is already playing gets only the fade, so it is not started a second time.
    if (source->IsPaused()) {
      source->UnPause();
    } else if (!source->IsPlaying()) {
      source->Play();
    }
  }
}

void SoundController::OnFullscreenViewVisibilityChange(bool opened, const platform::Node* go) {
  AudioMixerWrapper* mixer = Mixer();
  if (mixer == nullptr || !mixer->HasMixer()) return;
  if (opened) {
    // Only the first view lowers the volume and only the last one restores it. Open A, open B,
    // close A leaves B in the set and the monsters low; closing B sets 0. A node reported twice
    // counts once.
    if (_fullscreenBlockers.empty())
      mixer->SetGroupVolume(engine::SoundType::ClickerMobSound, CoveredMobVolumeDb);
    if (go != nullptr) _fullscreenBlockers.insert(go);
    return;
  }
  if (go != nullptr) _fullscreenBlockers.erase(go);
  if (_fullscreenBlockers.empty()) mixer->SetGroupVolume(engine::SoundType::ClickerMobSound, 0);
}

void SoundController::OnGameStopped(model::StopArgs) {
  if (_fullscreenBlockers.empty()) return;
  // The set must be empty before the call below, which restores the volume only when no view is
  // left. A view disabled afterwards finds nothing to erase and sets 0 again.
  _fullscreenBlockers.clear();
  OnFullscreenViewVisibilityChange(false, nullptr);
}

generic::Steps SoundController::LoadFromBundles() {
  auto* bundle = engine::BundlesManager::Shared().Find(SoundPackBundle);
  if (bundle == nullptr || bundle->Status != engine::BundleStatus::Available || !bundle->Content) co_return;
  auto content = bundle->Content;
  // The weak pointer recognises a pack that was already taken without keeping it in memory.
  if (_loadedPack.lock() == content) co_return;
  // Set before the first yield, so a second call made while this one is suspended ends at the test
  // above.
  _loadedPack = content;
  // The mixer decodes from files, so each clip is written to a cache file named by its place in the
  // bundle: a name inside the bundle never chooses where anything is written.
  const auto cache = std::filesystem::temp_directory_path() / "gloomdelver_sound_pack";
  std::error_code error;
  std::filesystem::create_directories(cache, error);
  std::vector<std::pair<std::string, std::shared_ptr<platform::AudioClip>>> loaded;
  int index = 0;
  for (const std::string& name : content->Paths()) {
    // Skipped names are counted too, so the number is the place in the bundle: an .ogg in third
    // place becomes "2.ogg".
    const int i = index++;
    auto key = ParseGroupnameFromFullpath(name);
    if (!key) continue;
    const std::string extension = std::filesystem::path(name).extension().string();
    if (extension != ".wav" && extension != ".ogg") continue;
    auto bytes = content->Load(name);
    if (!bytes.Ok()) continue;
    const auto file = cache / (std::to_string(i) + extension);
    {
      // The inner scope closes the stream, so the bytes are flushed before AudioClip::Load opens
      // the file.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.Value().data()),
                static_cast<std::streamsize>(bytes.Value().size()));
    }
    auto clip = platform::AudioClip::Load(file.string());
    if (clip.Ok() && clip.Value()) {
      platform::AudioClip::Register(std::filesystem::path(name).stem().string(), clip.Value());
      loaded.emplace_back(*key, clip.Value());
    }
    // Hands back the frame after places 0, 50, 100 and so on, when the name there gets this far,
    // to spread the decoding out.
    if (i % 50 == 0) co_yield generic::NextFrame();
  }
  // Added in one go after the last yield, so no group is seen half filled from this pack. Passing
  // false lets streaming-assets clips of the same key keep precedence.
  for (auto& [key, clip] : loaded) AddClipToGroup(key, clip, false);
}

}  // namespace orvik::ui
