/*
 * Scrambles bytes in place with a repeating key chained to the preceding plain byte, and carries
 * the result as Base64 for texts. The span functions do the work; the string functions wrap them,
 * encoding afterwards or decoding first. Reading back needs the same key, started at its first
 * byte.
 */
#include "generic/text/scrambler.h"

#include "generic/debug/errors.h"
#include "generic/text/base64.h"
#include "generic/text/utf8.h"

namespace orvik::generic::scrambler {

void EncryptBytes(std::span<uint8_t> data, std::span<const uint8_t> key) {
  if (key.empty()) throw ArgumentError("key", "The key is empty.");
  uint8_t previous = 0;
  for (size_t j = 0; j < data.size(); ++j) {
    const uint8_t plain = data[j];
    data[j] = static_cast<uint8_t>(plain ^ key[j % key.size()] ^ previous);
    // The plain byte, not the stored one, feeds the next step: with key {1}, plain 5, 5 becomes 4
    // (5^1^0), then 1 (5^1^5).
    previous = plain;
  }
}

void DecryptBytes(std::span<uint8_t> data, std::span<const uint8_t> key) {
  if (key.empty()) throw ArgumentError("key", "The key is empty.");
  uint8_t previous = 0;
  for (size_t j = 0; j < data.size(); ++j) {
    data[j] = static_cast<uint8_t>(data[j] ^ key[j % key.size()] ^ previous);
    // Already plain here, so bytes must be undone front to back: 4, 1 gives 5 (4^1^0), then 5
    // (1^1^5).
    previous = data[j];
  }
}

std::string EncryptString(std::string_view text, std::span<const uint8_t> key) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  EncryptBytes(bytes, key);
  return base64::Encode(bytes);
}

std::optional<std::vector<uint8_t>> DecryptStringToBytes(std::string_view text,
                                                         std::span<const uint8_t> key) {
  // Tested first because DecryptBytes would throw.
  if (key.empty()) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = base64::Decode(text);
  if (bytes) DecryptBytes(*bytes, key);
  return bytes;
}

std::optional<std::string> DecryptString(std::string_view text, std::span<const uint8_t> key) {
  std::optional<std::vector<uint8_t>> bytes = DecryptStringToBytes(text, key);
  if (!bytes) return std::nullopt;
  return utf8::Repaired(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace orvik::generic::scrambler
