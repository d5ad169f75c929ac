#pragma once

struct Mix_Chunk;

namespace orvik::platform {

// The decoded samples of a clip, as the mixer holds them; freed with the clip.
struct AudioChunk {
  explicit AudioChunk(Mix_Chunk* samples) : chunk(samples) {}
  ~AudioChunk();
  AudioChunk(const AudioChunk&) = delete;
  AudioChunk& operator=(const AudioChunk&) = delete;
  Mix_Chunk* chunk = nullptr;
};

}  // namespace orvik::platform
