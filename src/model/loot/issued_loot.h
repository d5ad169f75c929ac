// What one loot issue gave: a record per amount stored, as the loot-issued popups show it, and the
// collection of one issue with its records summed per item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_base.h"
#include "config/loot/pack_formats.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
class IBankItemInfo;
}

namespace orvik::model {

using generic::Quad;

ORVIK_ENUM(LootIssueSource, std::int32_t, Undefined = 0, Default = 1, Arena = 2, ArenaChest = 3,
           DailyTask = 4, PromoCode = 5, Bank = 6, DailyBonus = 7, Artifacts = 8, Missions = 9,
           LevelReward = 10, CustomLevelReward = 11, CustomAbility = 12, CustomOffer = 13, Obstacle = 14,
           PVP = 15, Tutorial = 16, Ratings = 17, Recycling = 18, Craft = 19, Battler = 20,
           BattlerRatings = 21, Chest = 22, TinyClicker = 23, ClanMineStarted = 24, ClanMineFinished = 25,
           SoulTransfer = 26, DarkCastleHorseshoes = 27, DarkCastleReturn = 28, RealmReturn = 29,
           PendingLoot = 30, Blessing = 31, DailyBoss = 32, HeroRune = 33, Labyrinth = 34, Quests = 35,
           Talents = 36, HeroDegild = 37)

struct LootIssuedData {
  LootIssuedData() = default;
  LootIssuedData(std::shared_ptr<const config::ILootBaseEntry> entry, Quad count, Quad before, Quad after)
      : Entry(std::move(entry)), Count(count), Before(before), After(after) {}

  std::shared_ptr<const config::ILootBaseEntry> Entry;
  Quad Count;
  Quad Before;
  Quad After;
  bool Packed = false;

  std::int32_t Id() const { return Entry ? Entry->ID() : 0; }
  // "[id:count]", the count saturated to a 64-bit integer.
  std::string ToString() const;
  // Same id and count; the amounts around it do not count.
  bool SameLoot(std::int32_t id, Quad count) const { return Id() == id && Count == count; }
};

class IIssuedLootCollection {
 public:
  virtual ~IIssuedLootCollection() = default;
  virtual const std::vector<LootIssuedData>& AggregatedEntries() const = 0;
  virtual const std::vector<LootIssuedData>& Entries() const = 0;
  virtual bool Empty() const = 0;
  virtual const std::optional<config::PackFormats>& Source() const = 0;
  // The bank lot that was bought, when the loot came from the bank.
  virtual const std::shared_ptr<const config::IBankItemInfo>& SourceLotInfo() const = 0;
  virtual LootIssueSource IssueSource() const = 0;
};

class IssuedLootCollection final : public IIssuedLootCollection {
 public:
  // Records that are none are dropped; the rest keep their order.
  IssuedLootCollection(std::vector<std::optional<LootIssuedData>> records, LootIssueSource source,
                       std::optional<config::PackFormats> packs = std::nullopt);

  // The same issue, naming the bank lot that was bought.
  IssuedLootCollection WithSourceLot(std::shared_ptr<const config::IBankItemInfo> lot) &&;
  // The entries of `collection` that pass `filter` (all without one), summed again.
  static IssuedLootCollection Copy(const IIssuedLootCollection& collection,
                                   const std::function<bool(const LootIssuedData&)>& filter = nullptr);

  const std::vector<LootIssuedData>& AggregatedEntries() const override { return _aggregated; }
  const std::vector<LootIssuedData>& Entries() const override { return _entries; }
  bool Empty() const override { return _entries.empty(); }
  const std::optional<config::PackFormats>& Source() const override { return _source; }
  const std::shared_ptr<const config::IBankItemInfo>& SourceLotInfo() const override { return _sourceLot; }
  LootIssueSource IssueSource() const override { return _issueSource; }

 private:
  IssuedLootCollection(std::vector<LootIssuedData> entries, LootIssueSource source,
                       std::optional<config::PackFormats> packs, bool);
  void Aggregate();

  std::vector<LootIssuedData> _entries;
  std::vector<LootIssuedData> _aggregated;
  LootIssueSource _issueSource = LootIssueSource::Undefined;
  std::optional<config::PackFormats> _source;
  std::shared_ptr<const config::IBankItemInfo> _sourceLot;
};

}  // namespace orvik::model
