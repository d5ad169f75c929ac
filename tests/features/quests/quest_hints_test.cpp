/*
 * Checks which screens, banks and map places QuestsUIHelper leads the player to when a quest's
 * hint is pressed, and when a hint is offered at all. The helper runs against hand-written fakes
 * whose interesting calls append a line to the shared gLog, so comparing the whole log also checks
 * the order of calls. SetUp empties the log, puts the layout in portrait and wires the fakes in. A
 * test then fills the catalogue, caves or events, calls ProcessHint or IsHintVisible, and reads
 * the log or the tab the bank was left on.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/levels/level_entries.h"
#include "config/quests/quest_entries.h"
#include "engine/orientation/orientation.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/screens/bank_ui_mediator.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/quests/quests_ui_helper.h"
#include "features/tutorial/tutorial_fakes.h"
#include "generic/enums/enums.h"
#include "model/heroes/hero_recycle.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_event_entry.h"
#include "model/world_map/world_map_ui.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {
namespace {

using config::BankItemType;
using config::LootType;
using config::QuestType;
using config::WorldMapEventType;
using model::ViewType;

// What the hints did, in order.
std::vector<std::string> gLog;

// Only opening a panel and clearing the history leave a trace here. The other overrides answer
// with neutral values or do nothing, so a call to HideView, for example, would not show in the
// log.
struct Screens final : ui::IScreenManager {
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return model::LeftPanelState::Hidden; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  ViewType CurrentView() const override { return ViewType::Undefined; }
  ViewType PrevView() const override { return ViewType::Undefined; }
  ViewType LastClosedView() const override { return ViewType::Undefined; }
  const std::string& LastClosedViewParam() const override { return none; }
  // The bare co_return turns the empty body into a coroutine, which is how it can return Steps
  // without building one.
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  // The string parameter and both flags are dropped, so the tests fix which view is opened but not
  // with what arguments.
  void OpenPanelByView(ViewType type, std::string, bool, bool) override {
    gLog.push_back("open " + std::string(generic::EnumName(type)));
  }
  void RemoveFromHistory(ViewType) override {}
  void ClearHistory(ViewType) override { gLog.emplace_back("history cleared"); }
  model::ViewPosition GetViewPosition(ViewType) const override { return {}; }
  ui::BaseView* GetView(ViewType) override { return nullptr; }
  bool ViewActive(ViewType) const override { return false; }
  bool ViewInitialized(ViewType) const override { return false; }
  void HideView(ViewType, bool) override {}
  void OpenPreviousView() override {}
  void ShowPopup(ViewType) override {}
  void HideActiveViews() override {}
  void InitView(ViewType) override {}
  // Backs the reference returned by LastClosedViewParam, so it has to live as long as the fake
  // does.
  std::string none;
};

// The tab is real state and is not logged. Scrolling leaves it alone, so a test reading it sees
// just what was passed to SetCurrentBankTab.
struct Bank final : bank::IBankUIMediator {
  void ScrollToItem(std::int32_t itemID, float) override {
    gLog.push_back("bank at " + std::to_string(itemID));
  }
  void ScrollToBottles() override {}
  model::VerticalBankTab CurrentBankTab() const override { return tab; }
  void SetCurrentBankTab(model::VerticalBankTab value) override { tab = value; }
  bool ExitSubview() override { return false; }
  // Starting at Undefined lets a test tell a tab that was not set from one set to Default.
  model::VerticalBankTab tab = model::VerticalBankTab::Undefined;
};

// The different log text tells the wide bank from the tall one. Setting a tab here is neither
// stored nor logged.
struct WideBank final : bank::ILandscapeBankMediator {
  void ScrollToItem(std::int32_t id) override { gLog.push_back("wide bank at " + std::to_string(id)); }
  model::BankTab CurrentTab() const override { return model::BankTab::Currency; }
  void SetCurrentTab(model::BankTab) override {}
  void ExitView() override {}
};

struct Altars final : model::IHeroRecycleHelper {
  std::vector<model::HeroRecycleUIItemData> CalculateData() override { return {}; }
  // Hands out whatever the test put in best and ignores the flag. Null, the starting value, stands
  // for no altar found.
  std::shared_ptr<const config::LevelAltarEntry> FindBestAltar(bool) override { return best; }
  void ShowRecyclePopup(std::int32_t recycleLevel, std::int32_t altarMapLevel) override {
    gLog.push_back("altar " + std::to_string(recycleLevel) + " at " + std::to_string(altarMapLevel));
  }
  std::shared_ptr<const config::LevelAltarEntry> GetAltarByIndex(std::int32_t) override { return nullptr; }
  // Kept non-const so that a test can fill in the levels. It converts to a pointer to const when
  // returned.
  std::shared_ptr<config::LevelAltarEntry> best;
};

struct Caves final : config::ICavesConfig {
  std::vector<std::shared_ptr<const config::CaveEntry>> GetAllEntries() const override { return {}; }
  // An unknown id gives null, which is the case the cave test tries with id 99.
  std::shared_ptr<const config::CaveEntry> GetEntry(int32_t id) const override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second;
  }
  // Both searches by type come back empty, and so does GetAllEntries, so the tests reach a cave
  // through its id in GetEntry.
  std::shared_ptr<const config::CaveEntry> FindEntry(WorldMapEventType, int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::CaveEntry> FindNearestEntry(WorldMapEventType, int32_t) const override {
    return nullptr;
  }
  // Adding the same id twice replaces the earlier cave.
  void Add(std::int32_t id, WorldMapEventType type) {
    auto cave = std::make_shared<config::CaveEntry>();
    cave->ID = id;
    cave->Type = type;
    entries[id] = cave;
  }
  std::map<std::int32_t, std::shared_ptr<const config::CaveEntry>> entries;
};

// Lookup by event id finds nothing here, so an event can be found only by walking Events() and
// comparing its fields.
struct MapEvents final : model::IWorldMapConfig {
  const std::vector<std::shared_ptr<const model::IWorldMapEventEntry>>& Events() const override {
    return events;
  }
  const model::IWorldMapEventEntry* GetEventEntry(std::int32_t) const override { return nullptr; }
  // Treats an event as linked to itself alone. The pointer is the caller's own entry, not a copy.
  std::vector<const model::IWorldMapEventEntry*> GetLinkedEntries(
      const model::IWorldMapEventEntry& current) const override {
    return {&current};
  }
  // The event's id and the cave's id are separate numbers. The tests use pairs such as 107 and 7
  // so that the log shows which of the two was passed on. The type is fixed to WithEvents.
  void Add(std::int32_t id, std::int32_t caveId, std::int32_t levelPack) {
    model::WorldMapEventFields fields;
    fields.ID = id;
    fields.ConfigID = caveId;
    fields.Type = WorldMapEventType::WithEvents;
    fields.LevelPack = levelPack;
    events.push_back(std::make_shared<model::WorldMapEventEntry>(fields));
  }
  std::vector<std::shared_ptr<const model::IWorldMapEventEntry>> events;
};

struct Map final : model::IWorldMapUIMediator {
  float NormalizedPanelPosition() const override { return 0; }
  bool MapScrollEnabled() const override { return true; }
  void SetMapScrollEnabled(bool) override {}
  bool LevelPacksScrollEnabled() const override { return true; }
  void SetLevelPacksScrollEnabled(bool) override {}
  void SetLevelOnScroller(std::int32_t) override {}
  void ScrollToPosition(float) override {}
  void ScrollToEvent(WorldMapEventType type, std::int32_t eventId) override {
    gLog.push_back("map to " + std::string(generic::EnumName(type)) + " " + std::to_string(eventId));
  }
  void SwitchToOtherEvent(int) override {}
  void SetInitialLevelPack(std::int32_t) override {}
  void ForceCurrencyCaveReenter(std::shared_ptr<const model::IWorldMapEventEntry>) override {}
  void ShowDailyBossPopup() override {}
  void ShowLevelPacksPopup() override { gLog.emplace_back("level packs"); }
  bool IsShown() const override { return shown; }
  // Decides whether a map hint first has to open the map view or can scroll straight away.
  bool shown = false;
};

// The helper keeps pointers to the fakes. It is declared last and so destroyed first, before
// anything it points to.
class QuestHints : public ::testing::Test {
 protected:
  void SetUp() override {
    // The orientation and gLog both outlive a single test, so they are reset here before the
    // helper is used.
    engine::OR::Setup(720, 1280, "");
    gLog.clear();
    helper.ScreenManager = &screens;
    helper.BankHelper = &catalogue;
    helper.BankUIMediator = &bank;
    helper.LandscapeBankMediator = &wide;
    helper.HeroRecycleHelper = &altars;
    helper.ProgressProfile = &progress;
    helper.CavesConfig = &caves;
    helper.WorldMapConfig = &events;
    helper.WorldMapUIMediator = &map;
  }
  // The defaults describe a quest without a parameter and with no level to reach. For CompleteCave
  // the parameter is the cave's id.
  static config::QuestConfigEntry Quest(QuestType type, std::int32_t param = 0, std::int32_t minLevel = 0) {
    config::QuestConfigEntry quest;
    quest.Type = type;
    quest.IntParam1 = param;
    quest.MinLevel = minLevel;
    return quest;
  }
  std::shared_ptr<config::BankEntry> Sell(std::int32_t id, BankItemType type, LootType price,
                                          int questMark = 0) {
    // The kind and the mark are written onto the entry the catalogue returned, as they are not
    // among the arguments passed to its Sell.
    auto entry = catalogue.Sell(id, 1, id, LootType::Gold, price);
    entry->BankItemType = type;
    entry->QuestMark = questMark;
    return entry;
  }

  Screens screens;
  bank::testing::Catalogue catalogue;
  Bank bank;
  WideBank wide;
  Altars altars;
  tutorial::testing::MaxLevel progress;
  Caves caves;
  MapEvents events;
  Map map;
  QuestsUIHelper helper;
};

TEST_F(QuestHints, ABankHintOpensTheBankAtTheFirstLotOfItsKindAndCurrency) {
  Sell(1, BankItemType::Packs, LootType::GreenShard);
  Sell(2, BankItemType::TimeWarp, LootType::Bottle);
  Sell(3, BankItemType::Packs, LootType::Bottle);
  Sell(4, BankItemType::Packs, LootType::Bottle, 1);
  Sell(5, BankItemType::CooldownsReset, LootType::GreenShard);

  // Lot 1 has the wrong currency and lot 2 the wrong kind. Lots 3 and 4 both fit, and the quest
  // mark on 4 puts it ahead of the earlier 3.
  helper.ProcessHint(Quest(QuestType::PurchasePackForBottles));
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared", "open BankView", "bank at 4"}))
      << "the marked bottle pack, not the first one";
  EXPECT_EQ(bank.tab, model::VerticalBankTab::Heroes);

  gLog.clear();
  helper.ProcessHint(Quest(QuestType::PurchasePackForShards));
  EXPECT_EQ(gLog.back(), "bank at 1") << "without a marked pack the first fitting one";

  gLog.clear();
  // Lot 5 is the only lot of this kind. It is priced in shards, and the hint sets no currency of
  // its own.
  helper.ProcessHint(Quest(QuestType::ResetClickerSkills));
  EXPECT_EQ(gLog.back(), "bank at 5") << "any currency";
  EXPECT_EQ(bank.tab, model::VerticalBankTab::Default);

  gLog.clear();
  // The history is cleared before the search result matters, so that entry appears even when no
  // lot is found.
  helper.ProcessHint(Quest(QuestType::PerformLightRitual));
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared"})) << "no such lot: nothing opens";
}

TEST_F(QuestHints, TheWideLayoutOpensTheWideBankAtTheLot) {
  Sell(2, BankItemType::TimeWarp, LootType::Bottle);
  engine::OR::Setup(1280, 720, "");
  helper.ProcessHint(Quest(QuestType::PerformTimeWarp));
  // Portrait comes back before the checks, since the orientation is not part of the fixture and
  // would carry over.
  engine::OR::Setup(720, 1280, "");
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared", "open LandscapeBankView", "wide bank at 2"}));
  EXPECT_EQ(bank.tab, model::VerticalBankTab::Undefined) << "the tall bank's tab is left alone";
}

TEST_F(QuestHints, TheAltarHintShowsTheBestAltarReachedOrNothing) {
  // The altar hint is offered even while no altar is found. Pressing it then only clears the
  // history.
  EXPECT_TRUE(helper.IsHintVisible(Quest(QuestType::UseAltar)));
  helper.ProcessHint(Quest(QuestType::UseAltar));
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared"}));
  altars.best = std::make_shared<config::LevelAltarEntry>();
  altars.best->RecycleLevel = 3;
  altars.best->Level = 120;
  helper.ProcessHint(Quest(QuestType::UseAltar));
  // The log was not emptied between the two hints, so only its last entry is compared.
  EXPECT_EQ(gLog.back(), "altar 3 at 120");
}

TEST_F(QuestHints, ACaveHintBelowItsLevelLeadsOnlyToALevelPack) {
  caves.Add(7, WorldMapEventType::WithEvents);
  caves.Add(8, WorldMapEventType::WithEvents);
  caves.Add(9, WorldMapEventType::Gold);
  events.Add(107, 7, 2);
  events.Add(108, 8, 0);
  // Level 10 lies below the 50 asked for in the first three checks and exactly meets the 10 asked
  // for in the fourth.
  progress.level = 10;

  // Below the level, cave 7 still has a hint because its event 107 is in level pack 2. Event 108
  // has pack 0 and cave 9 has no event, so both stay hidden. With a minimum of 10 cave 9 is shown,
  // so reaching the level exactly is enough.
  EXPECT_TRUE(helper.IsHintVisible(Quest(QuestType::CompleteCave, 7, 50)));
  EXPECT_FALSE(helper.IsHintVisible(Quest(QuestType::CompleteCave, 8, 50)));
  EXPECT_FALSE(helper.IsHintVisible(Quest(QuestType::CompleteCave, 9, 50)));
  EXPECT_TRUE(helper.IsHintVisible(Quest(QuestType::CompleteCave, 9, 10)));
  EXPECT_FALSE(helper.IsHintVisible(Quest(QuestType::KillMonsters)));

  // No minimum level is given from here on, yet cave 7 still leads to the level packs because its
  // event belongs to one.
  helper.ProcessHint(Quest(QuestType::CompleteCave, 7));
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared", "level packs"}));
  gLog.clear();
  // With pack 0 the map is opened first and then scrolled. The number logged is the event's id
  // 108, not the cave's id 8.
  helper.ProcessHint(Quest(QuestType::CompleteCave, 8));
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"history cleared", "open WorldMapUIView", "map to WithEvents 108"}));
  gLog.clear();
  // With the map already on screen no view is opened. Cave 9 has no event, so the scroll goes to
  // its type with event id 0.
  map.shown = true;
  helper.ProcessHint(Quest(QuestType::CompleteCave, 9));
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared", "map to Gold 0"}));
  gLog.clear();
  helper.ProcessHint(Quest(QuestType::CompleteCave, 99));
  EXPECT_EQ(gLog, (std::vector<std::string>{"history cleared"}));
}

}  // namespace
}  // namespace orvik::features::quests
