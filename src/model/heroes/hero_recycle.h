// The offers of the recycling altars: each recyclable hero as the hero or as its complete shard sets,
// with the packs it is worth, and the service that makes them and opens the recycle popup.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generic/enums/enums.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::config {
struct LevelAltarEntry;
}

namespace orvik::model {

ORVIK_ENUM(RecycleType, std::int32_t, None = 0, Shard = 1, Hero = 2)

// One hero's shard stock.
struct ShardRecycle {
  std::int32_t HeroId = 0;
  std::int32_t ShardId = 0;
  std::int32_t Amount = 0;
  // Shards that make one complete set.
  std::int32_t Size = 1;

  // Complete sets held.
  std::int32_t Count() const { return Amount >= 1 && Size >= 1 ? Amount / Size : 0; }
};

struct HeroRecycleUIData {
  HeroLootUIData data;
  std::int32_t gilds = 0;
  bool isShared = false;
  bool isBusy = false;
  bool isDead = false;
};

struct HeroRecycleUIItemData {
  HeroRecycleUIData Hero;
  ShardRecycle Shards;
  ShortLootUIData ShardsIcon;
  RecycleType Type = RecycleType::None;
  std::int32_t PacksCount = 0;

  // The key of the offer everywhere: its hero.
  std::int32_t Index() const { return Shards.HeroId; }
};

class IHeroRecycleHelper {
 public:
  virtual ~IHeroRecycleHelper() = default;
  // One offer per recyclable owned hero, in the hero table's order.
  virtual std::vector<HeroRecycleUIItemData> CalculateData() = 0;
  virtual std::shared_ptr<const config::LevelAltarEntry> FindBestAltar(bool any) = 0;
  // A negative recycle level opens the popup closed, showing the level needed.
  virtual void ShowRecyclePopup(std::int32_t recycleLevel, std::int32_t altarMapLevel) = 0;
  virtual std::shared_ptr<const config::LevelAltarEntry> GetAltarByIndex(std::int32_t index) = 0;
};

}  // namespace orvik::model
