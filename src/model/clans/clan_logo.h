#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::model {

// A clan's emblem: four indices into the emblem artwork, sent as text such as "3_2_*_7".
struct ClanLogo {
  static constexpr char Separator = '_';
  // The text of a negative index.
  static constexpr std::string_view Special = "*";

  std::int32_t BaseColorIndex = -1;
  std::int32_t BaseSpriteIndex = 1;
  std::int32_t LogoColorIndex = -1;
  std::int32_t LogoSpriteIndex = -1;

  // The emblem that stands in when a clan has none of its own.
  static ClanLogo Unknown() { return ClanLogo{}; }
  // None for a text of fewer than four indices; a piece that is not a number reads as zero.
  static std::optional<ClanLogo> FromString(std::string_view text);
  std::string ToString() const;

  // True when a colour or the symbol is one of the special negative indices.
  bool IsSpecial() const { return BaseColorIndex < 0 || LogoColorIndex < 0 || LogoSpriteIndex < 0; }
  friend bool operator==(const ClanLogo&, const ClanLogo&) = default;
};

}  // namespace orvik::model
