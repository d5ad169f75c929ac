/*
 * Plays one-shot sounds and ambients from groups of clips found by key. Clips come from the
 * included list, a frame after the start, or from files under a folder, and a clip's name or path
 * decides its group. A sound request is checked against the settings, draws a clip from its group
 * and goes to a source from the registry by its play rule. Ambients have a source per name, and
 * volume fades run as routines kept by source, so a new fade replaces the old one.
 */
#include "ui/sound/base_sound_controller.h"

#include <algorithm>
#include <random>
#include <regex>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "platform/assets/packaged_resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/node.h"
#include "ui/sound/audio_mixer_wrapper.h"
#include "ui/sound/audio_source_registry.h"

namespace orvik::ui {
namespace {

using engine::SoundPlayRule;
using engine::SoundSetting;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Tells whether this same clip has only just begun on the source, so that a burst of equal
// requests does not restart or double it.
bool JustStarted(const platform::AudioSource& source, const std::shared_ptr<platform::AudioClip>& clip) {
  return source.Clip() == clip && source.IsPlaying() &&
         source.Time() <= BaseSoundController::JustStartedSeconds;
}

float RandomFraction() {
  static std::minstd_rand engine{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.0F, 1.0F)(engine);
}

}  // namespace

void BaseSoundController::OnStart() {
  Registry();
  if (!_subscribed) {
    engine::SoundNotifier::PlaySound().Subscribe(this, &BaseSoundController::PlaySoundAction);
    _subscribed = true;
  }
  // The controller is passed as an argument, not captured: a coroutine keeps its parameters but
  // not the lambda's captures, and this lambda is gone once the statement ends.
  StartRoutine([](BaseSoundController* self) -> generic::Steps {
    co_yield generic::NextFrame();
    self->LoadIncluded();
  }(this));
}

void BaseSoundController::OnDestroy() {
  if (_subscribed)
    engine::SoundNotifier::PlaySound().Unsubscribe(this, &BaseSoundController::PlaySoundAction);
  _subscribed = false;
  // The fades use this controller's state, so they are stopped before it goes; their finish
  // callbacks then do not run.
  for (auto& [source, routine] : _fades)
    if (_routines != nullptr) _routines->StopRoutine(routine);
  _fades.clear();
}

AudioSourceRegistry& BaseSoundController::Registry() {
  if (_sourceRegistry == nullptr) _sourceRegistry = OwnerNode().GetComponent<AudioSourceRegistry>();
  if (_sourceRegistry == nullptr) _sourceRegistry = &OwnerNode().AddComponent<AudioSourceRegistry>();
  // Awake is called by hand so that a mixer exists before the first source is made and routed.
  if (_sourceRegistry->Mixer() == nullptr) _sourceRegistry->Awake();
  return *_sourceRegistry;
}

AudioMixerWrapper* BaseSoundController::Mixer() const {
  return _sourceRegistry != nullptr ? _sourceRegistry->Mixer() : nullptr;
}

bool BaseSoundController::SoundEnabled() const {
  return !_soundPaused && CurrentSetting != SoundSetting::None;
}

std::optional<std::string> BaseSoundController::ParseGroupnameFromFullpath(std::string_view fullpath) {
  const std::string path(fullpath);
  const std::size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string stem = file.substr(0, file.rfind('.'));
  if (const std::size_t at = stem.find('@'); at != std::string::npos) return Lower(stem.substr(0, at));
  if (slash == std::string::npos) return std::nullopt;
  static const std::regex pathGroup(R"(.+[Ss]ounds[\\/]([\w\d\s\\/]+))");
  const std::string directory = path.substr(0, slash);
  std::smatch match;
  if (!std::regex_search(directory, match, pathGroup)) return std::nullopt;
  std::string key = match[1].str();
  std::replace(key.begin(), key.end(), '/', '_');
  std::replace(key.begin(), key.end(), '\\', '_');
  return Lower(key);
}

void BaseSoundController::AddClipToGroup(const std::string& key, std::shared_ptr<platform::AudioClip> clip,
                                         bool fromStreamingAssets) {
  auto found = _soundGroups.find(key);
  if (found == _soundGroups.end())
    found = _soundGroups.emplace(key, AudioClipsGroup(key, fromStreamingAssets)).first;
  // Streaming clips outrank included ones: the first of them replaces the group, dropping its
  // clips and play progress, and included clips added afterwards are left out.
  if (found->second.FromStreamingAssets && !fromStreamingAssets) return;
  if (!found->second.FromStreamingAssets && fromStreamingAssets) found->second = AudioClipsGroup(key, true);
  found->second.Add(std::move(clip));
}

AudioClipsGroup* BaseSoundController::FindGroup(std::string_view key) {
  auto found = _soundGroups.find(key);
  return found == _soundGroups.end() ? nullptr : &found->second;
}

bool BaseSoundController::PlaySound(const engine::PlaySoundArgs& args) {
  if (!SoundEnabled() || args.Setting == SoundSetting::None) return false;
  const auto setting = static_cast<std::int32_t>(args.Setting);
  const auto current = static_cast<std::int32_t>(CurrentSetting);
  // A UI sound skips the bit test; another needs every bit of the current setting. With a current
  // setting of binary 0110, a sound of 1110 passes and one of 0100 does not.
  if ((setting & static_cast<std::int32_t>(SoundSetting::UI)) == 0 && (setting & current) != current)
    return false;
  AudioClipsGroup* group = FindGroup(args.GroupKey);
  if (group == nullptr || group->Count() == 0) return false;
  auto* sources = Registry().GetSources(args.Rule, args.SType);
  if (sources == nullptr) return false;
  // Busy sources are looked for before a clip is drawn, so that a refusal here does not use up a
  // clip of the group's cycle.
  if (args.Rule == SoundPlayRule::ViaPoolIfReady &&
      std::all_of(sources->begin(), sources->end(), [](auto* s) { return s->IsPlaying(); }))
    return false;
  if (args.Rule == SoundPlayRule::PlayIfReady && sources->front()->IsPlaying()) return false;
  return PlayOnAppropriateSource(args.Rule, group->GetRndNextClip(), *sources);
}

bool BaseSoundController::PlaySound(const std::shared_ptr<platform::AudioClip>& clip, bool check,
                                    SoundPlayRule rule) {
  if (check && !SoundEnabled()) return false;
  if (rule == SoundPlayRule::None) rule = SoundPlayRule::ViaPoolStopOldest;
  auto* sources = Registry().GetSources(rule, engine::SoundType::None);
  if (sources == nullptr) return false;
  PlayOnAppropriateSource(rule, clip, *sources);
  return true;
}

bool BaseSoundController::PlayOnAppropriateSource(SoundPlayRule rule,
                                                  const std::shared_ptr<platform::AudioClip>& clip,
                                                  const std::vector<platform::AudioSource*>& sources) {
  if (sources.empty() || !clip) return false;
  platform::AudioSource& first = *sources.front();
  auto anyJustStarted = [&] {
    return std::any_of(sources.begin(), sources.end(), [&](auto* s) { return JustStarted(*s, clip); });
  };
  switch (rule) {
    case SoundPlayRule::Unconditional:
      first.PlayOneShot(clip);
      return true;
    case SoundPlayRule::StopAnotherAndPlay:
      if (JustStarted(first, clip)) return false;
      if (first.IsPlaying()) first.Stop();
      first.SetClip(clip);
      first.Play();
      return true;
    case SoundPlayRule::PlayIfReady:
      if (JustStarted(first, clip)) return false;
      first.SetClip(clip);
      first.Play();
      return true;
    case SoundPlayRule::ViaPoolIfReady: {
      if (anyJustStarted()) return false;
      for (auto* source : sources) {
        if (source->IsPlaying()) continue;
        source->SetClip(clip);
        source->Play();
        return true;
      }
      return false;
    }
    case SoundPlayRule::ViaPoolStopOldest: {
      if (anyJustStarted()) return false;
      platform::AudioSource* chosen = nullptr;
      for (auto* source : sources)
        if (!source->IsPlaying()) {
          chosen = source;
          break;
        }
      if (chosen == nullptr) {
        // With no source free, the one furthest into its clip gives way: of positions 0.2, 1.5 and
        // 0.9 seconds the second is taken, and among equals the later one.
        for (auto* source : sources)
          if (chosen == nullptr || source->Time() >= chosen->Time()) chosen = source;
      }
      if (chosen->IsPlaying()) chosen->Stop();
      chosen->SetClip(clip);
      chosen->Play();
      return true;
    }
    default:
      return false;
  }
}

bool BaseSoundController::PlayAmbient(const PlayAmbientArgs& args) {
  // Ambients need the exact setting, unlike the bit test in PlaySound.
  if (CurrentSetting != args.Setting) return false;
  AudioClipsGroup* group = FindGroup(args.Name);
  if (group == nullptr || group->Count() == 0) return false;
  if (args.RemovePrevAmbients) RemoveAmbients();
  auto clip = group->GetNextClip();
  platform::AudioSource* source = Registry().GetAmbientSource(args.Name, true);
  // Without RemovePrevAmbients, a repeated request for a group of several clips moves on to the
  // next clip, while a group of one finds its clip playing and is left alone.
  if (source->Clip() != clip) {
    source->SetClip(clip);
  } else if (source->IsPlaying()) {
    return false;
  }
  // Tested this late, so with the sound off the ambient still holds its source and clip, though
  // nothing starts.
  if (!SoundEnabled()) return false;
  CancelFade(*source);
  if (args.RandomizeStartTime) {
    // A fraction of 0.25 starts a 40-second clip at 10 seconds. The volume is zeroed before the
    // fade, which takes its starting level from the source.
    source->SetTime(RandomFraction() * clip->Length());
    source->volume = 0;
    if (_routines != nullptr) FadeAudioSource(*source, ambientFadeDuration, 1, nullptr);
  } else {
    source->volume = 1;
  }
  source->Play();
  return true;
}

bool BaseSoundController::PlayAmbient(const std::shared_ptr<platform::AudioClip>& clip) {
  RemoveAmbients();
  platform::AudioSource* source = Registry().GetAmbientSource(clip->Name(), true);
  if (source->Clip() != clip) {
    source->SetClip(clip);
  } else if (source->IsPlaying()) {
    return false;
  }
  CancelFade(*source);
  source->volume = 1;
  source->Play();
  return true;
}

void BaseSoundController::RemoveAmbients() {
  for (const std::string& name : Registry().ActiveAmbientNames()) RemoveAmbient(name);
}

void BaseSoundController::RemoveAmbient(const std::string& name) {
  // The name is free at once, so the same ambient can start anew on another source while this one
  // fades out. The source joins the idle pool when the fade ends, so it is not handed out in the
  // meantime.
  platform::AudioSource* source = Registry().ReleaseAmbient(name);
  if (source == nullptr) return;
  if (_routines == nullptr) {
    CancelFade(*source);
    Registry().ReturnAmbientSource(*source);
    return;
  }
  FadeAudioSource(*source, ambientFadeDuration, 0,
                  [this, source] { Registry().ReturnAmbientSource(*source); });
}

void BaseSoundController::LoadIncluded() {
  for (const auto& clip : included) {
    if (!clip) continue;
    if (auto key = ParseGroupnameFromFullpath(clip->Name())) AddClipToGroup(*key, clip, false);
  }
}

generic::Steps BaseSoundController::LoadAtPath(std::filesystem::path path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) co_return;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string full = it->path().generic_string();
    if (it->is_regular_file() && it->path().extension() == ".wav" && full.find("Sounds") != std::string::npos)
      files.push_back(it->path());
  }
  // Directory order is unspecified; sorting fixes the order of clips within a group, which
  // GetNextClip follows.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    auto key = ParseGroupnameFromFullpath(file.generic_string());
    if (!key) continue;
    auto clip = platform::AudioClip::Load(file.string());
    if (clip.Ok() && clip.Value()) AddClipToGroup(*key, clip.Value(), true);
    // One clip a frame, so that many files do not load within a single frame.
    co_yield generic::NextFrame();
  }
}

generic::Steps BaseSoundController::LoadFromStreamingAssets() {
  co_yield LoadAtPath(platform::PackagedResources::Root().parent_path() / "StreamingAssets");
}

generic::Steps BaseSoundController::LoadFromBundles() { co_return; }

// Leaves the volume where the fade had brought it, and the fade's finish callback is not run.
void BaseSoundController::CancelFade(platform::AudioSource& source) {
  auto found = _fades.find(&source);
  if (found == _fades.end()) return;
  auto routine = found->second;
  _fades.erase(found);
  if (_routines != nullptr) _routines->StopRoutine(routine);
}

void BaseSoundController::FadeAudioSource(platform::AudioSource& source, float duration, float targetVolume,
                                          std::function<void()> onFinish) {
  CancelFade(source);
  // Without an executor the volume stays and onFinish is not called, so RemoveAmbient handles that
  // case itself.
  if (_routines == nullptr) return;
  auto routine = _routines->StartRoutine(Fade(&source, duration, targetVolume, std::move(onFinish)));
  if (routine && !routine->IsFinished()) _fades[&source] = routine;
}

generic::Steps BaseSoundController::Fade(platform::AudioSource* source, float duration, float target,
                                         std::function<void()> onFinish) {
  const float start = source->volume;
  float elapsed = 0;
  double last = generic::RoutineClock().UnscaledTime();
  while (elapsed < duration) {
    co_yield generic::NextFrame();
    const double now = generic::RoutineClock().UnscaledTime();
    elapsed += static_cast<float>(now - last);
    last = now;
    // Fading from 1 to 0 over 2 seconds, the volume is 0.75 after half a second.
    source->volume = start + (target - start) * std::clamp(elapsed / duration, 0.0F, 1.0F);
  }
  // The entry goes first, so the callback finds no fade left for the source and may start another.
  _fades.erase(source);
  if (onFinish) onFinish();
}

}  // namespace orvik::ui
