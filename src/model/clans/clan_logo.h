#pragma once

#include <cstdint>

namespace orvik::model {

// A clan's emblem: four indices into the emblem artwork.
struct ClanLogo {
  std::int32_t BaseColorIndex = -1;
  std::int32_t BaseSpriteIndex = 1;
  std::int32_t LogoColorIndex = -1;
  std::int32_t LogoSpriteIndex = -1;

  // True when a colour or the symbol is one of the special negative indices.
  bool IsSpecial() const { return BaseColorIndex < 0 || LogoColorIndex < 0 || LogoSpriteIndex < 0; }
  friend bool operator==(const ClanLogo&, const ClanLogo&) = default;
};

}  // namespace orvik::model
