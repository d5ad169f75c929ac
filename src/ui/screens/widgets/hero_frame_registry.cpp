/*
 * Turns a hero's rarity, stars, valor and elite marks into the frame data its portrait draws. The
 * overloads for hero records and hero cards gather those values and end in the first one, which
 * finds the sprite by the rarity's frame id; other cards get a fixed or the default frame. The
 * index by frame id is built on injection, or by the first look-up that needs it, and the default
 * data on first use. Both sit in mutable members that const methods fill without a lock.
 */
#include "ui/screens/widgets/hero_frame_registry.h"

#include <algorithm>

#include "battle_engine/enums.h"
#include "config/battler/battler_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "generic/debug/errors.h"
#include "model/battler/battler_card_data.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

using config::BossSiegeEliteLevel;
using model::EliteData;
using model::HeroFrameData;

void HeroFrameRegistryEntry::Describe(platform::Fields<HeroFrameRegistryEntry>& f) {
  f.Required("rarityLevel", &HeroFrameRegistryEntry::RarityLevel)
      .Required("sprite", &HeroFrameRegistryEntry::Sprite);
}

HeroFrameRegistry::HeroFrameRegistry() {
  _eliteSiegeGunFrame.FrameSpriteName = EliteSiegeGunFrame;
  _towerFrame.FrameSpriteName = TowerFrame;
}

// With three pictures, 5 stars give (5 - 1) / 4 = 1, the second picture, and 13 stars give 3,
// which is clamped to 2, the last. The reference points into `_starSprites` or to a static empty
// string, so no copy is made.
const std::string& HeroFrameRegistry::StarSpriteFor(std::int32_t stars) const {
  static const std::string none;
  // Also guards the clamp: with no pictures its upper bound would be -1, below its lower bound of
  // 0, which std::clamp does not allow.
  if (_starSprites.empty()) return none;
  // Truncated toward zero, so that 0 to 4 stars all take the first picture.
  const std::int32_t index =
      std::clamp((stars - 1) / 4, 0, static_cast<std::int32_t>(_starSprites.size()) - 1);
  return _starSprites[static_cast<std::size_t>(index)];
}

// Built once from the first entry and the lowest star picture, then kept: a later change to
// `_entries` or `_starSprites` does not reach it. The other fields keep the defaults of
// `HeroFrameData`.
const HeroFrameData& HeroFrameRegistry::GetDefaultData() const {
  if (!_defaultData) {
    HeroFrameData data;
    if (!_entries.empty()) data.FrameSpriteName = _entries.front().Sprite;
    data.StarSprite = StarSpriteFor(0);
    _defaultData = std::move(data);
  }
  return *_defaultData;
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(std::int32_t rarityEntryID,
                                                                   std::int32_t stars, bool hasInfinityGem,
                                                                   std::int32_t valor, EliteData eliteData,
                                                                   const std::string& frame) const {
  // A frame named by the caller wins over the rarity's own; the config and the index are consulted
  // only when it is empty.
  std::string sprite = frame;
  if (sprite.empty()) {
    auto rarity = HeroesConfig ? HeroesConfig->GetRarityEntry(rarityEntryID) : nullptr;
    // Covers a look-up that comes before `OnInjected` has built the index.
    if (!_indexed) IndexEntries();
    if (rarity) {
      if (auto found = _frameEntryByRarityLvl.find(rarity->FrameID); found != _frameEntryByRarityLvl.end())
        sprite = found->second;
    }
  }
  // Reached without a sprite when there is no heroes config, the rarity is unknown or its frame id
  // has no entry. The caller gets no frame then, not the default one.
  if (sprite.empty()) return std::nullopt;
  HeroFrameData data;
  data.FrameSpriteName = std::move(sprite);
  data.RarityID = rarityEntryID;
  data.Stars = stars;
  data.StarSprite = StarSpriteFor(stars);
  data.HasInfinityGem = hasInfinityGem;
  // Only whether there is valor is passed on, not how much.
  data.HasValor = valor > 0;
  data.IsElite = eliteData.siege != BossSiegeEliteLevel::None;
  data.IsSpecialElite = eliteData.labyrinth != BossSiegeEliteLevel::None;
  return data;
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(const model::HeroInfo& info) const {
  // A hero without a rarity record is looked up under rarity id 0, and the gem counts as held when
  // its since value is set.
  return GetFrameSpriteData(info.Rarity ? info.Rarity->ID : 0, info.Stars, info.InfinityGemSince.has_value(),
                            info.Valor, CurrentEliteData(info.ConfigId()), {});
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(const config::HeroConfigEntry* hero,
                                                                   bool useElites) const {
  // No hero means the default frame, whereas a hero whose rarity has no sprite yields an empty
  // result.
  if (hero == nullptr) return GetDefaultData();
  return GetFrameSpriteData(hero->InitialRarity, hero->InitialStars, false, 0,
                            useElites ? CurrentEliteData(hero->ID) : EliteData::Default(), {});
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(const config::HeroConfigEntry* hero,
                                                                   bool own, EliteData eliteData) const {
  if (hero == nullptr) return GetDefaultData();
  // The player's own progress is used only when `own` is set and the profile holds the hero.
  // Otherwise the hero is drawn as it starts out in the config, with its initial rarity and stars,
  // no gem and no valor.
  const model::HeroData* data = own && HeroesProfile && HeroesProfile->IsHeroPresent(hero->ID)
                                    ? HeroesProfile->GetHeroData(hero->ID)
                                    : nullptr;
  if (data != nullptr)
    return GetFrameSpriteData(data->Rarity, data->Stars, data->InfinityGemSince.has_value(), data->Valor,
                              eliteData, {});
  return GetFrameSpriteData(hero->InitialRarity, hero->InitialStars, false, 0, eliteData, {});
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(const model::HeroData& data) const {
  return GetFrameSpriteData(data.Rarity, data.Stars, data.InfinityGemSince.has_value(), data.Valor,
                            CurrentEliteData(data.ConfigId), {});
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(const config::BattlerHeroEntry& entry,
                                                                   EliteData eliteData) const {
  using battle_engine::CardType;
  switch (entry.Type) {
    case CardType::Hero: {
      auto hero =
          HeroesConfig ? HeroesConfig->GetHeroEntryByLootID(entry.LootID, config::LootType::Hero) : nullptr;
      // A loot id that finds no hero passes null on and so ends in the default frame.
      return GetFrameSpriteData(hero.get(), true, eliteData);
    }
    case CardType::Gun:
      // Only the siege mark matters for a gun; a labyrinth mark leaves it with the default frame.
      if (eliteData.siege == BossSiegeEliteLevel::Gun) return _eliteSiegeGunFrame;
      return GetDefaultData();
    case CardType::Unit:
      return GetDefaultData();
    case CardType::Tower:
    case CardType::Tree:
      return _towerFrame;
    default:
      return GetDefaultData();
  }
}

std::optional<HeroFrameData> HeroFrameRegistry::GetFrameSpriteData(const model::BattlerCardData& data,
                                                                   const config::BattlerHeroEntry& entry,
                                                                   EliteData eliteData) const {
  // Only hero cards carry their own rarity, stars and valor into the frame. The gem is passed as
  // absent, and the entry's custom frame, when set, replaces the rarity's.
  if (entry.Type != battle_engine::CardType::Hero) return GetFrameSpriteData(entry, eliteData);
  return GetFrameSpriteData(data.Rarity, data.Stars, false, data.Valor, eliteData, entry.CustomFrame);
}

// Without the helper no elite marks are worked out. A missing battler, config or realms controller
// does not stop the calculation: its id goes to the helper as 0.
EliteData HeroFrameRegistry::CurrentEliteData(std::int32_t heroConfigId) const {
  if (!HeroesEliteHelper) return EliteData::Default();
  auto battler = BattlerConfig ? BattlerConfig->FindByHeroId(heroConfigId) : nullptr;
  const std::int32_t siegeId = RealmsController ? RealmsController->SiegeCurrentPeriod().configId : 0;
  const std::int32_t labyrinthId = RealmsController ? RealmsController->LabyrinthCurrentPeriod().configId : 0;
  return HeroesEliteHelper->Calculate(battler ? battler->ID : 0, siegeId, labyrinthId);
}

void HeroFrameRegistry::IndexEntries() const {
  _frameEntryByRarityLvl.clear();
  _indexed = true;
  for (const HeroFrameRegistryEntry& entry : _entries) {
    if (!_frameEntryByRarityLvl.emplace(entry.RarityLevel, entry.Sprite).second)
      throw generic::InvalidOperationError("[HeroFrameRegistry] Two frames for the rarity level " +
                                           std::to_string(entry.RarityLevel));
  }
}

// Indexing here brings out a duplicate frame id at injection rather than at the first portrait,
// and rebuilds the index even if an earlier look-up made it.
void HeroFrameRegistry::OnInjected() { IndexEntries(); }

void HeroFrameRegistry::Describe(platform::Fields<HeroFrameRegistry>& f) {
  f.Required("entries", &HeroFrameRegistry::_entries)
      .Required("starSprites", &HeroFrameRegistry::_starSprites);
}

}  // namespace orvik::ui
