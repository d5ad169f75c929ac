// One hero card as the autochess screens show it: its name, ids, stars, rarity, price, tier and look.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/heroes/hero_frame_data.h"
#include "platform/render/color.h"

namespace orvik::features::autochess {

struct ChessCardData {
  std::string Title;
  // The card's id in the match; 0 for a shop offer.
  std::int32_t ChessId = 0;
  // The hero's id in the battler hero table.
  std::int32_t ConfigId = 0;
  std::int32_t Stars = 0;
  std::int32_t RarityId = 0;
  std::int32_t Price = 0;
  std::int32_t Tier = 0;
  platform::Color TextColor = platform::colors::White;
  std::optional<model::HeroFrameData> Frame;
  std::string Icon;
  std::string Avatar;
};

}  // namespace orvik::features::autochess
