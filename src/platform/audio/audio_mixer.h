#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::platform {

class AudioMixer;

// One group of a mixer: a volume in decibels under its parent's, which the sources routed to it
// are played at.
class AudioMixerGroup final {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
      : _mixer(mixer), _name(std::move(name)), _parent(parent) {}

  AudioMixer& Mixer() const { return _mixer; }
  const std::string& Name() const { return _name; }
  AudioMixerGroup* Parent() const { return _parent; }
  float VolumeDb() const { return _volumeDb; }
  void SetVolumeDb(float db);
  bool Muted() const { return _muted; }
  void SetMuted(bool muted) { _muted = muted; }
  // The linear gain through this group and every group above it, 0 when any is muted.
  float Gain() const;

 private:
  AudioMixer& _mixer;
  std::string _name;
  AudioMixerGroup* _parent;
  float _volumeDb = 0;
  bool _muted = false;
};

// A tree of groups under "Master", with named parameters exposed on their volumes.
class AudioMixer final {
 public:
  explicit AudioMixer(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return _name; }
  AudioMixerGroup& Master() { return *_groups.front(); }
  // Adds a group under `parent` (Master when null); an existing name gives the existing group.
  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  AudioMixerGroup* FindGroup(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

  // Exposes the volume of `group` as `parameter`, in decibels.
  void Expose(std::string parameter, AudioMixerGroup& group);
  // False when the parameter is not exposed.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;

  // Mixers that templates and code find by name; "Main" has Master, "Music" and "Sound" groups
  // with "musicVolume" and "soundVolume" exposed.
  static void Register(std::shared_ptr<AudioMixer> mixer);
  static std::shared_ptr<AudioMixer> Find(std::string_view name);
  static AudioMixer& Main();
  // A group by name in any registered mixer, or "mixer/group".
  static AudioMixerGroup* FindAnyGroup(std::string_view name);

 private:
  std::string _name;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::map<std::string, AudioMixerGroup*, std::less<>> _exposed;
};

// Decibels to a linear gain and back; -80 dB and below are silence.
float DecibelsToGain(float db);
float GainToDecibels(float gain);

}  // namespace orvik::platform
