// Standard Base64 with padding and no line breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::generic::base64 {

std::string Encode(std::span<const uint8_t> bytes);
// White space inside the text is ignored; the rest must be a multiple of four characters with
// correct padding. Nothing for text that is not Base64.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace orvik::generic::base64
