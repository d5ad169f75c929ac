#pragma once

#include <memory>

namespace orvik::platform {

struct AudioChunk;

// The process's sound output through SDL_mixer. It is opened on first need; when no device can be
// opened the game runs silent: sources and mixers keep all their state and nothing is heard.
class AudioDevice final {
 public:
  // Opens the device once; false (and silence from then on) when there is none.
  static bool Open();
  static bool Available();
  // Stops every channel and closes the device; a later Open may open it again.
  static void Close();
  // Bytes a second of the opened format, 0 when silent.
  static int BytesPerSecond();
  // Never opens a device, for tools and tests that must stay silent.
  static void ForceSilent(bool silent);

  // Channels. A channel number is -1 when nothing plays.
  static int Play(const AudioChunk& chunk, int loops, float volume, int offsetBytes = 0);
  static void SetVolume(int channel, float volume);
  static void Stop(int channel);
  static void Pause(int channel);
  static void Resume(int channel);
  // Whether `channel` still plays what Play returned it for.
  static bool Playing(int channel, const AudioChunk& chunk);
};

}  // namespace orvik::platform
