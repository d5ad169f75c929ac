// Decides how a hero's portrait frame looks from whatever the caller holds of the hero: its progress
// record, its view record, its config entry or its battle card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/heroes/hero_frame_data.h"
#include "model/heroes/heroes_elite.h"

namespace orvik::config {
struct BattlerHeroEntry;
struct HeroConfigEntry;
}  // namespace orvik::config

namespace orvik::model {

class HeroInfo;
struct BattlerCardData;
struct HeroData;

// Every answer may be no frame data: a rarity whose frame has no sprite, or a card the registry
// cannot place. Portraits draw no frame then.
class IHeroFrameRegistry {
 public:
  virtual ~IHeroFrameRegistry() = default;
  // The first configured frame, rarity 0, no stars and no marks; made once and reused.
  virtual const HeroFrameData& GetDefaultData() const = 0;
  // The rarity's frame unless `frame` names a custom one, with those stars and marks.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(std::int32_t rarityEntryID, std::int32_t stars,
                                                          bool hasInfinityGem, std::int32_t valor,
                                                          EliteData eliteData,
                                                          const std::string& frame) const = 0;
  // The hero as its view record shows it, with its elite marks of the current periods.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(const HeroInfo& info) const = 0;
  // The hero as it first joins; with `useElites`, marked as elite in the current periods.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry* hero,
                                                          bool useElites) const = 0;
  // The owned hero's progress when `own` and the player has it, else the hero as it first joins.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry* hero, bool own,
                                                          EliteData eliteData) const = 0;
  // An owned hero by its progress record, with its elite marks of the current periods.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(const HeroData& data) const = 0;
  // A battle card by its kind: a hero card as the hero, the special frames of guns, towers and trees.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(const config::BattlerHeroEntry& entry,
                                                          EliteData eliteData) const = 0;
  // A card of a deck or party: a hero card by the card's own rarity, stars and valor.
  virtual std::optional<HeroFrameData> GetFrameSpriteData(const BattlerCardData& data,
                                                          const config::BattlerHeroEntry& entry,
                                                          EliteData eliteData) const = 0;
};

}  // namespace orvik::model
