// The look of a hero's portrait frame: the frame sprite of its rarity, its stars, and the gem, valor
// and elite marks laid over it.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::model {

struct HeroFrameData {
  std::string FrameSpriteName;
  // The rarity's config id, 0 for a special frame.
  std::int32_t RarityID = 0;
  bool HasInfinityGem = false;
  bool HasValor = false;
  std::int32_t Stars = 0;
  // The star picture for this star count; empty for a special frame.
  std::string StarSprite;
  // A siege elite.
  bool IsElite = false;
  // A labyrinth elite.
  bool IsSpecialElite = false;
};

}  // namespace orvik::model
