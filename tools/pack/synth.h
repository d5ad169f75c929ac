#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gloom_synth {

// The game's sounds, made from oscillators, noise and envelopes: each is a file name of the sound
// pack ("Sounds/<name>@<variant>.wav", so that the game groups it by name) and its WAV bytes.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSoundPack();

// Mono 16-bit PCM samples in -1..1 as a WAV file.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int rate);

}  // namespace gloom_synth
