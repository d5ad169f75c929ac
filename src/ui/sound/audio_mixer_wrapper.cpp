/*
 * Chooses the mixer group a source plays into and fades the monster group's volume with a routine.
 * Running fades are kept by parameter name, so a new target can find and stop the old fade; a fade
 * removes its own entry when it ends.
 */
#include "ui/sound/audio_mixer_wrapper.h"

#include <algorithm>
#include <cmath>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace orvik::ui {

void AudioMixerWrapper::UseMainMixer() {
  auto& mixer = platform::AudioMixer::Main();
  platform::AudioMixerGroup* sound = mixer.FindGroup("Sound");
  if (sound == nullptr) sound = &mixer.Master();
  auto& mob = mixer.AddGroup("ClickerMob", sound);
  float db = 0;
  // GetFloat fails while the parameter is not exposed, so a repeated call does not expose it
  // twice.
  if (!mixer.GetFloat(ClickerMobGroupVolume, db)) mixer.Expose(ClickerMobGroupVolume, mob);
  SetMixer(&mixer, &mob, sound);
}

void AudioMixerWrapper::SetMixer(platform::AudioMixer* mixer, platform::AudioMixerGroup* clickerMobGroup,
                                 platform::AudioMixerGroup* masterGroup) {
  _mixer = mixer;
  _clickerMobGroup = clickerMobGroup;
  _masterGroup = masterGroup;
}

void AudioMixerWrapper::SetGroupForSource(platform::AudioSource& source, engine::SoundType type) const {
  if (_mixer == nullptr) return;
  source.SetOutputGroup(type == engine::SoundType::ClickerMobSound ? _clickerMobGroup : _masterGroup);
}

void AudioMixerWrapper::SetGroupVolume(engine::SoundType type, float db) {
  if (type != engine::SoundType::ClickerMobSound || _mixer == nullptr) return;
  float current = 0;
  if (!_mixer->GetFloat(ClickerMobGroupVolume, current) || std::abs(current - db) < 0.001F) return;
  const std::string name = ClickerMobGroupVolume;
  if (auto running = _activeLerps.find(name); running != _activeLerps.end()) {
    StopRoutine(running->second);
    _activeLerps.erase(running);
  }
  // The level was read while the old fade was in place, so the new one carries on from there
  // without a jump.
  auto routine = StartRoutine(LerpMixerParam(name, VolumeFadeDuration, current, db));
  // A routine that finished during the start is past its own erase; storing it would leave
  // IsFading true.
  if (routine && !routine->IsFinished()) _activeLerps[name] = routine;
}

generic::Steps AudioMixerWrapper::LerpMixerParam(std::string name, float duration, float from, float to) {
  float elapsed = 0;
  double last = generic::RoutineClock().UnscaledTime();
  while (elapsed < duration) {
    co_yield generic::NextFrame();
    const double now = generic::RoutineClock().UnscaledTime();
    elapsed += static_cast<float>(now - last);
    last = now;
    // Halfway through, a fade from 0 to -20 dB sets -10; the clamp keeps a long frame from going
    // past the target.
    _mixer->SetFloat(name, from + (to - from) * std::clamp(elapsed / duration, 0.0F, 1.0F));
  }
  _activeLerps.erase(name);
}

}  // namespace orvik::ui
