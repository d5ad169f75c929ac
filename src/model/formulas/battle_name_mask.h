// The masking of players' names and clan tags in a realm battle's steps: bytes XORed with a key of
// eight bytes drawn from the battle's id, packed into unsigned 64-bit numbers. The server masks, the
// client unmasks, with the same key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::model::name_mask {

// The key of a battle id in its hyphenated GUID text: one byte for each of its first eight
// hexadecimal digits; empty when they are not all hexadecimal digits.
std::vector<std::uint8_t> KeyOf(std::string_view battleGuid);
// The text's bytes XORed with the key, eight to a number, most significant first, the last number
// padded with zero bytes. Empty text or an empty key gives no numbers.
std::vector<std::uint64_t> Mask(std::string_view text, const std::vector<std::uint8_t>& key);
// The text back: trailing zero bytes dropped, the rest XORed with the key. Not eight key bytes, or
// no numbers, give the empty text.
std::string Unmask(const std::vector<std::uint64_t>& numbers, const std::vector<std::uint8_t>& key);

}  // namespace orvik::model::name_mask
