/*
 * Converts through 24-bit chunks: three bytes become four 6-bit alphabet places, and four places
 * become up to three bytes. Decode strips white space first, then checks length, alphabet and
 * padding as it goes, and gives up at the first violation without returning the bytes gathered so
 * far.
 */
#include "generic/text/base64.h"

namespace orvik::generic::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet. It gives -1 for '=' too, which Decode handles before calling this.
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Absent bytes count as zero bits: the single byte 0x4D gives places 19 and 16, hence "TQ==".
    const uint32_t chunk = (uint32_t{bytes[i]} << 16) |
                           (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(chunk >> 18) & 63];
    text += kAlphabet[(chunk >> 12) & 63];
    text += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  }
  if (compact.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(compact.size() / 4 * 3);
  for (size_t i = 0; i < compact.size(); i += 4) {
    const bool last = i + 4 == compact.size();
    int padding = 0;
    uint32_t chunk = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = compact[i + k];
      if (c == '=') {
        // Padding only ends the text, in the last one or two places.
        if (!last || k < 2) return std::nullopt;
        ++padding;
        // Six zero bits stand in for the missing place, so the shifts below suit full and padded
        // groups alike.
        chunk <<= 6;
        continue;
      }
      // Rejects a character after padding, as in "TQ=A".
      if (padding > 0) return std::nullopt;
      int value = ValueOf(c);
      if (value < 0) return std::nullopt;
      chunk = (chunk << 6) | static_cast<uint32_t>(value);
    }
    // Bits left over under the padding are ignored, so "TR==" gives the same byte as "TQ==".
    bytes.push_back(static_cast<uint8_t>(chunk >> 16));
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(chunk >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(chunk));
  }
  return bytes;
}

}  // namespace orvik::generic::base64
