#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvik::platform {
class AudioClip;
}

namespace orvik::ui {

// The clips of one sound group: ambients take them in turn, one-shots draw them so that every clip
// sounds once before any repeats.
class AudioClipsGroup final {
 public:
  AudioClipsGroup(std::string key, bool fromStreamingAssets)
      : Key(std::move(key)), FromStreamingAssets(fromStreamingAssets) {}

  std::string Key;
  bool FromStreamingAssets = false;

  void Add(std::shared_ptr<platform::AudioClip> clip) { _clips.push_back(std::move(clip)); }
  std::size_t Count() const { return _clips.size(); }
  const std::vector<std::shared_ptr<platform::AudioClip>>& Clips() const { return _clips; }

  // The clip after the last one taken, in the order added.
  std::shared_ptr<platform::AudioClip> GetNextClip();
  // A clip not yet played in this cycle; a new cycle starts once all have played.
  std::shared_ptr<platform::AudioClip> GetRndNextClip();

 private:
  std::vector<std::shared_ptr<platform::AudioClip>> _clips;
  std::size_t _curIndex = 0;
  std::set<std::size_t> _playedClips;
};

}  // namespace orvik::ui
