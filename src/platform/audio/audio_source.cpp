/*
 * Plays clips from a node while keeping its own clock, so that position, looping and the end of a
 * clip work the same with or without a device. Play, Stop, Pause and SetTime change that state and
 * mirror it on a device channel, if there is one. Advance, called each frame through Update, moves
 * the clock, ends or wraps the clip and pushes the current volume to the channel. Clip and group
 * names from a template are resolved on first use.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/frame/frame_time.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {
float gListenerVolume = 1;
bool gListenerPaused = false;
}  // namespace

float AudioListener::Volume() { return gListenerVolume; }
void AudioListener::SetVolume(float volume) {
  // NaN is handled apart because clamp would let it through.
  gListenerVolume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0F, 1.0F);
}
bool AudioListener::Paused() { return gListenerPaused; }
void AudioListener::SetPaused(bool paused) { gListenerPaused = paused; }

void AudioSource::Describe(Fields<AudioSource>& f) {
  f.Optional("clip", &AudioSource::_clipName)
      .Optional("group", &AudioSource::_groupName)
      .Optional("volume", &AudioSource::volume)
      .Optional("pitch", &AudioSource::pitch)
      .Optional("loop", &AudioSource::loop)
      .Optional("playOnAwake", &AudioSource::playOnAwake)
      .Optional("mute", &AudioSource::mute)
      .Optional("spatialBlend", &AudioSource::spatialBlend);
}

const std::shared_ptr<AudioClip>& AudioSource::Clip() const {
  if (!_looked) {
    // Marked before the search, so a failed one is not repeated: a clip registered under the name
    // later is not picked up. SetClip sets the mark too, which keeps a null clip from being
    // replaced by the named one.
    _looked = true;
    if (!_clip && !_clipName.empty()) _clip = AudioClip::Find(_clipName);
  }
  return _clip;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Stopped while the old clip is still held, since the channel may be reading its samples.
  Stop();
  _clip = std::move(clip);
  _looked = true;
}

AudioMixerGroup* AudioSource::OutputGroup() const {
  if (!_groupLooked) {
    _groupLooked = true;
    // A group already set by SetOutputGroup wins over the name.
    if (_group == nullptr && !_groupName.empty()) _group = AudioMixer::FindAnyGroup(_groupName);
  }
  return _group;
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0;
  float gain = std::clamp(std::isnan(volume) ? 0.0F : volume, 0.0F, 1.0F) * AudioListener::Volume();
  if (AudioMixerGroup* group = OutputGroup()) gain *= group->Gain();
  // A group may amplify, up to tenfold at 20 dB, so the product is capped. Below that, volume 0.5,
  // listener 0.5 and a group at -20 dB give 0.5 * 0.5 * 0.1 = 0.025.
  return std::min(gain, 1.0F);
}

bool AudioSource::Audible() const {
  // The device is asked because _channel keeps its number after the sound has ended and the mixer
  // may have given it to another.
  return _channel >= 0 && Clip() && Clip()->Chunk() != nullptr &&
         AudioDevice::Playing(_channel, *Clip()->Chunk());
}

void AudioSource::Play() {
  StopChannel();
  if (!Clip()) return;
  _playing = true;
  _paused = false;
  // Play does not rewind by itself: after SetTime on a stopped source it starts there. Only a time
  // at the end goes back to 0, as there would be nothing left to play.
  if (_time >= Clip()->Length()) _time = 0;
  StartChannel();
}

void AudioSource::Stop() {
  StopChannel();
  _playing = false;
  _paused = false;
  _time = 0;
}

void AudioSource::Pause() {
  if (!_playing || _paused) return;
  _paused = true;
  // _channel may be -1 here, when silent; the device ignores that.
  AudioDevice::Pause(_channel);
}

void AudioSource::UnPause() {
  if (!_playing || !_paused) return;
  _paused = false;
  AudioDevice::Resume(_channel);
}

void AudioSource::SetTime(float seconds) {
  float length = Clip() ? Clip()->Length() : 0;
  if (std::isnan(seconds)) seconds = 0;
  _time = std::clamp(seconds, 0.0F, length);
  if (_playing && !_paused) {
    // A channel cannot be moved in place, so a running one is restarted at the new offset.
    StopChannel();
    StartChannel();
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // Counted even when nothing is heard. The channel is not remembered, so a later Stop or volume
  // change does not reach the one-shot.
  ++_oneShots;
  if (clip->Chunk() != nullptr && !AudioListener::Paused())
    AudioDevice::Play(*clip->Chunk(), 0, EffectiveVolume() * std::clamp(volumeScale, 0.0F, 1.0F));
}

void AudioSource::StartChannel() {
  const auto& clip = Clip();
  if (!clip || clip->Chunk() == nullptr) return;
  int offset = static_cast<int>(static_cast<double>(_time) * AudioDevice::BytesPerSecond());
  // The mixer repeats exactly the chunk it is given, so looping from an offset would repeat the
  // tail alone. Sought to 3 s in a 10 s clip, the last 7 s play once and Advance then starts the
  // full loop.
  _tailOnly = loop && offset > 0;
  _channel = AudioDevice::Play(*clip->Chunk(), loop && !_tailOnly ? -1 : 0, EffectiveVolume(), offset);
  if (AudioListener::Paused()) AudioDevice::Pause(_channel);
}

void AudioSource::StopChannel() {
  AudioDevice::Stop(_channel);
  _channel = -1;
  _tailOnly = false;
}

void AudioSource::Advance(float seconds) {
  if (!_playing || _paused || AudioListener::Paused()) return;
  const auto& clip = Clip();
  float length = clip ? clip->Length() : 0;
  _time += std::max(seconds, 0.0F);
  // With a length of 10, a time of 9.5 and a step of 1, a looping source wraps to 0.5 and another
  // stops at 0.
  if (_time >= length) {
    // A length of 0 stops even a looping source, which keeps fmod from dividing by zero. A missing
    // clip has length 0 too, so `clip` is not null further down.
    if (!loop || length <= 0) {
      StopChannel();
      _playing = false;
      _time = 0;
      return;
    }
    _time = std::fmod(_time, length);
  }
  if (_channel >= 0) {
    // Sent again at each step, so changes to mute, the groups or the listener are heard while the
    // clip plays.
    AudioDevice::SetVolume(_channel, EffectiveVolume());
    // The tail of a sought loop has ended: from here on the whole clip loops.
    if (_tailOnly && !AudioDevice::Playing(_channel, *clip->Chunk())) {
      _tailOnly = false;
      _channel = AudioDevice::Play(*clip->Chunk(), -1, EffectiveVolume());
    }
  }
}

void AudioSource::Update(const FrameTime& time) { Advance(static_cast<float>(time.unscaledDelta)); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnEnable() {
  // Starts from the beginning each time, because OnDisable has stopped the source and reset its
  // time.
  if (playOnAwake) Play();
}

}  // namespace orvik::platform
