/*
 * Checks how the inventory list is built: which kinds are listed, what rank each one has and how
 * the entries are sorted. LootListUIFormer takes the amounts from the loot helper, the kinds from
 * the catalogue and the display entries from a describer, here a bare one that fills in three
 * fields. The holdings, helper and catalogue come from ArtifactWorld, whose SetUp has to run
 * before the former is wired to them.
 */
#include "core/loot/loot_list_former.h"

#include "../artifacts/artifact_world.h"

namespace orvik::core {
namespace {

using config::LootType;
using generic::Quad;

// Records carry the id, amount and kind only.
struct PlainDescriber : model::ILootDescriber {
  explicit PlainDescriber(const config::ILootConfig& loot) : loot(loot) {}
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t, bool, bool) override {}
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, Quad count, bool) override {
    auto item = std::make_shared<model::LootUIItemData>();
    item->Id = id;
    item->Count = count;
    // An id missing from the catalogue still yields an entry, with the kind None.
    item->Type = loot[id] ? loot[id]->Type() : LootType::None;
    return item;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
  // Held by reference, so the catalogue must outlive the describer.
  const config::ILootConfig& loot;
};

class LootListUIFormerTest : public fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    ArtifactWorld::SetUp();
    former.LootHelper = &helper;
    former.LootConfig = &loot;
    former.LootDescriber = &describer;
  }
  static std::vector<std::int32_t> Ids(
      const std::vector<std::shared_ptr<const model::LootUIItemData>>& list) {
    std::vector<std::int32_t> ids;
    for (const auto& item : list) ids.push_back(item->Id);
    return ids;
  }

  // The catalogue belongs to the base class, which is constructed before this member, so the
  // reference can be bound here.
  PlainDescriber describer{loot};
  LootListUIFormer former;
};

TEST_F(LootListUIFormerTest, CategoryRanks) {
  EXPECT_EQ(former.GetOrder(40, LootType::Trash), 0);
  // The rank depends on the id as well as the kind: 55 and 76 are both passed as trash, yet they
  // rank with expendables and bottles, while 40 gets the trash rank of 0.
  EXPECT_EQ(former.GetOrder(55, LootType::Trash), former.GetOrder(0, LootType::Expendable)) << "a horn";
  EXPECT_EQ(former.GetOrder(76, LootType::Trash), former.GetOrder(0, LootType::Bottle)) << "the mine item";
  EXPECT_EQ(former.GetOrder(0, LootType::Doubloon), 15);
  // A kind outside the inventory gets -1, below the lowest inventory rank, so an ascending sort
  // puts it ahead of the trash.
  EXPECT_EQ(former.GetOrder(0, LootType::Soul), -1);
  EXPECT_EQ(former.FullLootFilters().size(), 22u);
  EXPECT_EQ(
      former.DefaultCraftFilters(),
      (std::vector<LootType>{LootType::Trash, LootType::Tomato, LootType::Chest, LootType::SiegeBossSummon,
                             LootType::RoyalHuntBossSummon, LootType::LabyrinthBossSummon, LootType::Rune,
                             LootType::HeroShard, LootType::Expendable, LootType::Unit, LootType::VoidShard,
                             LootType::Bottle, LootType::Doubloon}));
  EXPECT_EQ(former.DefaultLootFilters().size(), 16u);
}

TEST_F(LootListUIFormerTest, HeldLootOfTheKindsAskedForInCategoryOrder) {
  // Items are added out of order on purpose: the result 40, 41, 50, 1 follows neither the order of
  // these calls nor the ids, since 1 comes last.
  Hold(41, 2);
  Hold(40, 1);
  Hold(50, 1);
  Hold(1, 3);
  Hold(43, 1);  // an artifact: not an inventory kind
  Hold(fakes::Souls, 0);
  EXPECT_EQ(Ids(former.GetLootUIData(former.DefaultLootFilters())),
            (std::vector<std::int32_t>{40, 41, 50, 1}));
  // The same holdings with a narrower filter: the chest and item 1 drop out and the order of the
  // rest is unchanged.
  EXPECT_EQ(Ids(former.GetLootUIData({LootType::Trash})), (std::vector<std::int32_t>{40, 41}));

  // Kinds outside the inventory's come first; the trash sorts by the catalogue's order.
  std::vector<std::shared_ptr<const model::LootUIItemData>> list{
      describer.GetLootUIItemData(1, Quad(1), true), describer.GetLootUIItemData(41, Quad(1), true),
      describer.GetLootUIItemData(fakes::Souls, Quad(1), true),
      describer.GetLootUIItemData(40, Quad(1), true)};
  // Sorts in place and filters nothing, so the souls stay in the list although the default filters
  // would leave them out.
  former.Sort(list);
  EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{fakes::Souls, 40, 41, 1}));
}

}  // namespace
}  // namespace orvik::core
