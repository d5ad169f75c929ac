#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/system/outcome.h"

namespace orvik::platform {

struct AudioChunk;

// A sound ready to play: its name, its length in seconds and, when a device is open, its decoded
// samples. Shared by the sources that play it.
class AudioClip final {
  struct Key {};

 public:
  explicit AudioClip(Key);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Reads a WAV, OGG or MP3 file; the error names the file. Without a device a WAV's length is read
  // from its header, and other formats have a length of 0.
  static Outcome<std::shared_ptr<AudioClip>> Load(const std::string& path);
  // A clip of silence `seconds` long: previews, tests and placeholders.
  static std::shared_ptr<AudioClip> Silence(std::string name, float seconds);

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }
  // The decoded samples, null when silent.
  const AudioChunk* Chunk() const { return _chunk.get(); }

  // Clips that templates name in a source's "clip" field.
  static void Register(std::shared_ptr<AudioClip> clip);
  // Under a name of its pack, where the clip was read from a file named otherwise.
  static void Register(const std::string& name, std::shared_ptr<AudioClip> clip);
  static std::shared_ptr<AudioClip> Find(std::string_view name);

 private:
  std::string _name;
  float _length = 0;
  std::unique_ptr<AudioChunk> _chunk;
};

}  // namespace orvik::platform
