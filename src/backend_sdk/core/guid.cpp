/*
 * Creates, parses and prints 128-bit identifiers. Random draws from the device's entropy or, after
 * SeedRandom, from one generator shared by the whole process behind a lock. TryParse does the
 * checking for Parse, which only turns its empty result into an exception, and ToString writes the
 * dashed form that TryParse reads back.
 */
#include "backend_sdk/core/guid.h"

#include <mutex>
#include <random>

#include "backend_sdk/core/log.h"

namespace ostrel {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The seeded generator that stands in for the device's entropy once a run asks for one.
struct Seeded {
  std::mutex lock;
  std::optional<std::mt19937> engine;
};

// Built on first use, so it is ready even for identifiers made during static initialization.
Seeded& SeededDraws() {
  static Seeded seeded;
  return seeded;
}

}  // namespace

void Guid::SeedRandom(std::optional<std::uint64_t> seed) {
  Seeded& seeded = SeededDraws();
  std::lock_guard hold(seeded.lock);
  seeded.engine.reset();
  // Folding the high half into the low one lets all 64 bits of the seed count: 0x100000005 gives 5
  // ^ 1 = 4 in the low 32 bits.
  if (seed) seeded.engine.emplace(static_cast<std::mt19937::result_type>(*seed ^ (*seed >> 32)));
}

Guid Guid::Random() {
  thread_local std::random_device device;
  std::array<std::uint32_t, 4> words{};
  {
    Seeded& seeded = SeededDraws();
    std::lock_guard hold(seeded.lock);
    // All four words are drawn under one lock, so threads sharing the seeded sequence can't
    // interleave within an identifier.
    for (auto& word : words) word = seeded.engine ? (*seeded.engine)() : device();
  }
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = words[i / 4];
    // Shifting takes the low byte first on any machine, so a seed gives the same bytes whatever
    // the byte order.
    for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // The high half of byte 6 becomes the version, 4: 0xff turns into 0x4f.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  // The top two bits of byte 8 become the variant, binary 10: 0xff turns into 0xbf.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  // Braces are taken off only around the dashed form (36 + 2 characters); 32 bare digits in braces
  // are refused.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  std::array<std::uint8_t, 16> bytes{};
  std::size_t digits = 0;
  if (text.size() == 36) {
    for (std::size_t dash : {8u, 13u, 18u, 23u}) {
      if (text[dash] != '-') return std::nullopt;
    }
  } else if (text.size() != 32) {
    return std::nullopt;
  }
  for (char c : text) {
    // A dash in a wrong place is skipped here too, but it leaves fewer than 32 digits and fails
    // the count below.
    if (c == '-' && text.size() == 36) continue;
    int value = HexValue(c);
    if (value < 0) return std::nullopt;
    // The first digit of a pair fills the high half: "a7" gives 0xa0, then 0xa7.
    bytes[digits / 2] = static_cast<std::uint8_t>(bytes[digits / 2] | (value << ((digits % 2) ? 0 : 4)));
    ++digits;
  }
  if (digits != 32) return std::nullopt;
  return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
  if (auto guid = TryParse(text)) return *guid;
  throw XelException("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)");
}

std::string Guid::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[_bytes[i] >> 4]);
    text.push_back(kDigits[_bytes[i] & 0x0f]);
  }
  return text;
}

}  // namespace ostrel
