// The catalogue of everything the player can own or receive: loot items, chests, tickets, pack
// contents and packs, with the unique id of each unique loot type and the summon item lists.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IEvictionConfig;

class ILootConfig {
 public:
  virtual ~ILootConfig() = default;

  // The item's base entry, or null.
  virtual std::shared_ptr<const ILootBaseEntry> operator[](int32_t lootId) const = 0;
  // The loot id kept for a unique type, or -1.
  virtual int32_t operator[](LootType type) const = 0;
  virtual std::shared_ptr<const LootContentEntry> operator[](EntryIdentifier<LootContentEntry> id) const = 0;
  // A pack of the tables, else one of the server, else null.
  virtual std::shared_ptr<const LootPackEntry> operator[](EntryIdentifier<LootPackEntry> id) const = 0;
  // The item's description once `level` reaches its gate; the placeholder before, and for unknown ids.
  virtual std::shared_ptr<const ILootDescriptionEntry> GetDescription(int32_t lootId,
                                                                      int32_t level) const = 0;
  virtual std::shared_ptr<const IInappTicketData> GetInappTicket(int32_t id) const = 0;
  virtual std::shared_ptr<const ILootChestData> GetChest(int32_t id) const = 0;
  // Visible trash of rarity 10, in id order.
  virtual std::vector<std::shared_ptr<const ILootBaseEntry>> GetLootForRandomCraft() const = 0;
  // Every visible item, in id order.
  virtual std::vector<std::shared_ptr<const ILootBaseEntry>> GetBaseLoot() const = 0;
  // -1 when either is unknown, else the order of their rarities.
  virtual int CompareRarity(int32_t x, int32_t y) const = 0;
  virtual std::vector<std::shared_ptr<const InappTicketEntry>> GetInappTickets() const = 0;
  virtual const std::vector<int32_t>& BossSiegeSummonItems() const = 0;
  virtual const std::vector<int32_t>& LabyrinthSummonItems() const = 0;
};

namespace loot_detail {

// What the drops of a pack are worked out from; packs keep it alive, so their drops stay valid after
// a reload.
struct LootCatalogue {
  std::map<int32_t, std::shared_ptr<LootConfigEntry>> loot;
  std::map<int32_t, std::shared_ptr<const LootContentEntry>> contents;
};

struct LootLookups {
  std::shared_ptr<LootCatalogue> catalogue = std::make_shared<LootCatalogue>();
  std::map<int32_t, std::shared_ptr<const ChestConfigEntry>> chests;
  std::map<int32_t, std::shared_ptr<const InappTicketEntry>> tickets;
  std::map<LootType, int32_t> uniques;
  std::vector<int32_t> bossSiegeSummons;
  std::vector<int32_t> labyrinthSummons;
  std::map<int32_t, std::shared_ptr<const LootPackEntry>> packs;
  // Packs that come from the server rather than the tables; nothing in the configuration fills it.
  std::map<int32_t, std::shared_ptr<const LootPackEntry>> serverPacks;
};

}  // namespace loot_detail

class LootConfig final : public StagedConfigurable<loot_detail::LootLookups>, public ILootConfig {
 public:
  LootConfig();

  // Set by the container before configuration; without it no item has a gate.
  IEvictionConfig* EvictionConfig = nullptr;

  generic::Steps Configure(bool wait, ConfigTables tables) override;
  void ResolveCrossDependencies() override;

  std::shared_ptr<const ILootBaseEntry> operator[](int32_t lootId) const override;
  int32_t operator[](LootType type) const override;
  std::shared_ptr<const LootContentEntry> operator[](EntryIdentifier<LootContentEntry> id) const override;
  std::shared_ptr<const LootPackEntry> operator[](EntryIdentifier<LootPackEntry> id) const override;
  std::shared_ptr<const ILootDescriptionEntry> GetDescription(int32_t lootId, int32_t level) const override;
  std::shared_ptr<const IInappTicketData> GetInappTicket(int32_t id) const override;
  std::shared_ptr<const ILootChestData> GetChest(int32_t id) const override;
  std::vector<std::shared_ptr<const ILootBaseEntry>> GetLootForRandomCraft() const override;
  std::vector<std::shared_ptr<const ILootBaseEntry>> GetBaseLoot() const override;
  int CompareRarity(int32_t x, int32_t y) const override;
  std::vector<std::shared_ptr<const InappTicketEntry>> GetInappTickets() const override;
  const std::vector<int32_t>& BossSiegeSummonItems() const override { return Live().bossSiegeSummons; }
  const std::vector<int32_t>& LabyrinthSummonItems() const override { return Live().labyrinthSummons; }

  // The whole entry of an item, or null.
  std::shared_ptr<const LootConfigEntry> GetEntry(int32_t lootId) const;

  // The drops of a pack's contents, from the given catalogue.
  static PackedLootMap ResolvePackedLoot(const loot_detail::LootCatalogue& catalogue,
                                         const LootPackContents& contents);

 private:
  std::shared_ptr<const LootDescriptionData> _placeholder;
};

}  // namespace orvik::config
