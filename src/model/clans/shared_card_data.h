// One hero of the clan's army camp as its screen shows it: the card, its lender and whoever holds it
// in a party now.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/heroes/hero_frame_data.h"

namespace orvik::config {
struct HeroConfigEntry;
}  // namespace orvik::config

namespace orvik::model {

class IAvatar;

struct SharedCardData {
  // The battle card's entry id.
  std::int32_t Id = 0;
  std::shared_ptr<const config::HeroConfigEntry> HeroEntry;
  HeroFrameData FrameData;
  std::optional<std::string> OwnerId;
  // The lender is the player.
  bool Own = false;
  // The lender's avatar, only on cards of others.
  std::shared_ptr<const IAvatar> OwnerIcon;
  // The avatar of whoever holds the card in a party; none while nobody does.
  std::shared_ptr<const IAvatar> PartyOwnerIcon;
  // The player holds the card in a party.
  bool Marked = false;
  bool Dead = false;
};

}  // namespace orvik::model
