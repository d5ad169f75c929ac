/*
 * Runs the process's one SDL_mixer output as a small state machine: Closed, where Open tries the
 * hardware, Open, and Silent, where it no longer tries. Channel calls do nothing unless the state
 * is Open, so callers may pass -1 or call without a device. The mixer reuses a channel number once
 * its sound has ended, which is why Playing compares the chunk as well as the channel.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_chunk.h"
#include "platform/system/log.h"

namespace orvik::platform {

namespace {

enum class State { Closed, Open, Silent };
State gState = State::Closed;
// Kept apart from gState because Close resets that to Closed; with this flag set, the next Open
// goes back to Silent without touching SDL.
bool gForceSilent = false;
int gBytesPerSecond = 0;
constexpr int kChannels = 32;

// A chunk played from part way in: it points into the clip's samples, which outlive it.
struct Offset {
  Mix_Chunk* chunk = nullptr;
};
// One slot for each mixer channel, null unless the channel's latest sound was started part way in.
Offset gOffsets[kChannels];

void FreeOffset(int channel) {
  if (channel < 0 || channel >= kChannels || gOffsets[channel].chunk == nullptr) return;
  Mix_FreeChunk(gOffsets[channel].chunk);
  gOffsets[channel].chunk = nullptr;
}

// Maps 0 to 1 onto the mixer's whole steps: with a maximum of 128, 0.5 becomes 64.
int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

}  // namespace

bool AudioDevice::Open() {
  if (gState == State::Open) return true;
  if (gState == State::Silent) return false;
  // Set before anything can fail, so each early return below leaves the state Silent and later
  // calls neither retry nor log again.
  gState = State::Silent;
  if (gForceSilent) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    EngineLog::Info("no audio device, the game runs silent: " + std::string(SDL_GetError()));
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    EngineLog::Info("no audio device, the game runs silent: " + std::string(Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  Mix_AllocateChannels(kChannels);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 = 176400. Clip lengths and seek offsets
  // are computed from this, so it is taken from the format the mixer reports.
  gBytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  gState = State::Open;
  return true;
}

bool AudioDevice::Available() { return gState == State::Open; }

void AudioDevice::Close() {
  if (gState == State::Open) {
    // Halted first, so that no channel is still reading a part-way chunk when it is freed.
    Mix_HaltChannel(-1);
    for (int channel = 0; channel < kChannels; ++channel) FreeOffset(channel);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gState = State::Closed;
  gBytesPerSecond = 0;
}

int AudioDevice::BytesPerSecond() { return gBytesPerSecond; }

void AudioDevice::ForceSilent(bool silent) {
  gForceSilent = silent;
  if (silent) Close();
  // Written after Close, which leaves the state Closed; the other way round, silence would be lost
  // here.
  gState = silent ? State::Silent : State::Closed;
}

int AudioDevice::Play(const AudioChunk& chunk, int loops, float volume, int offsetBytes) {
  if (gState != State::Open || chunk.chunk == nullptr) return -1;
  Mix_Chunk* playing = chunk.chunk;
  Mix_Chunk* offset = nullptr;
  if (offsetBytes > 0) {
    // Whole sample frames only, or the channels swap.
    auto frame = static_cast<Uint32>(std::max(gBytesPerSecond / 44100, 1));
    // At 176400 bytes a second a frame is 4 bytes, so an offset of 1003 becomes 1000. The cap at
    // alen lets the next line refuse a start at or past the end, before the unsigned subtraction
    // could wrap.
    auto start = std::min(static_cast<Uint32>(offsetBytes) / frame * frame, playing->alen);
    if (start >= playing->alen) return -1;
    offset = Mix_QuickLoad_RAW(playing->abuf + start, playing->alen - start);
    if (offset == nullptr) return -1;
    playing = offset;
  }
  int channel = Mix_PlayChannel(-1, playing, loops);
  if (channel < 0 || channel >= kChannels) {
    if (offset != nullptr) Mix_FreeChunk(offset);
    return -1;
  }
  // The mixer gave out this channel as free, so the chunk left from its previous sound is no
  // longer read and can go. The slot then takes the new chunk, or null for a start from the
  // beginning.
  FreeOffset(channel);
  gOffsets[channel].chunk = offset;
  // A channel keeps its volume from one sound to the next, so it is set at each start.
  Mix_Volume(channel, ToMixVolume(volume));
  return channel;
}

void AudioDevice::SetVolume(int channel, float volume) {
  if (gState == State::Open && channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void AudioDevice::Stop(int channel) {
  if (gState == State::Open && channel >= 0) Mix_HaltChannel(channel);
}

void AudioDevice::Pause(int channel) {
  if (gState == State::Open && channel >= 0) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel) {
  if (gState == State::Open && channel >= 0) Mix_Resume(channel);
}

bool AudioDevice::Playing(int channel, const AudioChunk& chunk) {
  if (gState != State::Open || channel < 0 || channel >= kChannels) return false;
  if (Mix_Playing(channel) == 0) return false;
  Mix_Chunk* current = Mix_GetChunk(channel);
  // A sound started part way in plays its own chunk and not the clip's, so the channel's slot is
  // compared too.
  return current == chunk.chunk || (current != nullptr && current == gOffsets[channel].chunk);
}

}  // namespace orvik::platform
