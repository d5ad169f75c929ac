/*
 * Converts an emblem between its text and its four indices, in the order base colour, base sprite,
 * logo colour, logo sprite.
 */
#include "model/clans/clan_logo.h"

#include <charconv>
#include <vector>

namespace orvik::model {

std::optional<ClanLogo> ClanLogo::FromString(std::string_view text) {
  std::vector<std::int32_t> numbers;
  std::size_t start = 0;
  // Start may equal the length, where substr is still valid and gives an empty piece; the step
  // past the end then stops the loop. "3_2_*_7" yields 3, 2, -1 and 7.
  while (start <= text.size()) {
    std::size_t end = text.find(Separator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    // Empty pieces are skipped, not read as zero, so "3__2_1" has three numbers and gives none.
    if (!piece.empty()) {
      std::int32_t value = 0;
      if (piece == Special) {
        value = -1;
      } else {
        auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece that is not a whole number reads as zero rather than spoiling the emblem.
        if (error != std::errc() || rest != piece.data() + piece.size()) value = 0;
      }
      numbers.push_back(value);
    }
    start = end + 1;
  }
  // Numbers after the fourth are ignored.
  if (numbers.size() < 4) return std::nullopt;
  return ClanLogo{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string ClanLogo::ToString() const {
  std::string text;
  for (std::int32_t index : {BaseColorIndex, BaseSpriteIndex, LogoColorIndex, LogoSpriteIndex}) {
    if (!text.empty()) text += Separator;
    // Every negative index is written as the star, so -5 reads back as -1.
    text += index < 0 ? std::string(Special) : std::to_string(index);
  }
  return text;
}

}  // namespace orvik::model
