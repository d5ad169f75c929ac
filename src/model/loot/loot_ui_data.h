// The display records of loot that every loot cell, list and popup shows, and the rarity styles that
// colour their frames.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_data.h"
#include "generic/math/color.h"
#include "generic/numbers/quad.h"
#include "model/heroes/hero_frame_data.h"

namespace orvik::model {

// One rarity style: the text colour and the darkening of frames.
struct LootRarityEntry {
  std::int32_t Id = 0;
  generic::Color Color;
  float Intensity = 0;
  std::string NameKey;

  // The frame colour of loot without a rarity.
  static constexpr generic::Color DefaultColorise{1, 1, 1, 0.5f};
  // The colour darkened by the intensity, opaque.
  generic::Color GetColorise() const {
    return {Color.r / (1 + Intensity), Color.g / (1 + Intensity), Color.b / (1 + Intensity), 1};
  }
};

// The rarity styles by id, as the scene lists them; a later entry replaces an earlier one of its id.
class LootRarity {
 public:
  void SetEntries(std::vector<LootRarityEntry> entries);
  // None for an id without a style.
  std::shared_ptr<const LootRarityEntry> GetEntry(std::int32_t id) const;

 private:
  std::map<std::int32_t, std::shared_ptr<const LootRarityEntry>> _rarities;
};

// The hero a hero or hero-shard loot cell shows.
struct HeroLootUIData {
  std::int32_t HeroId = 0;
  std::string NameId;
  std::string IconId;
  std::string AnimatedAvatarId;
  HeroFrameData Frame;
};

// One loot cell's data.
struct LootUIItemData {
  std::int32_t Id = 0;
  generic::Quad Count;
  std::string Icon;
  std::string SmallIcon;
  config::LootType Type = config::LootType::None;
  // Shared with the rarity table; may be none.
  std::shared_ptr<const LootRarityEntry> Rarity;
  std::string Title;
  // The short text on the cell: the amount.
  std::string Text;
  std::string Desc;
  std::string NameId;
  bool Enabled = true;
  // Shown for hero and hero-shard loot; none otherwise.
  std::shared_ptr<const HeroLootUIData> HeroData;
  std::pair<std::int32_t, std::int32_t> range{0, 0};

  // A copy whose rarity and hero are shared with this one.
  std::shared_ptr<LootUIItemData> Clone() const { return std::make_shared<LootUIItemData>(*this); }
  config::LootData ToLootData() const { return config::LootData(Id, Count); }
  // Equal to any amount of the same id and an equal count.
  bool operator==(const config::LootData& other) const { return other.Id() == Id && other.Count() == Count; }
};

// The short mark of a loot item: its preview icon and its rarity colour.
struct ShortLootUIData {
  std::string icon;
  generic::Color color;
};

}  // namespace orvik::model
