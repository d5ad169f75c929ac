// The royal hunt screen against the realm's entities and their requests: the map of the shown realm's
// lairs, a lair's panel with the bosses' button for its clan's summoners, the lair's bosses after a
// fresh read, a summon sent through the entities' queue, and the command that opens the screen at once
// on fresh lairs or after asking for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../battler/support/battler_world.h"
#include "../battler/support/selector_world.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/realms/realms_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/lair_siege_config.h"
#include "features/battler/install.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/install.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/realm_entities_controller.h"
#include "features/realms/requests/realm_requests.h"
#include "features/sieges/commands/show_royal_hunt_command.h"
#include "features/sieges/install.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_modifiers.h"
#include "model/events/global_events.h"
#include "model/events/missions_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "ui/popups/info_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::sieges {
namespace {

using generic::Json;
using model::MissionId;

// The player's clan. The fixture's profile and the lair of HoldLairs() both carry this id, and
// that match is what makes the lair the player's own.
constexpr const char* kOwnClan = "c1a7b6e4-0000-4000-8000-000000000001";
constexpr const char* kWildClan = "c1a7b6e4-0000-4000-8000-000000000002";
// The map orders the lairs by id, and 0a sorts before 0b. The tests rely on this when they use
// index 0 for the clan's own lair and index 1 for the other one.
constexpr const char* kOurLair = "0a000000-0000-4000-8000-000000000001";
constexpr const char* kWildLair = "0b000000-0000-4000-8000-000000000002";

// Science with nothing in it but the hunt unlocked, so that the clan's progress does not close the
// screen to the player.
class HuntScience final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return false; }
  bool IsHuntEnabled() const override { return true; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }
};

// Gives the same name key for whatever realm id is asked, so a lair in another realm also finds a
// name to show.
class OneRealm final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t) const override {
    config::RealmConfig realm;
    realm.NameKey = "REALM_1";
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// The unique loot of the lairs' feeding: bottles and void shards.
class FeedingLoot final : public config::ILootConfig {
 public:
  // Makes an entry on the spot for whatever id is asked and never gives null, unlike the lookups
  // further down.
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t id) const override {
    return std::make_shared<config::LootBaseData>(id, config::LootType::Trash, id, false, false);
  }
  // The ids that the tests count by: 10 for bottles and 37 for void shards, which are the keys of
  // loot.held and the currency sent when a lair is fed. Other types get -1.
  std::int32_t operator[](config::LootType type) const override {
    return type == config::LootType::Bottle ? 10 : type == config::LootType::VoidShard ? 37 : -1;
  }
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
  // Stays empty. It is a member because the two lists of summon items are returned by reference
  // and need something that outlives the call.
  std::vector<std::int32_t> none;
};

// A lair as the server sends it; its holders see its experience and boss.
Json Lair(const char* id, const char* owner, std::int32_t configId, std::int32_t realm, bool holder) {
  // The parts that are the same for each lair are parsed from text: level 1, no portal, one
  // defending party and no attackers. The ids of the config and the realm are set afterwards as
  // numbers.
  Json lair = generic::ParseJson(
      std::string(R"({"id":")") + id + R"(","type":"RoyalHunt::Lair","owner":{"id":")" + owner +
      R"(","name":"Clan","prefix":"TAG"},"powers":{"attackers":{"power":0,"total":0},)"
      R"("defenders":{"power":50,"total":1}},"level":1,"has_portal":false})");
  lair.Set("config_id", configId);
  lair.Set("realm_id", realm);
  // The comma joins both calls under the one condition, so a lair seen from outside gets neither
  // field. The boss is named without a siege, which means it has not been summoned yet.
  if (holder) lair.Set("exp", 0), lair.Set("current_boss", generic::ParseJson(R"({"config_id":1})"));
  return lair;
}

// Joins the hunt's real mediators to the real entities controller and its requests, and fakes what
// lies beyond: the server, loot, popups, spinner and clock. A click on the view goes through a
// mediator and the entities' queue to the fake request controller, and the test's answer comes
// back the same way. The parameter is the orientation, true for landscape.
class RoyalHuntScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  // The configs come first, then the player, then the entities, and last the screen's mediators,
  // so each step finds what it builds on.
  RoyalHuntScreenTest() : ui(GetParam()), realms(clock) {
    ui::testing::InstallTestComponents();
    // The registry outlives a single test, so the hero components are added only if they are not
    // there yet.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    battler::InstallComponents(platform::ComponentRegistry::Global());
    realms::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.library->AddSource("test/hunt_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"sieges/royal_hunt_view\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/hunt_canvas", nullptr);
    view = root.GetComponentInChildren<RoyalHuntView>(platform::Search::IncludeInactive);
    generic::SetRoutineClock(&time);

    config::testing::FixtureTables hunt;
    // Lair 1 has the bosses 1 and 2, lair 2 has boss 3. Level 2 begins at 100 experience. A
    // feeding costs 50 bottles for 20 experience or 10 void shards for 60, and a portal costs 5
    // shards. The tests check these very numbers, so a change here has to be made there too.
    hunt.Add(config::tables::LairsConfigTable,
             "id;treesid;race;nameid;descrid;iconid;bossesid;rewardsid;isenabled\n"
             "1;7;Goblins;LAIR_1;LAIR_1_D;lair_goblins;1,2;;1\n2;7;Undead;LAIR_2;LAIR_2_D;lair_undead;3;;1\n")
        .Add(config::tables::LairsEconomyConfigTable, "exp;level\n0;1\n100;2\n")
        .Add(config::tables::ConstantsConfigTable,
             "key;value\nlairs_bottle_upgrade;50\nlairs_upgrade_step_bottle;20\nlairs_voids_upgrade;10\n"
             "lairs_upgrade_step_voids;60\nlairs_portal_enabled;1\nlairs_portal_upgrade;5\n"
             "lairs_destroy_enabled;1\n")
        .Add(config::tables::LairsTreesConfigTable, "id;level;heroid\n7;1;900\n")
        .Add(config::tables::LairsRewardsConfigTable, "id;level;loot;ishidden;isenabled\n");
    config::testing::ConfigurePass(huntConfig, hunt);
    config::testing::FixtureTables bosses;
    // Boss 2 comes second in order and asks for a lair of level 2, so a fresh lair of level 1 can
    // summon boss 1 alone.
    bosses.Add(config::tables::LairSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
        .Add(config::tables::LairSiegeBossesConfigTable,
             "id;bossname;sortid;lairlevel;players;heroid;points;ishidden;isenabled\n"
             "1;LAIR_BOSS_1;1;1;5;900;100;0;1\n2;LAIR_BOSS_2;2;2;5;900;300;0;1\n3;LAIR_BOSS_3;1;1;5;900;100;"
             "0;1\n");
    // The lair siege config is given the hunt's config, which has already been through its own
    // pass, before its own pass runs.
    lairConfig.RoyalHuntConfig = &huntConfig;
    config::testing::ConfigurePass(lairConfig, bosses);

    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    model::Player player;
    // The clan is known by its id alone, which is enough to tell the clan's own lair from
    // another's.
    player.Clan =
        model::ClanBaseData::ParseBaseData(generic::ParseJson(std::string(R"({"id":")") + kOwnClan + "\"}"));
    // The rank matters for the tests of summoning and ruining, which are a leader's to do.
    player.Rank = model::ClanRank::Leader;
    // The player reaches the profile through the session's notification. It has to come after the
    // profile's OnInjected(), for before that nothing would take it in.
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    requests.MissionNotifiers = &missions;
    requests.RequestController = &controller;
    requests.RealmsController = &realms;
    requests.DateTimeProvider = &clock;
    requests.UserProfile = &profile;
    // The requests and the entities controller point at each other. Both sides are joined before
    // the controller's OnInjected() is called.
    requests.RealmEntitiesController = &entities;
    entities.MissionNotifiers = &missions;
    entities.GlobalNotifier = &global;
    entities.RoutineExecutor = &ui.routines;
    entities.RequestController = &controller;
    entities.RealmRequests = &requests;
    entities.DateTimeProvider = &clock;
    entities.UserProfile = &profile;
    entities.OnInjected();

    main.MissionNotifier = &missions;
    main.RealmEntitiesController = &entities;
    main.RealmsController = &realms;
    main.UserProfile = &profile;
    main.ScienceController = &science;
    main.RoyalHuntConfig = &huntConfig;
    main.RealmsConfig = &realmsConfig;
    main.BattlerConfig = &world.battlerConfig;
    main.Localization = &world.texts;
    main.DateTimeProvider = &clock;
    main.ScreenManager = &screens;
    main.RoutineExecutor = &ui.routines;
    // The child mediators belong to the main one and are handed out by reference, so they are
    // wired in place here and no copy is made.
    RoyalHuntBossesMediator& boss = main.BossesMediator();
    boss.MissionNotifier = &missions;
    boss.DateTimeProvider = &clock;
    boss.RealmEntitiesController = &entities;
    boss.RoutineExecutor = &ui.routines;
    boss.RequestController = &controller;
    boss.RealmsController = &realms;
    boss.LairSiegeConfig = &lairConfig;
    boss.BattlerConfig = &world.battlerConfig;
    boss.RoyalHuntConfig = &huntConfig;
    boss.Localization = &world.texts;
    boss.HeroFrameRegistry = &world.frames;
    boss.Spinner = &spinner;
    boss.ScreenManager = &screens;
    boss.UserProfile = &profile;
    // The notifier through which refusals are told. The test of a refused join listens on the same
    // one.
    boss.NetworkingNotifier = &networking;
    boss.LairSiegeRequests = &lairSieges;
    lairSieges.NetworkingNotifier = &networking;
    RoyalHuntEconomyMediator& economy = main.EconomyMediator();
    economy.MissionNotifier = &missions;
    economy.DateTimeProvider = &clock;
    economy.RoutineExecutor = &ui.routines;
    economy.RealmEntitiesController = &entities;
    // The purse that the tests fill through loot.held. The parties below use the cards' own loot
    // instead, so the amounts set by a test bear on the economy alone.
    economy.LootHelper = &loot;
    economy.RealmsController = &realms;
    economy.UserProfile = &profile;
    economy.RoyalHuntConfig = &huntConfig;
    economy.LootConfig = &lootConfig;
    economy.Spinner = &spinner;
    economy.Localization = &world.texts;
    economy.RealmRequests = &requests;
    economy.RequestController = &controller;
    economy.PopupManager = &popups;
    LairPartiesMediator& parties = main.PartiesMediator();
    parties.RoutineExecutor = &ui.routines;
    parties.RequestController = &controller;
    parties.LootController = &cards.loot;
    parties.Localization = &world.texts;
    parties.RealmRequests = &requests;
    parties.UserProfile = &profile;
    parties.DateTimeProvider = &clock;
    parties.RealmEntitiesController = &entities;
    parties.PartySelector = &cards.selector;
    parties.BattlerUIFormer = &cards.former;
    parties.Spinner = &spinner;
    parties.LootDescriber = &cards.world.loot;
    parties.RoyalHuntConfig = &huntConfig;
    // A key that is not listed here comes back in square brackets, which a test further down uses
    // to see which text was asked for.
    world.texts.texts = {{"LAIR_1", "Goblin Warren"},
                         {"LAIR_BOSS_1", "Warren Wolves"},
                         {"LAIR_BOSS_2", "Warren King"},
                         {"REALM_1", "Ashlands"},
                         {"ROYAL_HUNT_LAIR_WAR_DESCR", "Lairs of {0}"},
                         {"ROYAL_HUNT_LAIR_INFO_SUMMON_W_LOCK_PREW", "Comes after the boss before it"},
                         {"ROYAL_HUNT_LAIR_INFO_SUMMON_W_LOCK_LVL", "The lair's level is too low"}};
  }
  // The screen goes before the entities it watches, and the global clock pointer is cleared last.
  // The members themselves are destroyed only after this body.
  ~RoyalHuntScreenTest() override {
    main.Remove();
    entities.OnDispose();
    generic::SetRoutineClock(nullptr);
  }

  // Puts both lairs straight into the controller, with no request sent. They are stamped with the
  // current time and so count as freshly read, which lets the economy open without asking the
  // server. The clan's own lair comes with its holder's fields, the other without them.
  void HoldLairs() {
    Json list = Json::MakeArray();
    list.Push(Lair(kOurLair, kOwnClan, 1, profile.RealmId(), true));
    list.Push(Lair(kWildLair, kWildClan, 2, profile.RealmId(), false));
    entities.Restore(config::RealmEntityType::Lair, false,
                     model::RealmEntityDataList::Parse(list, clock.now));
    // A timeline that ends three days ahead, long after the few seconds that the tests let pass.
    entities.RestoreLairTimeline(
        model::CastleShieldData{clock.now + generic::TimeSpan::FromDays(3), std::nullopt});
  }
  // Steps both clocks before each frame, so that routines and server time agree. The small
  // tolerance keeps rounding from adding a frame: 0.2 seconds in steps of 0.05 are four frames.
  void Run(double seconds, double frame = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      time.Advance(frame);
      clock.now = clock.now.AddSeconds(frame);
      ui.Frames(1);
    }
  }
  // Gives the first unfinished request with exactly this address, or null. Answered and failed
  // ones are passed over, so a repeated action finds its own new request.
  net::TaskPtr Pending(const std::string& url) {
    for (const auto& task : controller.sent)
      if (!task->IsDone && task->ShortUrl == url) return task;
    return nullptr;
  }
  // Two frames are enough for the screen to settle on the map, or to close when there are no
  // lairs.
  void Open() {
    main.Initialize({static_cast<ui::BaseView*>(view)});
    Run(0.1);
  }
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }
  // The server's answer about the clan's own lair. With summoned set, the plain boss is replaced
  // by the same boss with a siege of 600 health that ends in eight hours. The siege's id s1 turns
  // up again in the address of the join request.
  std::string LairReply(bool summoned) {
    Json lair = Lair(kOurLair, kOwnClan, 1, profile.RealmId(), true);
    if (summoned)
      lair.Set("current_boss",
               generic::ParseJson(R"({"config_id":1,"siege":{"id":"s1","current_hp":600,"expires_at":")" +
                                  (clock.now + generic::TimeSpan::FromHours(8)).ToString() + R"("}})"));
    Json reply = Json::MakeObject();
    reply.Set("lair", lair);
    return generic::WriteJson(reply);
  }

  // The hero 900 is both the look of the bosses and the creature of the lairs' tree, whose tables
  // name it by this id.
  static constexpr const char* kTreeRow =
      "900;boss_icon;;;hero;0;0;10;50;;;;1000;10;10;10;10;10;0;1;LAIR_BOSS;0;\n";
  ui::testing::EnglishTexts english;
  battler::testing::BattlerWorld world{kTreeRow, ""};
  // The cards the parties' rows are made of.
  battler::testing::SelectorWorld cards{kTreeRow};
  // The clock of world is the one that Run() moves and that the mediators read. It is a reference,
  // so world has to be declared before it.
  testing::FakeServerClock& clock = world.clock;
  ui::testing::UiFixture ui;
  generic::ManualRoutineClock time;
  testing::FakeRealms realms;
  OneRealm realmsConfig;
  HuntScience science;
  config::RoyalHuntConfig huntConfig;
  config::LairSiegeConfig lairConfig;
  FeedingLoot lootConfig;
  loot::testing::HeldLoot loot;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IMissionEvent> missions;
  framework::Notifier<framework::IGlobalEvent> global;
  features::testing::FakeRequests controller;
  ui::testing::RecordingScreens screens;
  ui::testing::FakeSpinner spinner;
  loot::testing::RecordingPopups popups;
  model::UserProfile profile;
  realms::NetworkingRealmRequests requests;
  realms::RealmEntitiesController entities;
  NetworkingLairSiegeRequests lairSieges;
  // Comes after all it points at and is therefore destroyed before it.
  RoyalHuntMediator main;
  RoyalHuntView* view = nullptr;
};

TEST_P(RoyalHuntScreenTest, TheMapShowsTheRealmsLairsAndWithoutAnyTheScreenCloses) {
  ASSERT_NE(view, nullptr);
  Open();
  // The screen was opened with no lairs in the controller, so it handed over to the main view by
  // itself.
  EXPECT_EQ(screens.opened.back(), model::ViewType::GameHUDView) << "no lair is known";
  // Closed before it is opened again, so that the second opening starts from the beginning and
  // finds the lairs now held.
  main.Remove();
  HoldLairs();
  Open();
  ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Main);
  EXPECT_EQ(main.RealmIndex(), profile.RealmId()) << "the realm of the clan's own lair";
  ASSERT_EQ(main.GetCurrentLairs().size(), 2u);
  EXPECT_EQ(main.GetCurrentLairs()[0]->Id.Guid(), kOurLair) << "ordered by id";
  Capture("royal_hunt_map");
}

TEST_P(RoyalHuntScreenTest, ALeaderOpensHisLairsBossesAfterAFreshReadAndSummonsTheFirst) {
  HoldLairs();
  Open();
  // The index is the lair's place on the map, and 0 is the clan's own.
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  Run(0.1);
  ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Lair);
  Capture("royal_hunt_lair");
  // Although the lair was only just restored, the bosses are not shown from what is held: the
  // click sends a read and the state changes after its answer.
  view->OnBosses.Dispatch();
  Run(0.2);
  net::TaskPtr read = Pending(std::string("/royal_hunt/lairs/") + kOurLair);
  ASSERT_TRUE(read) << "the bosses wait for a fresh read of the lair";
  // The answer names the boss without a siege, so the click that follows is a summon and not a
  // join.
  controller.Answer(read, LairReply(false));
  Run(0.2);
  ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Bosses);
  BossSiegeUIItem* first = view->BossesRoot()->Item(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->OwnerNode().ActiveSelf());
  EXPECT_TRUE(view->BossesRoot()->Item(1)->OwnerNode().ActiveSelf()) << "the boss after it";
  Capture("royal_hunt_bosses");

  // The same click on a boss summons or joins, depending on whether the lair's answer carried a
  // siege.
  view->BossesRoot()->OnBoss.Dispatch(0);
  Run(0.2);
  net::TaskPtr summon = Pending(std::string("/royal_hunt/lairs/") + kOurLair + "/summon_boss");
  ASSERT_TRUE(summon);
  controller.Answer(summon, LairReply(true));
  Run(0.3);
  const model::LairPrivateData* lair =
      entities.Private(MissionId::ForRealm(kOurLair, config::RealmEntityType::Lair, false));
  ASSERT_NE(lair, nullptr);
  EXPECT_TRUE(lair->CurrentSiege) << "the summoned siege is the lair's";
  // The summon updates the lair but leaves the player on the bosses.
  EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Bosses);
}

// A join of the lair's summoned boss that the server refuses outright, rather than by the status in its
// reply, is told and joins nothing: the bosses stay shown and no siege screen opens. A lost connection
// stops the game.
TEST_P(RoyalHuntScreenTest, AJoinRefusedOutrightIsToldAndJoinsNothing) {
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  // The handler writes into a local vector, so it is kept in a variable and unsubscribed with the
  // same object before the test ends.
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  HoldLairs();
  Open();
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  Run(0.1);
  view->OnBosses.Dispatch();
  Run(0.2);
  net::TaskPtr read = Pending(std::string("/royal_hunt/lairs/") + kOurLair);
  ASSERT_TRUE(read);
  // This time the boss already has a siege running, so the clicks below ask to join it.
  controller.Answer(read, LairReply(true));
  Run(0.2);
  ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Bosses);
  // 429 and 500 are refusals by a server that answered, while 0 means that no answer came. The
  // passes share one open screen, so each refusal must leave the boss ready to be clicked again.
  for (const std::int32_t status : {429, 500, 0}) {
    SCOPED_TRACE(status);
    view->BossesRoot()->OnBoss.Dispatch(0);
    Run(0.2);
    net::TaskPtr join = Pending("royal_hunt/sieges/s1/join");
    ASSERT_TRUE(join);
    net::NetworkingException failure = join->MakeException("refused");
    failure.StatusCode = status;
    // The error is stored first and the handlers run after it, since they decide by its status.
    join->Fail(failure);
    join->DispatchFailed();
    Run(0.2);
    EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Bosses);
    EXPECT_EQ(lairSieges.ActiveSieges().Count(), 0u) << "nothing is joined";
    // The whole list of opened screens is searched and not just its end, so a siege screen that
    // opened and was covered by another would be noticed too.
    EXPECT_TRUE(std::ranges::find(screens.opened, model::ViewType::LairSiege) == screens.opened.end());
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{429, 500}));
  // Counted over the three passes: the two refusals must not stop the game, and the lost
  // connection must stop it once.
  EXPECT_EQ(controller.stops, 1) << "the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(RoyalHuntScreenTest, ALairOfAnotherClanOffersNoBosses) {
  HoldLairs();
  Open();
  view->Switch(model::RoyalHuntViewState::Lair, 1);
  Run(0.1);
  // The flags say which of a lair's buttons are offered. The second is the one for the bosses, and
  // the third and fourth concern the ruin.
  const auto blocks = view->RequestBlockStates(1);
  EXPECT_FALSE(blocks[0]);
  EXPECT_FALSE(blocks[1]);
  // The flags are asked for by index and do not depend on the lair being shown, so the own lair
  // can be compared while the other one is open.
  EXPECT_TRUE(view->RequestBlockStates(0)[1]) << "the leader of the holding clan may summon";
}

TEST_P(RoyalHuntScreenTest, AMemberFeedsTheLairOnceARealmDayAndPaysOnlyWhenTheServerAgrees) {
  HoldLairs();
  // The 50 bottles are exactly the price of a feeding, and the 9 shards are one short of theirs,
  // so one currency must be accepted and the other refused at the very edge.
  loot.held[10] = 50;
  loot.held[37] = 9;
  Open();
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  // No frame passes between the switch and the click, so the economy has to work from the state
  // alone.
  view->OnEconomy.Dispatch();
  Run(0.1);
  ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Economy) << "a fresh lair opens at once";
  std::optional<RoyalHuntEconomyRoot::Data> data = view->RequestEconomyData(0);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->Enabled);
  EXPECT_TRUE(data->EnoughB);
  EXPECT_FALSE(data->EnoughV) << "nine shards of ten";
  EXPECT_EQ(data->ExpBottleUpgrade, 20);
  EXPECT_EQ(data->ExpVoidUpgrade, 60) << "the void shards' gain is their step, not their price";
  // The experience at which the next level begins, from the second row of the economy table.
  EXPECT_EQ(data->MaxExp, 100);
  Capture("royal_hunt_economy");

  // The refusal happens on the player's side: the price is checked against the purse before a
  // request is made.
  view->EconomyRoot()->OnUpgrade.Dispatch(RoyalHuntEconomyRoot::Currency::Void);
  Run(0.2);
  EXPECT_FALSE(Pending(std::string("/royal_hunt/lairs/") + kOurLair + "/upgrade")) << "shards it cannot pay";
  view->EconomyRoot()->OnUpgrade.Dispatch(RoyalHuntEconomyRoot::Currency::Bottle);
  Run(0.2);
  net::TaskPtr upgrade = Pending(std::string("/royal_hunt/lairs/") + kOurLair + "/upgrade");
  ASSERT_TRUE(upgrade);
  // The currency goes out as the loot id of the bottles. The amount is not sent, so the price
  // remains the server's to decide.
  EXPECT_EQ(generic::WriteJson(upgrade->Params), R"({"currency":10})");
  EXPECT_EQ(loot.held[10], 50) << "nothing is spent before the server agrees";
  // The lair after the feeding: 0 experience and the bottles' step of 20 make 20. The time of the
  // feeding is set to now, and this is what closes the economy for the rest of the realm day.
  Json fed = Lair(kOurLair, kOwnClan, 1, profile.RealmId(), true);
  fed.Set("exp", 20);
  fed.Set("exp_last_at", clock.now.ToString());
  Json reply = Json::MakeObject();
  reply.Set("lair", fed);
  controller.Answer(upgrade, generic::WriteJson(reply));
  Run(0.3);
  // 50 bottles held less the price of 50. They are taken only now, when the server's answer is in.
  EXPECT_EQ(loot.held[10], 0);
  data = view->RequestEconomyData(0);
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->Enabled) << "fed today";
  EXPECT_EQ(data->CurrExp, 20);

  // The economy's history lists the feeding.
  view->OnHistory.Dispatch();
  Run(0.1);
  net::TaskPtr logs = Pending(std::string("/royal_hunt/lairs/") + kOurLair + "/upgrade_logs");
  ASSERT_TRUE(logs);
  // Two kinds of entry: a gain of experience, listed by the player's id with the name and the
  // amount, and a lost level, which names the clan that took it. The second is the one with a
  // profile to open.
  controller.Answer(logs, std::string(R"({"upgrade_logs":[{"type":"exp_up","created_at":")") +
                              clock.now.ToString() + R"(","upgrades":{")" + profile.Id() +
                              R"(":{"name":"Ada","exp":20}}},{"type":"level_down","created_at":")" +
                              clock.now.ToString() + R"(","clan_id":")" + kOwnClan +
                              R"(","clan_info":{"id":")" + kOwnClan +
                              R"(","name":"Clan","prefix":"TAG"},"level":1}]})");
  Run(0.1);
  EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::History);
  EXPECT_EQ(view->HistoryRoot()->Count(), 2u);
  Capture("royal_hunt_history");
  // The capture's row opens the clan's profile; the feeding's row is no button.
  std::vector<platform::Button*> rows;
  // The history's back button lies under the same root and is left out by its name. Buttons that
  // cannot be pressed are left out too, which leaves the rows that lead somewhere.
  for (auto* button : view->HistoryRoot()->OwnerNode().GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().Name() != "_historyBack" && button->IsInteractable()) rows.push_back(button);
  ASSERT_EQ(rows.size(), 1u);
  rows[0]->Press();
  Run(0.1);
  ASSERT_FALSE(screens.opened.empty());
  EXPECT_EQ(screens.opened.back(), model::ViewType::ClanProfileView);
}

TEST_P(RoyalHuntScreenTest, EachStateShowsItsOwnPanelAndItsBackLeadsWhereItCameFrom) {
  HoldLairs();
  Open();
  using S = model::RoyalHuntViewState;
  // Lists the names of all panels that are visible at the moment. Comparing the whole list shows
  // at once that the right panel is open and that no other stayed open behind it.
  auto shown = [this] {
    std::vector<std::string> panels;
    const std::pair<const char*, platform::Component*> roots[] = {
        {"main", view->MainRoot()},       {"rules", view->RulesRoot()},     {"lair", view->LairRoot()},
        {"economy", view->EconomyRoot()}, {"history", view->HistoryRoot()}, {"rewards", view->RewardsRoot()},
        {"battles", view->BattlesRoot()}, {"parties", view->PartiesRoot()}, {"bosses", view->BossesRoot()}};
    for (const auto& [name, root] : roots)
      if (root && root->OwnerNode().ActiveInHierarchy()) panels.emplace_back(name);
    return panels;
  };
  using Panels = std::vector<std::string>;
  view->MainRoot()->OnRulesClick.Dispatch();
  EXPECT_EQ(shown(), Panels{"rules"});
  view->RulesRoot()->OnRulesBack.Dispatch();
  EXPECT_EQ(view->CurrentState.state, S::Main);
  view->Switch(S::Lair, 0);
  view->OnEconomy.Dispatch();
  Run(0.1);
  // The history is given an empty list by hand, so that it can be shown without a request for the
  // log.
  view->HistoryRoot()->SetData({});
  view->Switch(S::History, 0);
  EXPECT_EQ(shown(), Panels{"history"});
  view->HistoryRoot()->OnBackClick.Dispatch();
  // The history is entered from the economy, so its back leads there and not to the lair.
  EXPECT_EQ(shown(), Panels{"economy"}) << "the timeline goes with the economy's back";
  // Back from the economy leads to the lair, and the rewards are then opened from there.
  view->EconomyRoot()->OnBack.Dispatch();
  view->Switch(S::Rewards, 0);
  EXPECT_EQ(shown(), Panels{"rewards"});
  Capture("royal_hunt_rewards");
  view->RewardsRoot()->OnBack.Dispatch();
  EXPECT_EQ(shown(), Panels{"lair"});
  // The index is compared along with the state, since the way back must end at the same lair it
  // began from.
  EXPECT_EQ(view->CurrentState, (RoyalHuntView::StatePair{S::Lair, 0}));
}

TEST_P(RoyalHuntScreenTest, TheRewardsStepRoundTheLevelsAndKeepTheirPageAcrossAReopening) {
  HoldLairs();
  Open();
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  view->Switch(model::RoyalHuntViewState::Rewards, 0);
  std::optional<RoyalHuntRewardsRoot::Data> data = main.GetRewardsData(0);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Level, 1);
  EXPECT_TRUE(data->Own) << "the clan's own lair at its own level";
  EXPECT_EQ(data->NameKey, "LAIR_1");
  // The highest level comes from the config. It has to be above 1, for with a single level a step
  // round the end could not be told from standing still.
  const std::int32_t last = huntConfig.MaxLevel();
  ASSERT_GT(last, 1);
  // False steps to the left and true to the right. With the levels 1 and 2 of the fixture the page
  // goes from 1 to 2, back to 1, and with the third step to 2 again.
  main.SwitchRewards(false);
  EXPECT_EQ(main.GetRewardsData(0)->Level, last) << "left of the first level is the last";
  EXPECT_FALSE(main.GetRewardsData(0)->Own) << "not the lair's level";
  main.SwitchRewards(true);
  EXPECT_EQ(main.GetRewardsData(0)->Level, 1) << "right of the last level is the first";
  main.SwitchRewards(true);
  // The mediator itself lives on and is only closed and opened again, so the page it keeps is
  // still there. It stands on 2, which differs from the page 1 of a first opening.
  main.Remove();
  Open();
  EXPECT_EQ(main.GetRewardsData(0)->Level, 2) << "the page is remembered";
  EXPECT_FALSE(main.GetRewardsData(1)->Own) << "another clan's lair";
}

TEST_P(RoyalHuntScreenTest, TheHoldersListTheLairsTreeBeforeTheirPartiesAndTheAttackersDoNot) {
  HoldLairs();
  Open();
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  // The parties are asked for through the realm's entities and not through the hunt, so the
  // address is built from the realm's number and the lair's id.
  const std::string path =
      std::string("/realms/") + std::to_string(profile.RealmId()) + "/entities/" + kOurLair + "/parties";
  // One reply serves both passes: a single attacking party and no defenders. A row on the
  // defenders' side can therefore come only from the lair's tree, which the client adds from its
  // tables.
  const std::string reply = R"({"attackers":{"total":1,"top":[{"id":"7","units_ex":[[{"id":900,"count":1}]],)"
                            R"("user":{"id":"x","name":"Raider"}}]},"defenders":{"total":0,"top":[]}})";
  for (const bool ally : {true, false}) {
    SCOPED_TRACE(ally ? "the holders" : "the attackers");
    view->OnShowParties.Dispatch(0, ally);
    Run(0.1);
    net::TaskPtr task = Pending(path);
    ASSERT_TRUE(task);
    controller.Answer(task, reply);
    Run(0.1);
    ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Parties);
    const auto& rows = view->PartiesRoot()->Datas;
    // One row in both passes, but for different reasons, so the count alone proves little. The
    // next check tells the rows apart, because the raider belongs to a user and the tree does not.
    ASSERT_EQ(rows.size(), 1u) << (ally ? "the tree alone defends" : "the one raider");
    EXPECT_EQ(rows[0].Data.UserId.has_value(), !ally) << "the tree is nobody's party";
    // Closing leads back to the lair, which is also where the second pass has to start from.
    view->PartiesRoot()->OnClose.Dispatch();
    EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Lair);
  }
}

TEST_P(RoyalHuntScreenTest, APortalToALairOfAnotherRealmAsksFirstAndIsPaidOnlyOnceBuilt) {
  Json list = Json::MakeArray();
  // The clan's lair lies one realm beyond the player's own. This is what makes a portal worth
  // offering, so HoldLairs(), which puts the lair in the player's realm, cannot be used.
  list.Push(Lair(kOurLair, kOwnClan, 1, profile.RealmId() + 1, true));
  entities.Restore(config::RealmEntityType::Lair, false, model::RealmEntityDataList::Parse(list, clock.now));
  entities.RestoreLairTimeline(
      model::CastleShieldData{clock.now + generic::TimeSpan::FromDays(3), std::nullopt});
  // Enough for a portal at 5 shards, though it would not pay for a feeding at 10.
  loot.held[37] = 9;
  Open();
  ASSERT_EQ(main.RealmIndex(), profile.RealmId() + 1) << "the realm of the clan's lair";
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  view->OnEconomy.Dispatch();
  Run(0.1);
  ASSERT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Economy);
  std::optional<RoyalHuntEconomyRoot::Data> data = view->RequestEconomyData(0);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->PortalAvailable) << "another realm's lair";
  EXPECT_FALSE(data->PortalExists);
  EXPECT_TRUE(data->EnoughP) << "five shards of nine";
  EXPECT_EQ(data->PortalCost, 5);
  Capture("royal_hunt_portal");

  // The click sends nothing yet. It opens a popup, and the popup's button is what starts the
  // request.
  view->EconomyRoot()->OnPortal.Dispatch();
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1u);
  auto question = popups.Args<ui::InfoPopupArgs>(0);
  EXPECT_EQ(question->AvatarIconName, "UI_hero25");
  // The fixture has no text for this key, so it comes back in brackets. This shows exactly which
  // description the popup asked for.
  EXPECT_EQ(question->Info, "[ROYAL_HUNT_LAIR_INFO_EKO_PORTAL_DESCR]")
      << "what the portal does, not the ruin's warning";
  // Two frames pass, so that a request sent too early would have had time to appear.
  Run(0.1);
  EXPECT_FALSE(Pending(std::string("/royal_hunt/lairs/") + kOurLair + "/build_portal")) << "asked first";
  // Stands for the player's press on the popup's button.
  question->ButtonClicked();
  Run(0.1);
  net::TaskPtr build = Pending(std::string("/royal_hunt/lairs/") + kOurLair + "/build_portal");
  ASSERT_TRUE(build);
  EXPECT_EQ(loot.held[37], 9) << "nothing is spent before the server agrees";
  Json built = Lair(kOurLair, kOwnClan, 1, profile.RealmId() + 1, true);
  // Overwrites the false that Lair() puts there. The economy learns from this field that the
  // portal exists.
  built.Set("has_portal", true);
  Json reply = Json::MakeObject();
  reply.Set("lair", built);
  controller.Answer(build, generic::WriteJson(reply));
  Run(0.3);
  // 9 shards less the portal's price of 5, taken after the server's answer.
  EXPECT_EQ(loot.held[37], 4);
  data = view->RequestEconomyData(0);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->PortalExists) << "no second portal is offered";
}

TEST_P(RoyalHuntScreenTest, TheLeaderRuinsHisLairAfterTwoQuestionsAndARefusalSaysWhy) {
  HoldLairs();
  Json fed = Lair(kOurLair, kOwnClan, 1, profile.RealmId(), true);
  // HoldLairs() gives the lair no experience, and a ruin needs some to lose. No time of a last
  // feeding is set, so the lair does not count as fed today.
  fed.Set("exp", 30);
  Json list = Json::MakeArray();
  list.Push(fed);
  entities.Restore(config::RealmEntityType::Lair, false, model::RealmEntityDataList::Parse(list, clock.now));
  Open();
  view->Switch(model::RoyalHuntViewState::Lair, 0);
  const RoyalHuntView::BlockStates blocks = view->RequestBlockStates(0);
  EXPECT_TRUE(blocks[2]) << "a leader sees the ruin";
  EXPECT_TRUE(blocks[3]) << "fed before today, with experience to lose";
  const std::string ruin = std::string("/royal_hunt/lairs/") + kOurLair + "/ruin";
  // The two refusals come first, because they leave the lair standing and let the next pass ask
  // again. The success ends the loop.
  for (const std::int32_t status : {409, 403, 200}) {
    SCOPED_TRACE(status);
    // Emptied for each pass, so the indices and counts below start from 0 again.
    popups.shown.clear();
    view->OnDestroy.Dispatch();
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(0)->AvatarIconName, "UI_hero05");
    popups.Args<ui::InfoPopupArgs>(0)->ButtonClicked();
    ASSERT_EQ(popups.shown.size(), 2u) << "a second question";
    // The two questions are told apart by their pictures, so showing the first one twice would
    // fail here.
    EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(1)->AvatarIconName, "UI_hero05_damned");
    // After the first yes the request must still not be out, so frames are allowed to pass before
    // looking for it.
    Run(0.1);
    EXPECT_FALSE(Pending(ruin));
    popups.Args<ui::InfoPopupArgs>(1)->ButtonClicked();
    Run(0.3);
    // A read of the lair may wait before the ruin in the same queue.
    if (net::TaskPtr read = Pending(std::string("/royal_hunt/lairs/") + kOurLair)) {
      // The entities' queue sends one request after another, so the ruin would not be sent until
      // this read has its answer.
      controller.Answer(read, LairReply(false));
      Run(0.3);
    }
    net::TaskPtr task = Pending(ruin);
    ASSERT_TRUE(task);
    if (status == 200) {
      controller.Answer(task, LairReply(false));
    } else {
      net::NetworkingException refusal = task->MakeException("refused");
      refusal.StatusCode = status;
      task->Fail(refusal);
      // The request controller hands a refusal to the task's own handlers.
      task->DispatchFailed();
    }
    Run(0.3);
    if (status == 200) {
      // The two questions are still the only popups, so a success adds none, while a refusal adds
      // a third.
      EXPECT_EQ(popups.shown.size(), 2u) << "the lair is shown again, without a message";
      EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Lair);
    } else {
      ASSERT_EQ(popups.shown.size(), 3u) << "the refusal's message";
    }
  }
}

// Each of the screen's waits for the lair's answer, ended before the answer came (as a routine is
// broken when its screen goes): the wait lets the spinner go, and the answer that comes after reaches
// no handler of the ended wait, which would write into its finished frame, and changes nothing on the
// screen.
TEST_P(RoyalHuntScreenTest, AWaitEndedBeforeTheLairsAnswerLeavesNoHandlerBehind) {
  HoldLairs();
  loot.held[10] = 50;
  Open();
  // A runner of the test's own takes the place of the one that the frames drive. The waits of
  // these two mediators then advance only when Step() is called and can be ended at a chosen
  // moment with StopAll(), while the entities' queue keeps running on the frames.
  generic::RoutineRunner waits;
  main.BossesMediator().RoutineExecutor = &waits;
  main.EconomyMediator().RoutineExecutor = &waits;
  const std::string lairUrl = std::string("/royal_hunt/lairs/") + kOurLair;
  // Starts the wait, ends it once its request is out, then answers the request.
  auto endEarlyThenAnswer = [&](const std::string& url, const std::string& reply) {
    // One step brings the wait to the point where it has asked for its request.
    waits.Step();
    // The entities' queue sends it in its turn, maybe after a read of the lair.
    for (int frame = 0; frame < 100 && !Pending(url); ++frame) {
      Run(0.05);
      // When the awaited request is itself the read of the lair, it must be left unanswered here.
      // For another address, a read that stands before it in the queue is answered so that the
      // queue moves on.
      if (net::TaskPtr read = url != lairUrl ? Pending(lairUrl) : nullptr)
        controller.Answer(read, LairReply(false));
    }
    // The spinner checks around StopAll() show that ending the wait releases it at once, before
    // the answer below is given.
    net::TaskPtr task = Pending(url);
    ASSERT_TRUE(task) << url;
    EXPECT_TRUE(spinner.IsActive()) << url << ": the wait holds the spinner";
    waits.StopAll();
    EXPECT_FALSE(spinner.IsActive()) << url << ": the ended wait lets the spinner go";
    // The answer arrives with the wait already gone. The frames after it give a handler that was
    // left behind the chance to do harm, which the checks after each call would show.
    controller.Answer(task, reply);
    Run(0.3);
  };

  view->Switch(model::RoyalHuntViewState::Lair, 0);
  Run(0.1);
  view->OnBosses.Dispatch();
  // An assertion inside the lambda leaves only the lambda. This wrapper ends the whole test in
  // that case, since the steps that follow build on the ones before.
  ASSERT_NO_FATAL_FAILURE(endEarlyThenAnswer(lairUrl, LairReply(false)));
  EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Lair) << "the ended read opens no bosses";

  // The read just answered made the lair fresh again. The clock is moved a minute past the limit
  // of freshness, so that the economy has to send a read and wait and does not open at once.
  clock.now = clock.now.AddSeconds(RoyalHuntEconomyMediator::FreshSeconds + 60);
  view->OnEconomy.Dispatch();
  ASSERT_NO_FATAL_FAILURE(endEarlyThenAnswer(lairUrl, LairReply(false)));
  EXPECT_EQ(view->CurrentState.state, model::RoyalHuntViewState::Lair) << "the ended read opens no economy";

  // The state is set directly, because the ended read above did not open the bosses.
  view->Switch(model::RoyalHuntViewState::Bosses, 0);
  Run(0.1);
  view->BossesRoot()->OnBoss.Dispatch(0);
  // The late answer does bring a summoned siege, but to the entities: the wait that asked for it
  // is gone.
  ASSERT_NO_FATAL_FAILURE(endEarlyThenAnswer(lairUrl + "/summon_boss", LairReply(true)));

  view->Switch(model::RoyalHuntViewState::Economy, 0);
  Run(0.1);
  // The 50 bottles held cover the price, so the request does go out and there is a wait to end.
  view->EconomyRoot()->OnUpgrade.Dispatch(RoyalHuntEconomyRoot::Currency::Bottle);
  ASSERT_NO_FATAL_FAILURE(endEarlyThenAnswer(lairUrl + "/upgrade", LairReply(false)));
  EXPECT_EQ(loot.held[10], 50) << "the ended wait spends nothing";

  view->Switch(model::RoyalHuntViewState::Lair, 0);
  Run(0.1);
  // Emptied so that the two questions are counted from the start. Both have to be answered before
  // the ruin is requested.
  popups.shown.clear();
  view->OnDestroy.Dispatch();
  ASSERT_EQ(popups.shown.size(), 1u);
  popups.Args<ui::InfoPopupArgs>(0)->ButtonClicked();
  ASSERT_EQ(popups.shown.size(), 2u);
  popups.Args<ui::InfoPopupArgs>(1)->ButtonClicked();
  ASSERT_NO_FATAL_FAILURE(endEarlyThenAnswer(lairUrl + "/ruin", LairReply(false)));
  // The questions remain the only popups, so neither a result nor a refusal was shown for the
  // ended wait.
  EXPECT_EQ(popups.shown.size(), 2u) << "the ended wait shows nothing";
}

// Runs each test twice, for false as Portrait and for true as Landscape, and puts that word into
// the test's name.
INSTANTIATE_TEST_SUITE_P(Orientations, RoyalHuntScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace orvik::features::sieges
