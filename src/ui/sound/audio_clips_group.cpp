/*
 * Hands out a group's clips either in turn or at random without repeats within a cycle, each way
 * keeping its own progress.
 */
#include "ui/sound/audio_clips_group.h"

#include <random>

#include "platform/audio/audio_clip.h"

namespace orvik::ui {
namespace {

// Count must be above zero, or count - 1 wraps around; GetRndNextClip returns early for an empty
// list.
std::size_t RandomBelow(std::size_t count) {
  static std::minstd_rand engine{std::random_device{}()};
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
}

}  // namespace

std::shared_ptr<platform::AudioClip> AudioClipsGroup::GetNextClip() {
  if (_clips.empty()) return nullptr;
  if (_clips.size() == 1) return _clips.front();
  if (_curIndex >= _clips.size()) _curIndex = 0;
  auto clip = _clips[_curIndex];
  _curIndex = (_curIndex + 1) % _clips.size();
  return clip;
}

std::shared_ptr<platform::AudioClip> AudioClipsGroup::GetRndNextClip() {
  if (_clips.empty()) return nullptr;
  if (_clips.size() == 1) return _clips.front();
  std::size_t index = 0;
  // With three clips, the fourth draw finds all three played, clears the set and picks from all of
  // them.
  if (_playedClips.size() >= _clips.size()) {
    _playedClips.clear();
    index = RandomBelow(_clips.size());
  } else {
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < _clips.size(); ++i)
      if (!_playedClips.contains(i)) left.push_back(i);
    index = left[RandomBelow(left.size())];
  }
  _playedClips.insert(index);
  return _clips[index];
}

}  // namespace orvik::ui
