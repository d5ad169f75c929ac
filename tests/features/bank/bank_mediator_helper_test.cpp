/*
 * Checks how BankMediatorHelper turns a pack's contents into preview rows, and when it shows the
 * notice about tickets. Loot comes from a real LootConfig filled from fixture tables, while
 * display records, offers, purse and popups are fakes. For a preview the helper drops hidden loot
 * by the config and loot without a record by the describer, and keeps the rest in order. The
 * notice depends on the offers, on whether a purchase is running and on whether it was shown
 * before.
 */
#include "features/bank/bank_mediator_helper.h"

#include <gtest/gtest.h>

#include "config/definitions/table_kinds.h"
#include "config/fixtures/fixture_tables.h"
#include "config/loot/loot_config.h"
#include "generic/json/json.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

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
    // Stands for loot the describer knows nothing about. For any other id the record repeats the
    // id and count it was asked for, so tests can trace a row back to its loot.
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

// Tests fill `offers` and switch `purchasing` directly; the helper reads both through the
// controller interface.
struct Offers final : model::IServerOffersController {
  const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& GetOffers() const override {
    return offers;
  }
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> GetLegacyLots() const override { return {}; }
  std::shared_ptr<const config::BankItemPriceInfo> GetStorePrice(const std::string&) const override {
    return nullptr;
  }
  bool PurchasingOffer() const override { return purchasing; }
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers;
  bool purchasing = false;
};

// The helper is declared last and so destroyed first, before the config and fakes it points to.
class BankMediatorHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixtureTables tables;
    // The tables are registered before ConfigurePass reads them into the config. Which loot exists
    // and which is hidden is thus decided by the fixture files, not by this code.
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
    helper.ServerOffersController = &offers;
  }
  std::vector<std::int32_t> Rows(const model::PackInfoItemsData& preview) {
    std::vector<std::int32_t> ids;
    // Reads Data without a null check, which holds because the helper leaves out loot that has no
    // record. If it stopped doing so, the tests would crash here.
    for (const auto& row : preview.Items) ids.push_back(row.Data->Id);
    return ids;
  }
  config::LootConfig loot;
  Describer describer;
  Offers offers;
  BankMediatorHelper helper;
};

TEST_F(BankMediatorHelperTest, RowsKeepTheirOrderWithoutHiddenOrUndescribedLoot) {
  // 42 is a hidden item and 41 has no display record.
  std::vector<config::LootData> list = {
      config::LootData(43, generic::Quad(1)), config::LootData(42, generic::Quad(1)),
      config::LootData(41, generic::Quad(1)), config::LootData(1, generic::Quad(5))};
  // Of 43, 42, 41 and 1, the second is dropped as hidden and the third for want of a record. What
  // is left must read 43, 1, in the list's order and not sorted.
  auto preview = helper.GetPackPreview(&list, std::string("bankInfo_7"), false);
  EXPECT_EQ(preview.PackId, "bankInfo_7");
  EXPECT_EQ(Rows(preview), (std::vector<std::int32_t>{43, 1}));
  // A plain list of loot is not made of packs, so it counts none.
  EXPECT_EQ(preview.PacksCount, 0);
}

TEST_F(BankMediatorHelperTest, ACountBeyondSixtyFourBitsShowsTheLargest) {
  // 1E+30 is far above the largest 64-bit integer, about 9.2E+18. The row must hold that largest
  // value, as a plain conversion could not represent the number.
  std::vector<config::LootData> list = {config::LootData(1, generic::Quad::Parse("1E+30"))};
  auto preview = helper.GetPackPreview(&list, std::nullopt, false);
  ASSERT_EQ(preview.Items.size(), 1U);
  EXPECT_EQ(preview.Items[0].LootInfo.MaxCount(), INT64_MAX);
  // No id given leaves an empty text, not a made-up name.
  EXPECT_EQ(preview.PackId, "");
}

TEST_F(BankMediatorHelperTest, NoFormatsGiveAnEmptyPreview) {
  // The cast picks the overload for formats, since GetPackPreview also takes a pointer to a loot
  // list. A null pointer is valid input and gives an empty preview.
  auto preview = helper.GetPackPreview(static_cast<const config::PackFormats*>(nullptr), std::nullopt, false);
  EXPECT_TRUE(preview.Items.empty());
  EXPECT_EQ(preview.PacksCount, 0);
}

// Answers 2 for whatever it is asked, so the player always holds the tickets that the notice looks
// for.
struct TwoOfEverything final : model::ILootHelper {
  bool Spend(config::LootType, generic::Quad, std::int32_t) override { return false; }
  generic::Quad Count(config::LootType, std::int32_t, model::LootStorageType) const override {
    return generic::Quad(2);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
};

struct QueuedPopups final : ui::IPopupManager {
  // True from the first queued notice on, since nothing here lowers the count.
  bool AnyPopupVisible() const override { return queued > 0; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool) override {
    // Other popups are ignored, so `queued` counts info popups and nothing else.
    if (type != std::type_index(typeid(ui::InfoPopup))) return;
    ++queued;
    // Becomes null if the popup is given arguments of another type.
    last = std::dynamic_pointer_cast<ui::InfoPopupArgs>(args);
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  int queued = 0;
  std::shared_ptr<ui::InfoPopupArgs> last;
};

TEST_F(BankMediatorHelperTest, TheTicketNoticeShowsOnceAndNeverWhileAnOfferIsBought) {
  QueuedPopups popups;
  TwoOfEverything purse;
  // Wired in this test alone; the previews above work without popups or a purse.
  helper.PopupManager = &popups;
  helper.LootHelper = &purse;
  // The offer passes through the real parser, so the test also depends on its field names. The
  // cast gives null if the text yields another kind of offer, which the assertion below catches
  // before the offer is used.
  generic::Json offer = generic::ParseJson(
      R"({"id": "o1", "kind": "cb_horns", "ticket_count": 2, "data": {"product_id": "GD.Embers.Small"}})");
  offers.offers.push_back(
      std::dynamic_pointer_cast<model::IRealServerOfferDto>(model::ServerOfferParser::TryParse(offer)));
  ASSERT_TRUE(offers.offers[0]);

  // Refused while an offer is being bought, and this refusal must leave the notice still to come.
  // After the flag is cleared, two calls in a row must queue a single popup.
  offers.purchasing = true;
  helper.TryShowTicketInfo();
  EXPECT_EQ(popups.queued, 0);
  offers.purchasing = false;  // the refused call did not use up the one chance
  helper.TryShowTicketInfo();
  helper.TryShowTicketInfo();
  EXPECT_EQ(popups.queued, 1);
  ASSERT_TRUE(popups.last->LootData);
  EXPECT_EQ(popups.last->LootData->Id, 70);  // the ticket matched without regard to case
  // The purse answers 2 and the offer's ticket_count is 2 as well.
  EXPECT_EQ(popups.last->LootData->Count, generic::Quad(2));
  EXPECT_EQ(popups.last->AvatarIconName, "UI_hero_event_hero_03");
}

}  // namespace
}  // namespace orvik::features::bank
