/*
 * Builds sound clips and keeps a process-wide table of them by name. With an open device a clip
 * owns samples in the device's format, and a loaded clip's length follows from their byte count;
 * without one it carries just a name and a length. Loading or making a clip may be what first
 * opens the device. The table shares ownership, so a registered clip outlives the sources that use
 * it.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>

#include "platform/audio/audio_chunk.h"
#include "platform/audio/audio_device.h"

namespace orvik::platform {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  return clips;
}
}  // namespace

AudioChunk::~AudioChunk() {
  if (chunk != nullptr) Mix_FreeChunk(chunk);
}

AudioClip::AudioClip(Key) {}
// Defaulted here, where AudioChunk is a complete type, because the unique_ptr has to delete it.
AudioClip::~AudioClip() = default;

Outcome<std::shared_ptr<AudioClip>> AudioClip::Load(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return Error{path + ": no such sound file"};
  auto clip = std::make_shared<AudioClip>(Key{});
  clip->_name = std::filesystem::path(path).stem().string();
  if (AudioDevice::Open()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return Error{path + ": " + Mix_GetError()};
    clip->_chunk = std::make_unique<AudioChunk>(chunk);
    int rate = AudioDevice::BytesPerSecond();
    // For example, 352800 bytes at 176400 bytes a second last 2 seconds.
    clip->_length = rate > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(rate) : 0;
    return clip;
  }
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // A null result, as for an OGG file, is no error: the clip is still returned, with length 0.
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) != nullptr) {
    int rate = spec.freq * spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    clip->_length = rate > 0 ? static_cast<float>(length) / static_cast<float>(rate) : 0;
    SDL_FreeWAV(buffer);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>(Key{});
  clip->_name = std::move(name);
  clip->_length = seconds > 0 ? seconds : 0;
  int rate = AudioDevice::Open() ? AudioDevice::BytesPerSecond() : 0;
  if (rate > 0 && seconds > 0) {
    // Rounded down to whole frames of 4 bytes (two 16-bit channels): 0.0111 s at 176400 bytes a
    // second is 1958 bytes, cut to 1956.
    auto bytes = static_cast<Uint32>(static_cast<double>(seconds) * rate) / 4 * 4;
    auto* samples = static_cast<Uint8*>(SDL_calloc(bytes, 1));
    Mix_Chunk* chunk = samples != nullptr ? Mix_QuickLoad_RAW(samples, bytes) : nullptr;
    if (chunk != nullptr) {
      chunk->allocated = 1;  // the mixer frees the samples with the chunk
      clip->_chunk = std::make_unique<AudioChunk>(chunk);
    } else {
      SDL_free(samples);
    }
  }
  return clip;
}

void AudioClip::Register(std::shared_ptr<AudioClip> clip) {
  // Replaces a clip of the same name; holders of the old one keep it. The name is read before the
  // assignment empties the pointer, since std::move itself is only a cast.
  if (clip) Clips()[clip->Name()] = std::move(clip);
}

void AudioClip::Register(const std::string& name, std::shared_ptr<AudioClip> clip) {
  if (clip && !name.empty()) Clips()[name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) {
  auto found = Clips().find(name);
  return found == Clips().end() ? nullptr : found->second;
}

}  // namespace orvik::platform
