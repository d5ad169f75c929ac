/*
 * Computes how loud a group plays and finds mixers and groups by name. Each group stores decibels
 * and a parent pointer; its gain is worked out on demand by walking up to the root, so a change
 * higher up takes effect at the next query. Exposed parameters are just names for groups, and
 * setting one sets that group's volume. A process-wide table owns the registered mixers, with
 * "Main" built on first need.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace orvik::platform {

namespace {
std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>>& Mixers() {
  static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> mixers;
  return mixers;
}
constexpr float kSilentDb = -80;
}  // namespace

// 20 dB is a factor of ten: -20 gives 0.1 and 20 gives 10. The floor gives exactly 0, where the
// power would give 0.0001.
float DecibelsToGain(float db) { return db <= kSilentDb ? 0 : std::pow(10.0F, db / 20); }

float GainToDecibels(float gain) {
  // Zero and below never reach log10. A gain of 0.00001 would be -100 dB and is raised to -80.
  return gain <= 0 ? kSilentDb : std::max(20 * std::log10(gain), kSilentDb);
}

void AudioMixerGroup::SetVolumeDb(float db) {
  // A NaN would silence the group for good; keep the old volume instead.
  if (std::isnan(db)) return;
  _volumeDb = std::clamp(db, kSilentDb, 20.0F);
}

float AudioMixerGroup::Gain() const {
  float gain = 1;
  for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
    if (group->_muted) return 0;
    // Multiplying gains adds decibels: a group at -20 under a parent at -20 gives 0.1 * 0.1 =
    // 0.01, or -40 dB.
    gain *= DecibelsToGain(group->_volumeDb);
  }
  return gain;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
  // Master has to be the first group, because Master() returns the front of the list; it is also
  // the root, with no parent.
  _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  // For an existing name `parent` is ignored: the group stays where it is in the tree.
  if (AudioMixerGroup* found = FindGroup(name)) return *found;
  // Groups are held by unique_ptr so that their addresses stay put when the vector grows; children
  // and exposed parameters keep raw pointers to them.
  _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent ? parent : &Master()));
  return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : _groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroup& group) {
  _exposed[std::move(parameter)] = &group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto found = _exposed.find(parameter);
  if (found == _exposed.end()) return false;
  found->second->SetVolumeDb(db);
  return true;
}

// When the parameter is unknown, `db` is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  auto found = _exposed.find(parameter);
  if (found == _exposed.end()) return false;
  db = found->second->VolumeDb();
  return true;
}

void AudioMixer::Register(std::shared_ptr<AudioMixer> mixer) {
  if (mixer) Mixers()[mixer->Name()] = std::move(mixer);
}

std::shared_ptr<AudioMixer> AudioMixer::Find(std::string_view name) {
  auto found = Mixers().find(name);
  return found == Mixers().end() ? nullptr : found->second;
}

AudioMixer& AudioMixer::Main() {
  if (auto found = Find("Main")) return *found;
  auto mixer = std::make_shared<AudioMixer>("Main");
  mixer->Expose("musicVolume", mixer->AddGroup("Music"));
  mixer->Expose("soundVolume", mixer->AddGroup("Sound"));
  mixer->Expose("masterVolume", mixer->Master());
  // Taken before the pointer is moved away. The reference is good for as long as the table keeps
  // this mixer.
  AudioMixer& main = *mixer;
  Register(std::move(mixer));
  return main;
}

AudioMixerGroup* AudioMixer::FindAnyGroup(std::string_view name) {
  // Makes sure the default mixer exists, so that "Music" is found even before other code has asked
  // for it.
  Main();
  auto slash = name.find('/');
  // Only the first slash splits: "Main/a/b" looks in "Main" for a group named "a/b". A name with a
  // slash is not tried in other mixers.
  if (slash != std::string_view::npos) {
    auto mixer = Find(name.substr(0, slash));
    return mixer ? mixer->FindGroup(name.substr(slash + 1)) : nullptr;
  }
  // Mixers are searched in name order, so the first by name wins when two have a group of the same
  // name.
  for (const auto& [mixerName, mixer] : Mixers())
    if (AudioMixerGroup* group = mixer->FindGroup(name)) return group;
  return nullptr;
}

}  // namespace orvik::platform
