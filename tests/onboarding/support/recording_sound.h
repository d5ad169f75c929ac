/*
 * Replaces the game's sound with a log that plays nothing. Requests to play a sound or ambient, or
 * to remove the ambients, append one line to a single list, so a test can check their order across
 * kinds as well as their number. The play methods report success, so the caller follows its path
 * for a sound that did play.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "ui/sound/sound_controller_interface.h"

namespace orvik::onboarding::testing {

// The game's sound as a list of what was asked of it, each as "kind name", with the last arguments kept.
class RecordingSound final : public ui::ISoundController {
 public:
  std::vector<std::string> played;
  engine::PlaySoundArgs lastSound;
  model::PlayAmbientArgs lastAmbient;
  bool lastCheck = true;
  engine::SoundPlayRule lastRule = engine::SoundPlayRule::Unconditional;

  generic::Steps LoadFromBundles() override { co_return; }
  void RemoveAmbients() override { played.emplace_back("remove ambients"); }
  bool PlayAmbient(const model::PlayAmbientArgs& args) override {
    lastAmbient = args;
    played.push_back("ambient " + args.Name);
    return true;
  }
  bool PlaySound(const engine::PlaySoundArgs& args) override {
    lastSound = args;
    played.push_back("sound " + args.GroupKey);
    return true;
  }
  // Only this overload updates lastCheck and lastRule. A null clip is still recorded, as "clip "
  // with nothing after the space.
  bool PlaySound(const std::shared_ptr<platform::AudioClip>& clip, bool check,
                 engine::SoundPlayRule rule) override {
    lastCheck = check;
    lastRule = rule;
    played.push_back("clip " + (clip ? clip->Name() : std::string()));
    return true;
  }
  bool PlayAmbient(const std::shared_ptr<platform::AudioClip>& clip) override {
    played.push_back("ambient clip " + (clip ? clip->Name() : std::string()));
    return true;
  }

  // Compares whole entries, so the kind belongs in the argument: "sound click" finds a sound whose
  // group key is "click", while "click" alone finds nothing.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& p : played) n += p == entry ? 1 : 0;
    return n;
  }
};

}  // namespace orvik::onboarding::testing
