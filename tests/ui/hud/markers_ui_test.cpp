/*
 * Checks when the HUD's badges show, hide and change their sprite, on a tall and on a wide layout.
 * A templated fixture builds the host, the markers view and the mediator, and wires the mediator
 * to a hero world, to notifiers and to one object that answers for the quiet features. A test
 * changes the shards, the game mode or the open screen, has the mediator react through an event or
 * a direct update, and reads the badges back from the view. The mediator is removed before
 * anything it points to is destroyed.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>

#include "../../core/support/hero_world.h"
#include "../../model/mail/fixed_mailbox.h"
#include "engine/orientation/orientation.h"
#include "framework/events/notifier.h"
#include "gui/sprites/image_bind.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/profiles/progress_profile.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_state.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "ui/hud/markers/markers_ui_mediator.h"
#include "ui/support/ritual_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using model::ViewType;

// Nothing of the world map, the achievements or the mail calls for the player.
class Quiet final : public model::IAchievementsController,
                    public model::testing::FixedMailbox,
                    public model::ICavesController,
                    public model::IWorldMapState,
                    public model::IWorldMapConfig,
                    public model::IHeroAbilityWatch {
 public:
  // The answers are the empty ones of their kind: false, zero, null or an empty collection. A
  // badge seen in these tests therefore comes from the heroes and not from here.
  bool AnyRecentAchievements() const override { return false; }
  std::vector<model::AchievementInfo> GetAchievementInfos() const override { return {}; }
  float GetOverallProgress() const override { return 0; }
  void RequestUpdate(bool) override {}
  void WatchPendingAchievements() override {}
  std::vector<model::AchievementStat> TryUncompleted() const override { return {}; }
  std::vector<model::AchievementData> GetUncompleted(const model::AchievementStat&) const override {
    return {};
  }
  // The two index operators differ only in their argument: a numeric ID finds no state and gives
  // null, while an event type gives a default cave state by value.
  const model::WorldMapEventState* operator[](std::int32_t) const override { return nullptr; }
  model::CurrencyCaveState operator[](config::WorldMapEventType) const override { return {}; }
  bool StartEvent(std::int32_t) override { return false; }
  void UpdateEvent(std::int32_t, std::optional<std::int32_t>, std::optional<std::int32_t>,
                   std::optional<std::int32_t>) override {}
  bool IsEventFinished(std::int32_t, std::int32_t) const override { return false; }
  // The getters that return references need something that outlives the call, so the empty
  // collections are members of this object.
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return rewarded; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return states; }
  bool ResetEvent(std::int32_t) override { return false; }
  void FinishEvent(std::int32_t) override {}
  model::CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType) override { return {}; }
  bool IsCaveFinished(std::int32_t) const override { return false; }
  bool TryToSpawnNextCave(config::WorldMapEventType) override { return false; }
  void Initialize() override {}
  model::WorldMapEventData* Get(std::int32_t) override { return nullptr; }
  const model::WorldMapEventData* Search(std::int32_t, bool, std::int32_t, std::int32_t) const override {
    return nullptr;
  }
  bool IsMarkerWatched(std::int32_t) const override { return false; }
  void SetMarkerWatched(std::int32_t) override {}
  const std::map<std::int32_t, model::WorldMapEventData>& Records() const override { return records; }
  const std::vector<std::shared_ptr<const model::IWorldMapEventEntry>>& Events() const override {
    return events;
  }
  const model::IWorldMapEventEntry* GetEventEntry(std::int32_t) const override { return nullptr; }
  std::vector<const model::IWorldMapEventEntry*> GetLinkedEntries(
      const model::IWorldMapEventEntry&) const override {
    return {};
  }
  // The caller gets a writable map, so whatever it stores stays in `watched` for the rest of the
  // test.
  std::map<std::int32_t, generic::Quad>& HeroAbilityWatchedGold() override { return watched; }

  std::map<std::int32_t, std::int32_t> rewarded;
  std::map<std::int32_t, model::WorldMapEventState> states;
  std::map<std::int32_t, model::WorldMapEventData> records;
  std::vector<std::shared_ptr<const model::IWorldMapEventEntry>> events;
  std::map<std::int32_t, generic::Quad> watched;
};

// The badges of the tall layout, or of the wide one, over the shipped heroes, with every other feature
// quiet.
template <bool Wide>
class MarkersOnScreen : public ::testing::Test {
 protected:
  // The host's size settles the orientation set below, so the screen and the layout cannot
  // disagree. The template argument then picks the matching view.
  MarkersOnScreen() : host(Wide ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    InstallUiComponents();
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    library->AddSource(
        "test/markers_canvas",
        Wide ? R"(<Canvas anchor="stretch"><Use template="views/markers_view"/></Canvas>)"
             : R"(<Canvas anchor="stretch"><Use template="views/markers_view_portrait"/></Canvas>)");
    host.GetWorld().CreateScene("UI");
    view = library->Instantiate("test/markers_canvas", nullptr).GetComponentInChildren<MarkersUIView>();
    m.HeroesNotifier = &world.heroesEvents;
    m.AchievementNotifier = &achievements;
    m.CurrencyNotifier = &world.currency;
    m.ClickerNotifier = &clicker;
    m.BankNotifier = &bank;
    m.PVPNotifier = &pvp;
    m.UINotifier = &world.uiEvents;
    m.MailNotifier = &mail;
    m.WorldMapState = &quiet;
    m.AchievementsController = &quiet;
    m.GameplayController = &world.gameplay;
    m.MailController = &quiet;
    m.RoutineExecutor = &world.runner;
    m.HeroLevelController = &world.levels;
    m.LootHelper = &world.lootHelper;
    m.HeroesHelper = &world.helper;
    m.CavesController = &quiet;
    m.DateTimeProvider = &world.serverTime;
    m.HeroesProfile = &world.profile;
    m.ProgressProfile = &progress;
    m.HeroesConfig = &world.heroes;
    m.WorldMapConfig = &quiet;
    m.HeroesUIMediator = &quiet;
    m.ScreenManager = &screens;
    // The left panel is made visible, and every dependency is set, before Initialize, which may
    // already use them.
    screens.leftPanel = model::LeftPanelState::Visible;
    // std::any remembers the exact static type it was given. The cast makes that type BaseView*;
    // without it the any would hold a MarkersUIView*, and asking it for a BaseView* would fail.
    m.Initialize({std::any(static_cast<BaseView*>(view))});
  }
  // The destructor's body runs before any member is destroyed, so the mediator lets go while its
  // notifiers and the view still exist.
  ~MarkersOnScreen() override { m.Remove(); }

  // A hero the player does not own and can summon from shards.
  const config::HeroConfigEntry* Summonable() const {
    // Takes the first match in the configuration's order, or null, which the tests assert against.
    // A total of at least one shard keeps "one short" from going below zero. The heroes'
    // configuration keeps ownership of the entry.
    for (const auto& hero : world.heroes.GetAllHeroes())
      if (hero->TotalShardsCount >= 1 && hero->Type != config::HeroType::NPC && hero->ID != 19 &&
          hero->ID != 35 && !world.profile.IsHeroPresent(hero->ID))
        return hero.get();
    return nullptr;
  }
  void ShowOn(ViewType current) {
    // Setting the current screen is a plain assignment that tells nobody, so the mediator is asked
    // to look again.
    screens.current = current;
    m.UpdateMarkersState();
  }
  // A badge that the layout lacks reads as an empty name, so a comparison fails cleanly instead of
  // following a null pointer.
  static std::string Sprite(gui::ImageBind* badge) { return badge != nullptr ? badge->SpriteName() : ""; }

  core::testing::HeroWorld world;
  framework::Notifier<model::IAchievementEvent> achievements;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IPVPEvent> pvp;
  model::ProgressProfile progress;
  Quiet quiet;
  RecordingScreens screens;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  MarkersUIView* view = nullptr;
  framework::Notifier<model::IMailEvent> mail;
  MarkersUIMediator m;
};

using MarkersOnScreenTest = MarkersOnScreen<false>;
using MarkersOnWideScreenTest = MarkersOnScreen<true>;

TEST_F(MarkersOnScreenTest, AHeroReadyFromShardsBadgesTheHeroesButtonAndTabInPurpleButNotOnItsOwnScreen) {
  ASSERT_NE(view, nullptr);
  world.gameplay.mode = model::GameMode::Clicker;
  ShowOn(ViewType::GameHUDView);
  EXPECT_FALSE(view->LeftPanelMarkerEnabled()) << "nothing to call for yet";
  const config::HeroConfigEntry* hero = Summonable();
  ASSERT_NE(hero, nullptr);
  // The count is set first and the event sent after it, so the mediator finds the new count when
  // it reacts. A hero that needs 10 shards would be tried at 9, without a badge, and then at 10.
  world.items.Set(hero->ShardLootID, generic::Quad(hero->TotalShardsCount - 1));
  world.heroesEvents.Notify<model::HeroesEvents::HeroShardsChanged>(hero->ID);
  EXPECT_FALSE(view->LeftPanelMarkerEnabled()) << "one shard short";
  world.items.Set(hero->ShardLootID, generic::Quad(hero->TotalShardsCount));
  world.heroesEvents.Notify<model::HeroesEvents::HeroShardsChanged>(hero->ID);
  EXPECT_TRUE(m.HeroReadyFlag());
  EXPECT_TRUE(view->LeftPanelMarkerEnabled());
  EXPECT_EQ(Sprite(view->_leftPanelMarker.Get()), MarkersUIMediator::PurpleMarkerName);
  EXPECT_FALSE(view->HeroToggleMarkerEnabled()) << "the tab is not on the screen under the HUD";
  // Beside the heroes, on the artifacts, the tab calls; on the heroes screen itself it does not.
  ShowOn(ViewType::ArtifactsView);
  EXPECT_TRUE(view->HeroToggleMarkerEnabled());
  EXPECT_EQ(Sprite(view->_heroPanelMarker.Get()), MarkersUIMediator::PurpleMarkerName);
  EXPECT_FALSE(view->LeftPanelMarkerEnabled()) << "the bar is covered";
  ShowOn(ViewType::HeroesView);
  // The hero is still ready here; only the open screen has changed, and that alone takes the badge
  // off the tab.
  EXPECT_FALSE(view->HeroToggleMarkerEnabled());
  // Outside the clicker the bar's badge goes.
  world.gameplay.mode = model::GameMode::PVP;
  ShowOn(ViewType::GameHUDView);
  EXPECT_FALSE(view->LeftPanelMarkerEnabled());
}

// In the wide layout the heroes tab calls while the heroes screen is not the one open beside it, and
// only while the panel frame that carries the tab is on the screen.
TEST_F(MarkersOnWideScreenTest, TheHeroesTabBadgeShowsOnlyWithItsTabOnTheScreen) {
  ASSERT_NE(view, nullptr);
  world.gameplay.mode = model::GameMode::Clicker;
  const config::HeroConfigEntry* hero = Summonable();
  ASSERT_NE(hero, nullptr);
  // This time the full count is set at once, as the threshold is the tall layout's test. What
  // varies here is the screen marked as active.
  world.items.Set(hero->ShardLootID, generic::Quad(hero->TotalShardsCount));
  screens.active = ViewType::LeftView;  // the frame and its tabs, with another of its screens open
  world.heroesEvents.Notify<model::HeroesEvents::HeroShardsChanged>(hero->ID);
  EXPECT_TRUE(view->HeroToggleMarkerEnabled());
  screens.active = std::nullopt;  // a screen that hid the frame: the abilities panel, say
  // The shards stay enough through all three steps. A changed screen sends no event in this test,
  // so the update is asked for directly.
  m.UpdateMarkersState();
  EXPECT_FALSE(view->HeroToggleMarkerEnabled()) << "no tab to sit on";
  screens.active = ViewType::HeroesView;
  m.UpdateMarkersState();
  EXPECT_FALSE(view->HeroToggleMarkerEnabled()) << "the heroes screen is open";
}

TEST_F(MarkersOnScreenTest, BadgesThatTheLayoutLeavesOutReadAsHiddenAndIgnoreWrites) {
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->_mapMarker.Get(), nullptr);
  // The tall layout has no map badge, so the write has nowhere to go. The getter answers for what
  // is on the screen and stays false instead of echoing the value just written.
  view->SetMapMarkerEnabled(true);
  view->SetMailMarkerEnabled(true);
  EXPECT_FALSE(view->MapMarkerEnabled());
  EXPECT_FALSE(view->MailMarkerEnabled());
  EXPECT_EQ(m.MapMarkerExampleLevel(), -1) << "no world-map activity is open";
}

}  // namespace
}  // namespace orvik::ui::testing
