// The keyed scrambling of config texts, language files and small local data, so that they are not
// readable at a glance: each byte is XORed with the key, cycled, and with the plain byte before
// it. It hides; it does not protect. The keys belong to the callers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::generic::scrambler {

// In place. Throw ArgumentError for an empty key.
void EncryptBytes(std::span<uint8_t> data, std::span<const uint8_t> key);
void DecryptBytes(std::span<uint8_t> data, std::span<const uint8_t> key);
// Base64 of the scrambled UTF-8 bytes.
std::string EncryptString(std::string_view text, std::span<const uint8_t> key);
// Nothing when the text is not Base64 or the key is empty.
std::optional<std::vector<uint8_t>> DecryptStringToBytes(std::string_view text, std::span<const uint8_t> key);
// As DecryptStringToBytes, read as UTF-8 with ill-formed sequences replaced.
std::optional<std::string> DecryptString(std::string_view text, std::span<const uint8_t> key);

}  // namespace orvik::generic::scrambler
