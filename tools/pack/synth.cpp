/*
 * Turns short recipes of tones and noise into WAV files held in memory. A recipe function starts
 * from a silent buffer of float samples, mixes layers into it at times given in seconds, and ends
 * in Finish, which sets the loudness. Layers are summed, so their order is free, but AddEcho has
 * to follow the layers it should repeat, and Finish comes last because its curve is not linear.
 * MakeSoundPack runs the recipes, names the results and passes each to EncodeWav. Noise starts
 * from fixed seeds, so no state carries over from one sound to the next.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace gloom_synth {
namespace {

// Samples per second, used both to synthesise and to fill the WAV header; if the two differed, the
// sounds would play at the wrong pitch and speed.
constexpr int Rate = 22050;
constexpr float Tau = 2.0F * std::numbers::pi_v<float>;

// A small deterministic noise source, so that every pack is the same bytes.
class Noise {
 public:
  // The seed must not be zero: the shifts and xors in Next would keep the state at zero and return
  // -1 for ever.
  explicit Noise(std::uint32_t seed) : _state(seed) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the 32-bit state to -1..1.
    return static_cast<float>(_state) / 2147483648.0F - 1.0F;
  }

 private:
  std::uint32_t _state;
};

// One-pole low-pass filter.
class LowPass {
 public:
  explicit LowPass(float cutoff) { SetCutoff(cutoff); }
  // For a positive cutoff the factor lies between 0 and 1, so the output moves towards the input
  // without overshooting. At 3500 Hz it is about 0.63, at 0.3 Hz about 0.00009.
  void SetCutoff(float cutoff) { _a = 1.0F - std::exp(-Tau * cutoff / Rate); }
  float Step(float x) {
    _y += _a * (x - _y);
    return _y;
  }

 private:
  float _a = 0;
  float _y = 0;
};

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * Rate), 0.0F);
}

// Attack, then an exponential decay with the given half-life.
float Pluck(float t, float attack, float halfLife) {
  if (t < 0) return 0;
  // With an attack of zero this test never passes for t >= 0, so there is no division by zero.
  if (t < attack) return t / attack;
  // With an attack of 0.002 and a half-life of 0.025, the level is 1 at 0.002 s, 0.5 at 0.027 s
  // and 0.25 at 0.052 s.
  return std::exp2(-(t - attack) / halfLife);
}

// A tone whose frequency glides from `from` to `to`, with a few harmonics.
void AddTone(std::vector<float>& out, float start, float length, float from, float to, float gain,
             float attack, float halfLife, std::vector<float> harmonics = {1.0F}) {
  // The phase is accumulated rather than computed from f * t, because the frequency changes during
  // a glide and the wave has to stay continuous.
  float phase = 0;
  const auto first = static_cast<std::size_t>(start * Rate);
  const auto count = static_cast<std::size_t>(length * Rate);
  // The second test cuts off a layer that would run past the buffer, so a tone may end right at
  // the buffer's end whatever the rounding.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    // The glide is even in musical steps, not in hertz: halfway from 180 to 70 it is at about 112,
    // not 125. Both frequencies must be above zero.
    const float f = from * std::pow(to / from, std::min(1.0F, t / length));
    phase += Tau * f / Rate;
    float v = 0;
    // Entry h is the gain of h + 1 times the base frequency, so {1, 0, 0.25} has no second
    // harmonic. Harmonics above half of Rate, 11025 Hz, would fold back as false tones.
    for (std::size_t h = 0; h < harmonics.size(); ++h)
      v += harmonics[h] * std::sin(phase * static_cast<float>(h + 1));
    // A short release at the end, so no tone stops with a click.
    const float tail = std::min(1.0F, (length - t) / 0.01F);
    out[first + i] += gain * v * Pluck(t, attack, halfLife) * tail;
  }
}

// Filtered noise: a thump, a swish or a sparkle depending on the cutoff.
void AddNoise(std::vector<float>& out, float start, float length, float cutoff, float gain, float attack,
              float halfLife, std::uint32_t seed) {
  Noise noise(seed);
  LowPass filter(cutoff);
  const auto first = static_cast<std::size_t>(start * Rate);
  const auto count = static_cast<std::size_t>(length * Rate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float tail = std::min(1.0F, (length - t) / 0.01F);
    out[first + i] += gain * filter.Step(noise.Next()) * Pluck(t, attack, halfLife) * tail;
  }
}

void AddEcho(std::vector<float>& out, float delay, float feedback) {
  const auto d = static_cast<std::size_t>(delay * Rate);
  // Runs forward in place, so out[i - d] already holds earlier echoes and each repeat is quieter
  // by the same factor: 0.3, 0.09, 0.027. The buffer does not grow, so echoes past its end are
  // dropped.
  for (std::size_t i = d; i < out.size(); ++i) out[i] += out[i - d] * feedback;
}

// Scales the peak to `peak` and softens anything beyond with a gentle curve.
std::vector<float> Finish(std::vector<float> samples, float peak = 0.8F) {
  float most = 0;
  for (float s : samples) most = std::max(most, std::abs(s));
  // A silent buffer is returned as it is, since dividing by its peak of zero would give NaN.
  if (most > 0)
    for (float& s : samples) s = std::tanh(s / most * 1.2F) / std::tanh(1.2F) * peak;
  return samples;
}

// Equal temperament, 12 steps to the octave: 12 gives 880 Hz, -9 about 261.6 Hz.
float Note(int semitonesFromA4) { return 440.0F * std::exp2(static_cast<float>(semitonesFromA4) / 12.0F); }

std::vector<float> Tap(int variant) {
  auto s = Silence(0.16F);
  // MakeSoundPack passes 1 to 5, so the pitch runs from 1.07 to 1.35; the variant also changes the
  // noise seed below.
  const float pitch = 1.0F + 0.07F * static_cast<float>(variant);
  AddTone(s, 0, 0.12F, 180 * pitch, 70 * pitch, 0.9F, 0.002F, 0.025F, {1.0F, 0.3F});
  AddNoise(s, 0, 0.06F, 3500, 0.8F, 0.001F, 0.01F, 11 + variant);
  return Finish(s, 0.7F);
}

std::vector<float> Crit() {
  auto s = Silence(0.45F);
  AddTone(s, 0, 0.2F, 220, 60, 1.0F, 0.002F, 0.04F, {1.0F, 0.5F, 0.2F});
  AddNoise(s, 0, 0.12F, 6000, 1.0F, 0.001F, 0.02F, 23);
  AddTone(s, 0.01F, 0.4F, Note(15), Note(15), 0.35F, 0.003F, 0.08F, {1.0F, 0.0F, 0.3F});
  AddTone(s, 0.01F, 0.4F, Note(22), Note(22), 0.25F, 0.003F, 0.06F);
  return Finish(s, 0.85F);
}

std::vector<float> Coin(int variant) {
  auto s = Silence(0.35F);
  const int base = variant == 1 ? 26 : 24;
  AddTone(s, 0, 0.08F, Note(base), Note(base), 0.5F, 0.001F, 0.04F, {1.0F, 0.0F, 0.25F});
  // Starts before the first note ends at 0.08 s, five semitones higher, so the two overlap.
  AddTone(s, 0.06F, 0.28F, Note(base + 5), Note(base + 5), 0.6F, 0.001F, 0.07F, {1.0F, 0.0F, 0.25F});
  return Finish(s, 0.6F);
}

std::vector<float> Loot() {
  auto s = Silence(0.9F);
  const int steps[] = {12, 16, 19, 24, 28};
  for (int i = 0; i < 5; ++i)
    AddTone(s, 0.06F * static_cast<float>(i), 0.5F, Note(steps[i]), Note(steps[i]), 0.45F, 0.002F, 0.12F,
            {1.0F, 0.2F, 0.1F});
  AddNoise(s, 0, 0.8F, 9000, 0.12F, 0.2F, 0.2F, 37);
  AddEcho(s, 0.11F, 0.3F);
  return Finish(s, 0.7F);
}

std::vector<float> LevelUp() {
  auto s = Silence(1.3F);
  const int steps[] = {3, 7, 10, 15};
  // Each note starts 0.1 s later and is 0.1 s shorter than the one before, so all four end
  // together at 0.9 s.
  for (int i = 0; i < 4; ++i)
    AddTone(s, 0.1F * static_cast<float>(i), 0.9F - 0.1F * static_cast<float>(i), Note(steps[i]),
            Note(steps[i]), 0.5F, 0.004F, 0.22F, {1.0F, 0.45F, 0.25F, 0.1F});
  AddTone(s, 0.4F, 0.85F, Note(-9), Note(-9), 0.35F, 0.02F, 0.35F, {1.0F, 0.5F, 0.3F});
  AddEcho(s, 0.14F, 0.25F);
  return Finish(s, 0.75F);
}

std::vector<float> Boss() {
  auto s = Silence(2.2F);
  // A low horn with a fifth above it, over a soft gong.
  AddTone(s, 0, 1.6F, Note(-33), Note(-33), 0.7F, 0.12F, 0.7F, {1.0F, 0.7F, 0.5F, 0.35F, 0.2F});
  AddTone(s, 0.05F, 1.5F, Note(-26), Note(-26), 0.4F, 0.14F, 0.6F, {1.0F, 0.6F, 0.3F});
  AddTone(s, 0, 2.1F, 97, 95, 0.5F, 0.003F, 0.5F, {1.0F, 0.0F, 0.6F, 0.0F, 0.4F, 0.0F, 0.2F});
  AddNoise(s, 0, 0.5F, 1200, 0.4F, 0.002F, 0.12F, 41);
  return Finish(s, 0.85F);
}

std::vector<float> Button() {
  auto s = Silence(0.07F);
  AddTone(s, 0, 0.05F, 1400, 900, 0.6F, 0.001F, 0.008F);
  AddNoise(s, 0, 0.03F, 5000, 0.4F, 0.0005F, 0.004F, 53);
  return Finish(s, 0.5F);
}

std::vector<float> Popup() {
  auto s = Silence(0.45F);
  // The noise swells for 0.12 s and peaks just as the first tone enters.
  AddNoise(s, 0, 0.3F, 2500, 0.5F, 0.12F, 0.06F, 59);
  AddTone(s, 0.12F, 0.3F, Note(19), Note(19), 0.35F, 0.002F, 0.08F, {1.0F, 0.0F, 0.2F});
  AddTone(s, 0.17F, 0.28F, Note(26), Note(26), 0.3F, 0.002F, 0.08F, {1.0F, 0.0F, 0.2F});
  return Finish(s, 0.55F);
}

std::vector<float> Buy() {
  auto s = Silence(0.4F);
  AddNoise(s, 0, 0.05F, 4000, 0.5F, 0.001F, 0.01F, 61);
  AddTone(s, 0.03F, 0.35F, Note(21), Note(21), 0.5F, 0.001F, 0.06F, {1.0F, 0.0F, 0.3F});
  AddTone(s, 0.09F, 0.3F, Note(28), Note(28), 0.45F, 0.001F, 0.06F, {1.0F, 0.0F, 0.3F});
  return Finish(s, 0.6F);
}

std::vector<float> Restore() {
  auto s = Silence(0.7F);
  AddTone(s, 0, 0.65F, Note(7), Note(19), 0.5F, 0.05F, 0.3F, {1.0F, 0.3F});
  AddNoise(s, 0, 0.6F, 7000, 0.15F, 0.2F, 0.15F, 67);
  AddEcho(s, 0.09F, 0.3F);
  return Finish(s, 0.6F);
}

// An ability called up: a bright rising sweep over a shimmer.
std::vector<float> AbilityUse() {
  auto s = Silence(0.8F);
  AddTone(s, 0, 0.45F, Note(-5), Note(14), 0.45F, 0.01F, 0.25F, {1.0F, 0.4F, 0.2F});
  // Holds the note the sweep is climbing to; the sweep reaches it at 0.45 s.
  AddTone(s, 0.12F, 0.6F, Note(14), Note(14), 0.3F, 0.004F, 0.2F, {1.0F, 0.3F});
  AddNoise(s, 0, 0.5F, 6000, 0.2F, 0.05F, 0.15F, 83);
  AddEcho(s, 0.11F, 0.3F);
  return Finish(s, 0.6F);
}

// The world ascending: a deep swell that climbs through a chord into a long bell.
std::vector<float> Ascension() {
  auto s = Silence(2.4F);
  AddTone(s, 0, 1.8F, Note(-33), Note(-21), 0.6F, 0.4F, 0.9F, {1.0F, 0.6F, 0.3F});
  const int steps[] = {-9, -5, -2, 3};
  // The starts run from 0.35 to 0.8 s, so the last note ends at 2.4 s, where the buffer does.
  for (int i = 0; i < 4; ++i)
    AddTone(s, 0.35F + 0.15F * static_cast<float>(i), 1.6F, Note(steps[i]), Note(steps[i]), 0.35F, 0.02F,
            0.5F, {1.0F, 0.4F, 0.2F});
  AddNoise(s, 0, 1.2F, 3000, 0.25F, 0.5F, 0.4F, 89);
  AddEcho(s, 0.18F, 0.35F);
  return Finish(s, 0.75F);
}

// A monster falling: a groan sliding down over a dull thud.
std::vector<float> MobDeath(int variant) {
  auto s = Silence(0.6F);
  const float pitch = 1.0F + 0.12F * static_cast<float>(variant);
  AddTone(s, 0, 0.5F, 160 * pitch, 55 * pitch, 0.7F, 0.01F, 0.18F, {1.0F, 0.6F, 0.35F, 0.2F});
  AddNoise(s, 0.28F, 0.3F, 700, 0.9F, 0.003F, 0.06F, 71 + variant);
  return Finish(s, 0.7F);
}

// One level setting's loop: a drone chord breathing slowly and a bed of filtered noise, every part
// periodic in the loop's length so that it joins without a seam.
struct AmbientRecipe {
  // Must not be empty when sparkle is above zero, as the pings pick their notes by a remainder of
  // its size.
  std::vector<int> chord;  // semitones from A4
  float noiseCutoff;
  float noiseGain;
  // Has to be a whole number, or the swell would jump where the loop restarts.
  float breathe;  // cycles of the slow swell over the loop
  std::uint32_t seed;
  float sparkle;  // gain of sparse high pings (fireflies, drips, embers)
};

std::vector<float> Ambient(const AmbientRecipe& recipe) {
  constexpr float Seconds = 12.0F;
  auto s = Silence(Seconds);
  const std::size_t n = s.size();
  for (int semitone : recipe.chord) {
    // Rounded to whole cycles of the loop.
    const float f = std::round(Note(semitone) * Seconds) / Seconds;
    for (std::size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / Rate;
      // Swings between 0.2 and 1. The semitone shifts the phase, so the chord's notes do not swell
      // together.
      const float swell =
          0.6F + 0.4F * std::sin(Tau * recipe.breathe * t / Seconds + static_cast<float>(semitone));
      s[i] += 0.12F * swell * (std::sin(Tau * f * t) + 0.3F * std::sin(Tau * 2 * f * t));
    }
  }
  // Noise made longer than the loop, and its end crossfaded over its start.
  const std::size_t fade = Rate;
  std::vector<float> bed(n + fade, 0.0F);
  Noise noise(recipe.seed);
  LowPass filter(recipe.noiseCutoff);
  LowPass slow(0.3F);
  // The 0.3 Hz filter yields a slow drift that varies the noise's loudness above a floor of 0.6.
  for (float& v : bed) v = filter.Step(noise.Next()) * (0.6F + 4.0F * std::abs(slow.Step(noise.Next())));
  for (std::size_t i = 0; i < n; ++i) {
    float v = bed[i];
    if (i < fade) {
      const float w = static_cast<float>(i) / static_cast<float>(fade);
      // At i = 0 this is bed[n], the sample that follows the loop's last one, bed[n - 1], so the
      // restart is continuous. Over one second it moves to bed[i].
      v = bed[i] * w + bed[n + i] * (1 - w);
    }
    s[i] += recipe.noiseGain * v;
  }
  Noise pings(recipe.seed * 7 + 1);
  if (recipe.sparkle > 0) {
    for (int k = 0; k < 9; ++k) {
      // Lands between 0.5 and 10.5 s; with a length of 1.2 s, a ping ends by 11.7 s and never
      // crosses the loop's seam.
      const float at = 0.5F + (Seconds - 2.0F) * (0.5F + 0.5F * pings.Next());
      // Cycles through the chord, two octaves up.
      const int step = recipe.chord[static_cast<std::size_t>(k) % recipe.chord.size()] + 24;
      AddTone(s, at, 1.2F, Note(step), Note(step), recipe.sparkle, 0.004F, 0.25F, {1.0F, 0.0F, 0.15F});
    }
  }
  // Finish treats each sample by itself with one common scale, so the loop still joins.
  return Finish(s, 0.45F);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int rate) {
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t v) {
    // Lowest byte first, as WAV requires, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Copies exactly four characters, so "fmt " needs its trailing space.
  auto tag = [&](const char* text) { out.insert(out.end(), text, text + 4); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then below it bytes per sample and bits per sample; all three must agree
  // with the 16-bit mono data.
  put32(static_cast<std::uint32_t>(rate * 2));
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float s : samples) {
    // Clamped before scaling, so a sample beyond full scale flattens instead of wrapping to the
    // opposite sign. The result spans -32767 to 32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
    put16(static_cast<std::uint16_t>(v));
  }
  return out;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSoundPack() {
  std::vector<std::pair<std::string, std::vector<float>>> sounds;
  for (int v = 1; v <= 3; ++v) sounds.emplace_back("clicker_tap@" + std::to_string(v), Tap(v));
  // Reuses Tap with variants 4 and 5, higher than the three taps, while the file names still count
  // from 1.
  for (int v = 1; v <= 2; ++v) sounds.emplace_back("clicker_mob_hit@" + std::to_string(v), Tap(v + 3));
  sounds.emplace_back("clicker_tap_crit@1", Crit());
  for (int v = 1; v <= 2; ++v) sounds.emplace_back("clicker_gold_drop@" + std::to_string(v), Coin(v));
  sounds.emplace_back("clicker_loot_drop@1", Loot());
  sounds.emplace_back("clicker_level_up@1", LevelUp());
  sounds.emplace_back("clicker_boss_appear@1", Boss());
  sounds.emplace_back("clicker_ui_btn_1@1", Button());
  sounds.emplace_back("clicker_popup_open@1", Popup());
  sounds.emplace_back("clicker_buy_4_gold@1", Buy());
  sounds.emplace_back("clicker_ability_restore@1", Restore());
  sounds.emplace_back("clicker_ability_use@1", AbilityUse());
  sounds.emplace_back("clicker_ascension@1", Ascension());
  for (int v = 1; v <= 2; ++v) sounds.emplace_back("clicker_mob_death@" + std::to_string(v), MobDeath(v));
  // Each level setting names its ambient group; the PvP fight lays a battle drone over it.
  const std::pair<const char*, AmbientRecipe> ambients[] = {
      {"clicker_ambient_forest", {{-21, -14, -9}, 900, 0.25F, 2, 101, 0.05F}},
      {"clicker_ambient_crypt", {{-24, -21, -17}, 400, 0.3F, 3, 103, 0.03F}},
      {"clicker_ambient_forge", {{-29, -22, -17}, 250, 0.55F, 4, 107, 0.02F}},
      {"clicker_ambient_frozen", {{-12, -5, 2}, 2500, 0.18F, 2, 109, 0.04F}},
      {"clicker_ambient_temple", {{-19, -12, -7}, 600, 0.4F, 3, 113, 0.04F}},
      {"common_add_ambient_base_btl", {{-33, -26, -21}, 300, 0.35F, 6, 127, 0.0F}},
  };
  for (const auto& [group, recipe] : ambients)
    sounds.emplace_back(std::string(group) + "@1", Ambient(recipe));

  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  for (auto& [name, samples] : sounds)
    files.emplace_back("Sounds/" + name + ".wav", EncodeWav(samples, Rate));
  return files;
}

}  // namespace gloom_synth
