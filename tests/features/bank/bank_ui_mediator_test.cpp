#include "features/bank/screens/bank_ui_mediator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/hero_entries.h"
#include "core/support/hero_world.h"
#include "engine/preferences/cached_preferences.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_ui_view.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "features/loot/loot_fakes.h"
#include "framework/events/notifier.h"
#include "gui/sprites/sprite_sources.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/stat_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/pack_info_data.h"
#include "model/stats/clicker_stats.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using config::BankEntry;
using config::BankItemType;
using config::LootType;
using generic::Quad;
using model::BankEvents;
using model::ViewType;

// The lots a test sells, each with its buy button's state; every look-up is counted.
class Catalogue final : public model::IBankHelper {
 public:
  std::shared_ptr<BankEntry> Sell(std::int32_t id, std::int32_t tab, std::int32_t sortId, LootType contents,
                                  LootType price, std::int64_t amount = 100) {
    auto entry = std::make_shared<BankEntry>();
    entry->Id = id;
    entry->SortId = sortId;
    entry->Tab = tab;
    entry->NameID = "BANK_LOT_" + std::to_string(id);
    entry->DescriptionID = "BANK_LOT_" + std::to_string(id) + "_D";
    entry->IconID = "currency_bottle";
    entry->BankItemType = BankItemType::Packs;
    entry->CurrencyId = price == LootType::Bottle ? 10 : price == LootType::VoidShard ? 37 : 1;
    entry->PriceAmount = 50;
    entry->Formats = config::PackFormats({{config::LootFormat(false, 10, amount, 0), 1}}, false);
    entry->LootFromPack = {std::make_shared<config::LootBaseData>(10, contents, 0, false, false)};
    entry->LootPrice = std::make_shared<config::LootBaseData>(entry->CurrencyId, price, 0, false, false);
    entries[id] = entry;
    order.push_back(id);
    return entry;
  }
  bool BuyButtonIsActive(std::int32_t id) const override { return !disabled.contains(id); }
  bool CheckRestrictions(std::int32_t) const override { return true; }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const BankEntry&) const override { return true; }
  bool ShouldAppearInBank(const BankEntry&) const override { return true; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  Quad GetGoldValueForPurchase(const BankEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForOffer(const config::OfferEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForReward(std::int64_t) const override { return Quad(0); }
  ItemInfo GetItemInfo(const Entry& entry) override {
    auto info = std::make_shared<config::BankItemInfo>(entry);
    info->SetQuantity(Quad(entry->Formats.SimpleCount()));
    return info;
  }
  ItemInfo GetItemInfo(std::int32_t id) override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : GetItemInfo(found->second);
  }
  const std::vector<Entry>& GetAllInitedEntries() const override { return none; }
  std::vector<ItemInfo> GetBankItemInfos() override {
    ++listed;
    std::vector<ItemInfo> infos;
    for (std::int32_t id : order) infos.push_back(GetItemInfo(entries.at(id)));
    return infos;
  }
  Entry GetHeroVoidShardsEntry(std::int32_t) const override { return nullptr; }
  std::vector<Entry> GetEntriesWithHeroes() const override { return {}; }
  std::vector<ItemInfo> GetBottlesItemInfos() override { return {}; }
  std::vector<ItemInfo> GetVoidItemInfos() override { return {}; }
  bool CanPurchaseVoids() const override { return true; }
  bool CanPurchaseBottles() const override { return true; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}

  std::map<std::int32_t, std::shared_ptr<BankEntry>> entries;
  std::vector<std::int32_t> order;
  std::set<std::int32_t> disabled;
  std::vector<Entry> none;
  int listed = 0;
};

// The damage per second is all that is read.
struct Damage final : model::IClickerStats {
  int64_t TimeStamp() const override { return 0; }
  const model::IClickerStatsData& Stats() const override { throw std::logic_error("not used"); }
  void SetModifier(std::string, model::StatType, model::ModifierType, Quad, model::Element) override {}
  Quad GetModifierValue(std::string_view) const override { return Quad(0); }
  Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const model::StatsModifier&)>&) const override {
    return Quad(0);
  }
  Quad GetBaseMultiplicativeModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad(0);
  }
  Quad GetBaseAdditiveModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad(0);
  }
  Quad GetStatValue(model::StatType type, model::Element) const override {
    return type == model::StatType::DPS ? dps : Quad(0);
  }
  void RemoveAllModifiers(const std::function<bool(const std::string&)>&) override {}
  bool RemoveModifier(std::string_view) override { return false; }
  void Reset() override {}
  Quad PrecalculateStat(model::StatType, model::ModifierType, Quad, model::Element) const override {
    return Quad(0);
  }
  int32_t CountModifiersOfType(model::ModifierType) const override { return 0; }
  std::map<std::string, double> GetStatInfo(model::StatType) const override { return {}; }
  Quad GetRecalculatedValue(model::StatType, Quad&) const override { return Quad(0); }
  void PrepareRecalculation() override {}
  void Recalculate() override {}
  Quad dps = Quad(0);
};

// No ability at all, so none is cooling down.
struct NoAbilities final : model::IAbilitiesController {
  bool DoubleEffectActivated() const override { return false; }
  config::AbilityType LastUsed() const override { return config::AbilityType::Undefined; }
  generic::DateTime LastAscensionTime() const override { return {}; }
  void UseExpendable(config::PVPExpendableType) override {}
  model::IActiveAbility* operator[](config::AbilityType) const override { return nullptr; }
  std::vector<model::IActiveAbility*> Abilities() const override { return {}; }
};

struct HeroPopups final : model::IHeroesInfoHelper {
  bool HasHero(std::int32_t) const override { return true; }
  std::shared_ptr<const config::HeroConfigEntry> GetHeroConfigEntry(std::int32_t, LootType) const override {
    return nullptr;
  }
  void ShowHeroInfoPopup(std::int32_t heroId, bool showBuy) override { shown.emplace_back(heroId, showBuy); }
  std::vector<std::pair<std::int32_t, bool>> shown;
};

struct Previews final : model::IBankMediatorHelper {
  model::PackInfoItemsData GetPackPreview(const config::PackFormats*, std::optional<std::string> sourceId,
                                          bool) override {
    model::PackInfoItemsData preview;
    preview.PackId = sourceId.value_or("");
    return preview;
  }
  model::PackInfoItemsData GetPackPreview(const std::vector<config::LootData>*, std::optional<std::string> id,
                                          bool notzero) override {
    return GetPackPreview(static_cast<const config::PackFormats*>(nullptr), std::move(id), notzero);
  }
  std::optional<model::PackInfoUIItemData> GetUIData(const config::PackedLootInfo&) override {
    return std::nullopt;
  }
  void TryShowTicketInfo() override {}
};

struct Confirmation final : IPurchaseConfirmationMediator {
  void SetBankItem(std::shared_ptr<const config::IBankItemInfo> item) override { items.push_back(item); }
  std::vector<std::shared_ptr<const config::IBankItemInfo>> items;
};

// The portrait bank's real screen, in either orientation's root, driven by its mediator over fakes; what
// the mediator raises is written down as short lines.
class BankUIMediatorTest : public ::testing::TestWithParam<bool> {
 protected:
  BankUIMediatorTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
    engine::PlayerPrefsWithCache::Shared().DeleteKey(model::PortraitBankTabKey);
    BankUIMediator::ScrollPositionsPerTab() = {{model::VerticalBankTab::Default, 1.0F},
                                               {model::VerticalBankTab::Heroes, 1.0F}};
    ui.map.Add(ViewType::BankView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    mediator.BankNotifier = &bank;
    mediator.GameplayNotifier = &gameplay;
    mediator.CurrencyNotifier = &currency;
    mediator.ClickerNotifier = &clicker;
    mediator.UINotifier = ui.ui;
    mediator.StatNotifier = &stats;
    mediator.AbilitiesController = &abilities;
    mediator.BankHelper = &catalogue;
    mediator.HeroesInfoHelper = &heroPopups;
    mediator.ClickerStats = &damage;
    mediator.LootHelper = &purse;
    mediator.BankMediatorHelper = &previews;
    mediator.ConfirmationMediator = &confirmation;
    mediator.RoutineExecutor = &ui.routines;
    mediator.HeroesConfig = &world.heroes;
    mediator.ScreenManager = &recorded;
    mediator.BackKeys = &ui.backKeys;
    bank.Subscribe<BankEvents::InitialPurchasing>(BankEvents::InitialPurchasing::Handler::Closure(
        &life, [this](const BankEvents::PurchasingParams& p) { Log("buy " + std::to_string(p.LotId)); }));
    currency.Subscribe<model::CurrencyEvents::NotEnoughBottles>(
        model::CurrencyEvents::NotEnoughBottles::Handler::Closure(
            &life, [this](std::int64_t price, const std::function<void()>& then) {
              Log("short " + std::to_string(price));
              shortfallContinuation = then;
            }));
    ui.ui->Subscribe<model::UIEvents::ShowVoidShardsProgressPopup>(
        model::UIEvents::ShowVoidShardsProgressPopup::Handler::Closure(
            &life, [this](int id) { Log("voids " + std::to_string(id)); }));
    ui.ui->Subscribe<model::UIEvents::BankConfirmationPopupShown>(
        model::UIEvents::BankConfirmationPopupShown::Handler::Closure(
            &life, [this](int id) { Log("confirming " + std::to_string(id)); }));
    ui.ui->Subscribe<model::UIEvents::RightPanelPopupToggled>(
        model::UIEvents::RightPanelPopupToggled::Handler::Closure(
            &life, [this](bool shown) { Log(shown ? "panel popup" : "panel popup gone"); }));
    ui.ui->Subscribe<model::UIEvents::PortraitBankTabOpened>(
        model::UIEvents::PortraitBankTabOpened::Handler::Closure(&life, [this](model::VerticalBankTab tab) {
          Log("tab " + std::string(generic::EnumName(tab)));
        }));
    ui.ui->Subscribe<model::UIEvents::ShowPackInfoPopup>(model::UIEvents::ShowPackInfoPopup::Handler::Closure(
        &life, [this](const std::shared_ptr<const model::PackInfoItemsData>& data, model::PackPopupDescrType,
                      bool) { Log("pack " + data->PackId); }));
    stats.Subscribe<model::StatEvents::ViewBankLotClick>(
        model::StatEvents::ViewBankLotClick::Handler::Closure(
            &life, [this](const std::shared_ptr<const BankEntry>& entry) {
              Log("viewed " + std::to_string(entry->Id));
            }));
  }
  void TearDown() override { engine::PlayerPrefsWithCache::Shared().DeleteKey(model::PortraitBankTabKey); }

  void Log(std::string line) { lines.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  void Open() {
    ui.Open(ViewType::BankView);
    ui.Frames(2);
  }
  BankUIView& View() { return *dynamic_cast<BankUIView*>(ui.screens->GetView(ViewType::BankView)); }
  // The lot ids of the shown cells, top to bottom.
  std::vector<std::int32_t> Shown() {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; BankUIItem* cell = View().Cell(i); ++i)
      if (cell->OwnerNode().ActiveSelf() && cell->Entry()) ids.push_back(cell->Entry()->Id);
    return ids;
  }

  generic::Tracked life;
  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui;
  core::testing::HeroWorld world;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IStatEvent> stats;
  NoAbilities abilities;
  Catalogue catalogue;
  HeroPopups heroPopups;
  Damage damage;
  loot::testing::HeldLoot purse;
  Previews previews;
  Confirmation confirmation;
  ui::testing::RecordingScreens recorded;
  BankUIMediator mediator;
  std::vector<std::string> lines;
  std::function<void()> shortfallContinuation;
};

constexpr std::int32_t Currency = 1, Heroes = 2, Bonuses = 3, Hidden = 5;

TEST_P(BankUIMediatorTest, EachTabListsItsLotsBySortThenIdAndTheHeroesTabLeadsToTheEliteHeroes) {
  // Long texts, a discount and a bonus badge, to see that the cells hold them.
  auto gold = catalogue.Sell(4, Bonuses, 2, LootType::Gold, LootType::Bottle);
  gold->NameID = "BANK_CONFIRMATION_COOLDOWN_RESET1";
  gold->DescriptionID = "ELITE_HEROES_DESCR";
  auto crate = catalogue.Sell(2, Currency, 2, LootType::Bottle, LootType::Bottle, 300);
  crate->Discount = 25;
  crate->Badge = {config::BadgeType::Bottles, "50", 50};
  catalogue.Sell(1, Currency, 1, LootType::Bottle, LootType::Bottle);
  catalogue.Sell(9, Heroes, 1, LootType::Hero, LootType::VoidShard, 1);
  catalogue.Sell(6, Hidden, 0, LootType::Bottle, LootType::Bottle);
  catalogue.disabled = {4};
  Open();
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{1, 2, 4}))
      << "currencies and bonuses mixed, equal sort by id";
  EXPECT_EQ(Take(), std::vector<std::string>{"tab Default"});
  EXPECT_EQ(View().Addon() == nullptr || !View().Addon()->ActiveSelf(), true)
      << "no add-on on the first page";
  auto buyable = [&](std::int32_t id) {
    return View().Items().at(id)->OwnerNode().GetComponentInChildren<platform::Button>()->IsInteractable();
  };
  EXPECT_FALSE(View().Items().at(4)->OwnerNode().GetComponentsInChildren<platform::Button>().empty());
  EXPECT_TRUE(buyable(1));
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(ui, std::string("bank_") + (ui.landscape ? "landscape" : "portrait"));

  // The heroes page is chosen by its tab and shows the add-on, which opens the elite heroes.
  mediator.SetCurrentBankTab(model::VerticalBankTab::Heroes);
  ui.Open(ViewType::GameHUDView);
  Open();
  EXPECT_EQ(Shown(), std::vector<std::int32_t>{9});
  EXPECT_EQ(Take(), std::vector<std::string>{"tab Heroes"});
  ASSERT_NE(View().Addon(), nullptr);
  ASSERT_TRUE(View().Addon()->ActiveInHierarchy());
  View().Addon()->GetComponentInChildren<platform::Button>()->Press();
  EXPECT_EQ(recorded.opened, std::vector<ViewType>{ViewType::EliteHeroes});
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("bank_heroes_") + (ui.landscape ? "landscape" : "portrait"));
}

TEST_P(BankUIMediatorTest, APressIsSentOnByTheLotsKindAndPrice) {
  catalogue.Sell(1, Currency, 1, LootType::Bottle, LootType::Bottle);  // 50 bottles
  catalogue.Sell(9, Heroes, 1, LootType::Hero, LootType::VoidShard, 1);
  catalogue.Sell(8, Currency, 8, LootType::Bottle, LootType::VoidShard)->BankItemType = BankItemType::VIP;
  auto warp = catalogue.Sell(5, Bonuses, 5, LootType::Bottle, LootType::Bottle);
  warp->BankItemType = BankItemType::TimeWarp;
  warp->Seconds = 3600;
  catalogue.Sell(3, Bonuses, 3, LootType::Bottle, LootType::Bottle)->BankItemType = BankItemType::AdsOff;
  Open();
  Take();

  purse.held[-1] = 50;  // exactly the price
  mediator.OnBuyButtonClicked(1);
  purse.held[-1] = 49;
  mediator.OnBuyButtonClicked(1);
  ASSERT_TRUE(shortfallContinuation);
  shortfallContinuation();
  mediator.OnBuyButtonClicked(9);
  mediator.OnBuyButtonClicked(8);
  EXPECT_NO_THROW(mediator.OnBuyButtonClicked(3)) << "a kind the bank cannot sell buys nothing";
  EXPECT_NO_THROW(mediator.OnBuyButtonClicked(77)) << "an unknown lot";
  EXPECT_EQ(Take(), (std::vector<std::string>{"buy 1", "short 50", "buy 1", "voids 9"}));
  ASSERT_EQ(confirmation.items.size(), 1U);
  EXPECT_EQ(confirmation.items.front()->Entry()->Id, 8) << "a VIP lot for void shards is never a hero";
  EXPECT_EQ(recorded.popups, std::vector<ViewType>{ViewType::PurchaseConfirmation});

  // The time warp is confirmed in place first, and cannot be bought without damage per second.
  ui::BankConfirmationUIPopup& popup = *View().ConfirmationPopup();
  mediator.OnBuyButtonClicked(5);
  EXPECT_TRUE(popup.IsShown());
  EXPECT_FALSE(popup.BuyEnabled());
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel popup", "confirming 5"}));
  EXPECT_TRUE(mediator.ExitSubview());
  EXPECT_FALSE(popup.IsShown());
  EXPECT_FALSE(mediator.ExitSubview());
  damage.dps = Quad(1);
  mediator.OnBuyButtonClicked(5);
  ASSERT_TRUE(popup.BuyEnabled());
  popup.OnOkClick();
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel popup gone", "panel popup", "confirming 5", "buy 5",
                                              "panel popup gone"}));
}

TEST_P(BankUIMediatorTest, ChangesWithinOneFrameRebuildTheListOnceOnTheNext) {
  catalogue.Sell(1, Currency, 1, LootType::Bottle, LootType::Bottle);
  Open();
  const int opened = catalogue.listed;
  currency.Notify<model::CurrencyEvents::MagicBottlesChanged>();
  currency.Notify<model::CurrencyEvents::SoulsChanged>(true);
  clicker.Notify<model::ClickerEvents::NewLevelReached>(5);
  bank.Notify<BankEvents::ItemPurchased>(nullptr);
  gameplay.Notify<model::GameplayEvents::StatChanged>(
      model::StatChangedEventArgs{config::StatType::DPS, Quad(1), config::Element::Neutral});
  EXPECT_EQ(catalogue.listed, opened);
  catalogue.Sell(2, Currency, 2, LootType::Bottle, LootType::Bottle);
  ui.Frames(3);
  EXPECT_EQ(catalogue.listed, opened + 1);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{1, 2}));

  gameplay.Notify<model::GameplayEvents::StatChanged>(
      model::StatChangedEventArgs{config::StatType::DPS, Quad(2), config::Element::Neutral});
  ui.Frames(3);
  EXPECT_EQ(catalogue.listed, opened + 1) << "only the gold multiplier counts";
  gameplay.Notify<model::GameplayEvents::StatChanged>(
      model::StatChangedEventArgs{config::StatType::GoldMultiplier, Quad(2), config::Element::Neutral});
  ui.Frames(3);
  EXPECT_EQ(catalogue.listed, opened + 2);
}

TEST_P(BankUIMediatorTest, InfoShowsAHerosCardOrAPacksContentsAndNothingForACurrency) {
  catalogue.Sell(1, Currency, 1, LootType::Gold, LootType::Bottle);
  const std::int32_t heroLoot = world.heroes.GetHeroEntry(30)->HeroLootID;
  auto hero = catalogue.Sell(9, Heroes, 1, LootType::Hero, LootType::VoidShard, 1);
  hero->LootFromPack = {std::make_shared<config::LootBaseData>(heroLoot, LootType::Hero, 0, false, false)};
  hero->Formats = config::PackFormats({{config::LootFormat(false, heroLoot, 1, 0), 1}}, false);
  auto chest = catalogue.Sell(6, Bonuses, 6, LootType::Chest, LootType::Bottle, 1);
  chest->IsChest = true;
  Open();
  Take();
  mediator.OnInfoButtonClicked(1);
  mediator.OnInfoButtonClicked(9);
  mediator.OnInfoButtonClicked(6);
  EXPECT_EQ(Take(), (std::vector<std::string>{"viewed 9", "viewed 6", "pack bankInfo_6"}));
  EXPECT_EQ(heroPopups.shown, (std::vector<std::pair<std::int32_t, bool>>{{30, false}}));
}

TEST_P(BankUIMediatorTest, EachTabKeepsItsScrollPositionForTheRunAndAScrollReachesALot) {
  for (std::int32_t id = 1; id <= 14; ++id)
    catalogue.Sell(id, Currency, id, LootType::Bottle, LootType::Bottle);
  Open();
  auto* scroll = View().OwnerNode().GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  mediator.ScrollToItem(10, 0);
  mediator.ScrollToItem(999, 0);  // never shown: nothing
  ui.Frames(3);
  const float reached = scroll->VerticalNormalizedPosition();
  EXPECT_LT(reached, 0.9F);
  auto& cellRect = platform::RectTransform::Of(View().Items().at(10)->OwnerNode());
  EXPECT_TRUE(scroll->Viewport().WorldBounds().Contains(cellRect.WorldBounds().Center()))
      << "the lot is in view";

  ui.Open(ViewType::GameHUDView);
  Open();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), reached, 0.01F) << "reopened where it was left";
  EXPECT_NEAR(BankUIMediator::ScrollPositionsPerTab().at(model::VerticalBankTab::Heroes), 1.0F, 1e-6F);
}

INSTANTIATE_TEST_SUITE_P(Orientations, BankUIMediatorTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::bank
