#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace orvik::platform {

class AudioClip;
class AudioMixerGroup;
template <class T>
class Fields;

// Plays a clip from its node: once or looping, at a volume under its mixer group, paused, sought to
// a time, and with one-shots over it. Time runs on the unscaled clock, so a paused game does not
// stop its music. Without a device every state is kept and nothing is heard.
class AudioSource final : public Component {
 public:
  float volume = 1;
  float pitch = 1;  // kept; the mixer plays at the clip's own speed
  bool loop = false;
  bool playOnAwake = false;  // plays whenever it is enabled
  bool mute = false;
  float spatialBlend = 0;  // kept; sound is not positioned

  const std::shared_ptr<AudioClip>& Clip() const;
  // Stops what plays.
  void SetClip(std::shared_ptr<AudioClip> clip);
  AudioMixerGroup* OutputGroup() const;
  void SetOutputGroup(AudioMixerGroup* group) { _group = group; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return _playing && !_paused; }
  bool IsPaused() const { return _playing && _paused; }
  // Seconds into the clip; setting it seeks, and the time is kept within the clip.
  float Time() const { return _time; }
  void SetTime(float seconds);
  // Plays `clip` once over whatever plays, at `volumeScale` of the source's volume.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  int OneShotsPlayed() const { return _oneShots; }
  // The gain heard: volume, mute, the mixer groups and the listener.
  float EffectiveVolume() const;
  // Whether the device is playing it (false when silent).
  bool Audible() const;

  void Update(const FrameTime& time) override;
  void OnDisable() override;
  void OnEnable() override;
  static void Describe(Fields<AudioSource>& f);

  // Advances by `seconds` of unscaled time; Update calls it.
  void Advance(float seconds);

 private:
  void StartChannel();
  void StopChannel();

  std::string _clipName;
  std::string _groupName;
  mutable std::shared_ptr<AudioClip> _clip;
  mutable bool _looked = false;
  mutable AudioMixerGroup* _group = nullptr;
  mutable bool _groupLooked = false;
  float _time = 0;
  bool _playing = false;
  bool _paused = false;
  int _channel = -1;
  bool _tailOnly = false;  // a looping source sought part way plays the tail, then loops whole
  int _oneShots = 0;
};

// The ear of the game: one volume over every source, and a pause for all of them.
class AudioListener final {
 public:
  static float Volume();
  static void SetVolume(float volume);
  static bool Paused();
  static void SetPaused(bool paused);
};

}  // namespace orvik::platform
