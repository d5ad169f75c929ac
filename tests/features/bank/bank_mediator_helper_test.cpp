#include "features/bank/bank_mediator_helper.h"

#include <gtest/gtest.h>

#include "config/definitions/table_kinds.h"
#include "config/fixtures/fixture_tables.h"
#include "config/loot/loot_config.h"
#include "model/loot/loot_describer.h"

namespace orvik::features::bank {
namespace {

using config::testing::FixtureTables;

// Display records for every id but 41.
struct Describer final : model::ILootDescriber {
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t, bool, bool) override {}
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, generic::Quad count,
                                                           bool) override {
    if (id == 41) return nullptr;
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Count = count;
    return data;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                config::LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
};

class BankMediatorHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixtureTables tables;
    tables.AddFile(config::tables::LootConfigTable, "loot/items.csv")
        .AddFile(config::tables::ChestConfigTable, "loot/chests.csv")
        .AddFile(config::tables::SiegeBossSummonConfigTable, "loot/summons.csv")
        .AddFile(config::tables::InappTicketsTable, "loot/tickets.csv")
        .AddFile(config::tables::LootContentConfigTable, "loot/contents.csv")
        .AddFile(config::tables::LootPacksConfigTable, "loot/packs.csv")
        .AddFile(config::tables::BankPacksConfigTable, "loot/bank_packs.csv");
    config::testing::ConfigurePass(loot, tables, true);
    helper.LootConfig = &loot;
    helper.LootDescriber = &describer;
  }
  std::vector<std::int32_t> Rows(const model::PackInfoItemsData& preview) {
    std::vector<std::int32_t> ids;
    for (const auto& row : preview.Items) ids.push_back(row.Data->Id);
    return ids;
  }
  config::LootConfig loot;
  Describer describer;
  BankMediatorHelper helper;
};

TEST_F(BankMediatorHelperTest, RowsKeepTheirOrderWithoutHiddenOrUndescribedLoot) {
  // 42 is a hidden item and 41 has no display record.
  std::vector<config::LootData> list = {
      config::LootData(43, generic::Quad(1)), config::LootData(42, generic::Quad(1)),
      config::LootData(41, generic::Quad(1)), config::LootData(1, generic::Quad(5))};
  auto preview = helper.GetPackPreview(&list, std::string("bankInfo_7"), false);
  EXPECT_EQ(preview.PackId, "bankInfo_7");
  EXPECT_EQ(Rows(preview), (std::vector<std::int32_t>{43, 1}));
  EXPECT_EQ(preview.PacksCount, 0);
}

TEST_F(BankMediatorHelperTest, ACountBeyondSixtyFourBitsShowsTheLargest) {
  std::vector<config::LootData> list = {config::LootData(1, generic::Quad::Parse("1E+30"))};
  auto preview = helper.GetPackPreview(&list, std::nullopt, false);
  ASSERT_EQ(preview.Items.size(), 1U);
  EXPECT_EQ(preview.Items[0].LootInfo.MaxCount(), INT64_MAX);
  EXPECT_EQ(preview.PackId, "");
}

TEST_F(BankMediatorHelperTest, NoFormatsGiveAnEmptyPreview) {
  auto preview = helper.GetPackPreview(static_cast<const config::PackFormats*>(nullptr), std::nullopt, false);
  EXPECT_TRUE(preview.Items.empty());
  EXPECT_EQ(preview.PacksCount, 0);
}

}  // namespace
}  // namespace orvik::features::bank
