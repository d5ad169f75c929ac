#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_base.h"
#include "features/bank/purchase_commands.h"
#include "features/bank/purchase_fakes.h"
#include "features/loot/loot_fakes.h"
#include "framework/container/container.h"
#include "model/loot/magic_bottles_helper.h"
#include "net/sync/validation_controller.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::bank {
namespace {

using config::BankItemType;
using config::LootType;
using model::BankEvents;
using namespace bank::testing;

// The loot kinds of a few ids.
class Kinds final : public config::ILootConfig {
 public:
  std::map<std::int32_t, LootType> kinds;
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t id) const override {
    auto found = kinds.find(id);
    return found == kinds.end() ? nullptr
                                : std::make_shared<config::LootBaseData>(id, found->second, 0, false, false);
  }
  std::int32_t operator[](LootType) const override { return -1; }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(std::int32_t,
                                                                      std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootChestData> GetChest(std::int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(std::int32_t, std::int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  const std::vector<std::int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<std::int32_t>& LabyrinthSummonItems() const override { return none; }
  std::vector<std::int32_t> none;
};

struct Bottles final : model::IMagicBottlesHelper {
  void SpendBottlesOrShowPopup(std::int64_t, std::function<void()>) override {}
  bool TryToSpendMagicBottles(std::int64_t) override { return false; }
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override {
    asked.push_back(price);
    if (enough) onEnough();
  }
  bool enough = true;
  std::vector<std::int64_t> asked;
};

struct OfflineSync final : net::IValidationController {
  bool TooManyEvents() const override { return false; }
  generic::DateTime LastFlushTime() const override { return {}; }
  generic::DateTime LastStateTime() const override { return {}; }
  bool InFlushing() const override { return false; }
  bool Connected() const override { return false; }
  void ClearEvents(const std::string&) override {}
  generic::Steps Flush(bool, ResultHandler result, bool) override {
    result(false);
    co_return;
  }
  void FlushImmediately(bool) override {}
  const net::ValidationEvent* AddSaveEvent(bool) override { return nullptr; }
  void SetConnected(bool) override {}
  const net::ValidationEvent* AddEvent(const std::string&, generic::Json) override { return nullptr; }
};

class InitialPurchasingTest : public ::testing::Test {
 protected:
  InitialPurchasingTest() {
    kinds.kinds = {{10, LootType::Bottle},
                   {34, LootType::Cash},
                   {70, LootType::Advertisement},
                   {19, LootType::VoidShard},
                   {60, LootType::Trash}};
    Lot(1, 10, 40, BankItemType::Packs);
    Lot(2, 70, 1, BankItemType::TimeWarp);
    Lot(3, 70, 1, BankItemType::Packs);
    Lot(4, 19, 5, BankItemType::Packs);
    Lot(5, 34, 199, BankItemType::Packs);
    Lot(6, 60, 199, BankItemType::Packs);
    bank.Subscribe<BankEvents::PurchaseBankLot>(BankEvents::PurchaseBankLot::Handler::Closure(
        &owner, [this](std::int32_t id, bool popup) { lotsBought.emplace_back(id, popup); }));
    container.RegisterInstance<framework::INotifier<model::IBankEvent>>(bank)
        .RegisterInstance<framework::INotifier<model::IGlobalEvent>>(global)
        .RegisterInstance<config::IBankConfig>(lots)
        .RegisterInstance<config::ILootConfig>(kinds)
        .RegisterInstance<model::IMagicBottlesHelper>(bottles)
        .RegisterInstance<model::IBankHelper>(infos)
        .RegisterInstance<model::ILootHelper>(wallet)
        .RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<model::IInAppController>(inApps)
        .RegisterInstance<net::IValidationController>(sync)
        .RegisterInstance<generic::IRoutineExecutor>(runner)
        .RegisterInstance<ui::ISpinner>(spinner);
  }
  ~InitialPurchasingTest() override { runner.StopAll(); }
  void Lot(std::int32_t id, std::int32_t currency, std::int64_t price, BankItemType type) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = id;
    entry->CurrencyId = currency;
    entry->PriceAmount = price;
    entry->BankItemType = type;
    entry->LootPrice = kinds[currency];
    lots.entries.push_back(entry);
  }
  // Runs the command as the binder would, and gives what the requester heard.
  std::vector<bool> Buy(std::int32_t id, bool popup = true) {
    std::vector<bool> heard;
    BankEvents::PurchasingParams params;
    params.LotId = id;
    params.ShowPopup = popup;
    params.OnResult = [&heard](bool ok) { heard.push_back(ok); };
    auto command = std::make_shared<InitialPurchasingCommand>();
    container.BuildUp(*command);
    command->Execute(params);
    runner.Step();
    return heard;
  }

  struct NoInApps final : model::IInAppController {
    bool OnTransaction() const override { return false; }
    void Initialize() override {}
    void PurchaseBankItem(std::int32_t, bool) override {}
  };

  generic::Tracked owner;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IGlobalEvent> global;
  Lots lots;
  Kinds kinds;
  Infos infos{lots};
  Bottles bottles;
  loot::testing::HeldLoot wallet;
  NoInApps inApps;
  OfflineSync sync;
  generic::RoutineRunner runner;
  ui::testing::FakeSpinner spinner;
  framework::Container container;
  std::vector<std::pair<std::int32_t, bool>> lotsBought;
};

TEST_F(InitialPurchasingTest, EachCurrencyTakesItsPath) {
  wallet.held[-1] = 40;
  EXPECT_EQ(Buy(1), std::vector<bool>{true}) << "enough bottles: the main purchase";
  EXPECT_EQ(bottles.asked, std::vector<std::int64_t>{40});
  bottles.enough = false;
  EXPECT_TRUE(Buy(1).empty()) << "the bottles' own popup answers a shortfall";

  EXPECT_EQ(Buy(2, true), std::vector<bool>{true});
  EXPECT_EQ(Buy(3, true), std::vector<bool>{true});
  EXPECT_EQ(lotsBought, (std::vector<std::pair<std::int32_t, bool>>{{1, true}, {2, true}, {3, false}}))
      << "an advert's popup is only the time warp's";

  EXPECT_EQ(Buy(4), std::vector<bool>{false}) << "a wallet without the shards";
  wallet.held[-1] = 5;
  EXPECT_EQ(Buy(4, false), std::vector<bool>{true});
  EXPECT_EQ(lotsBought.back(), (std::pair<std::int32_t, bool>{4, false}));

  EXPECT_EQ(Buy(5), std::vector<bool>{false}) << "the store's helper made offline answers false once";
  wallet.held[-1] = 1000;
  EXPECT_EQ(Buy(6), std::vector<bool>{false}) << "the table's cash currency is real money, whatever its item";
  EXPECT_EQ(wallet.held[-1], 1000);
  EXPECT_EQ(Buy(99), std::vector<bool>{false});
  EXPECT_EQ(lotsBought.size(), 4U);
}

TEST(ShowInAppMessageTest, TheAlternativeOfferTheAvatarOrAPlainMessage) {
  Popups popups;
  Keys keys;
  framework::Notifier<model::IBankEvent> bank;
  std::vector<BankEvents::PurchasingParams> started;
  generic::Tracked owner;
  bank.Subscribe<BankEvents::InitialPurchasing>(BankEvents::InitialPurchasing::Handler::Closure(
      &owner, [&](const BankEvents::PurchasingParams& params) { started.push_back(params); }));
  auto show = [&](std::tuple<std::string, bool, bool> message) {
    ShowInAppMessageCommand command;
    command.PopupManager = &popups;
    command.Localization = &keys;
    command.BankNotifier = &bank;
    command.Execute(8, std::move(message));
  };
  show({"failed", true, true});
  show({"cancelled", true, false});
  show({"plain", false, false});
  ASSERT_EQ(popups.shown.size(), 3U);
  auto* alternative = dynamic_cast<ui::InfoPopupArgs*>(popups.shown[0].second.get());
  ASSERT_NE(alternative, nullptr);
  EXPECT_EQ(alternative->Info, "POPUP_INAPP_ALT") << "the given text is not shown";
  EXPECT_EQ(alternative->AvatarIconName, "UI_hero_event_hero_03");
  alternative->BackClicked();
  ASSERT_EQ(started.size(), 1U);
  EXPECT_EQ(started[0].LotId, 8);
  EXPECT_TRUE(started[0].AltPayment);
  EXPECT_TRUE(started[0].ShowPopup);
  auto* avatar = dynamic_cast<ui::InfoPopupArgs*>(popups.shown[1].second.get());
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->Info, "cancelled");
  EXPECT_FALSE(avatar->BackButton);
  EXPECT_EQ(popups.texts, std::vector<std::string>{"plain"});
  EXPECT_EQ(popups.forced, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace orvik::features::bank
