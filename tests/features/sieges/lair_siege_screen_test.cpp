// The royal hunt's siege screen against its requests: it opens on the hunt's clan rating, lists the
// lair sieges the player has joined (or says that none runs), opens one on its attack panel, and that
// panel's back button leads to the list, or to the bosses of the lair the screen was opened from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../battler/support/battler_world.h"
#include "../battler/support/league_screen.h"
#include "../battler/support/selector_world.h"
#include "../loot/loot_fakes.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/realms/realms_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "features/battler/install.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/sieges/install.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/lair/lair_siege_ui_mediator.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/battler/decks_profile.h"
#include "model/events/request_events.h"
#include "model/events/siege_events.h"
#include "model/events/ui_events.h"
#include "model/formulas/siege_config_mask.h"
#include "model/players/user_profile.h"
#include "model/ratings/ratings_helper.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "ui/battler/rating_panel.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::sieges {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

// The id of the one row in the fixture's lair boss table, which spells the 5 out in its text.
// Siege() packs this constant into boss_config_id, so the two have to change together or the
// sieges would name a boss that the table does not hold.
constexpr std::int32_t kBoss = 5;
// The week HuntRealms reports as current. ClanScores() takes it from here, but the tests spell it
// out as period=700 in the score request they look for, so a new value has to go into those
// strings too.
constexpr std::int32_t kWeek = 700;

// One hero row with the id 900, which is what the heroid column of the fixture's boss row holds. A
// change of that id has to be made in both places.
constexpr std::string_view kCards =
    "900;boss_icon;;;hero;0;0;10;50;;;;1000;10;10;10;10;10;0;1;LAIR_BOSS;0;\n";

// Adds nothing to the lists it is handed and opens no popup, so the rules mediator can be wired
// without any reward tables behind it.
class NoRewards final : public model::IRatingsHelper {
 public:
  void AddClanLeaderSeparator(std::vector<model::WeeklyRatingsRewardUIItemData>&) override {}
  void AddRewards(const model::PlaceRewards&, const model::ScoreRewards&,
                  std::vector<model::WeeklyRatingsRewardUIItemData>&,
                  std::vector<std::shared_ptr<model::LootUIItemData>>&, bool) override {}
  void ShowLootPopup(std::int32_t) override {}
};

// The hunt's weeks, as the realm reckons them.
class HuntRealms final : public model::IRealmsController {
 public:
  // The clock goes on to the inner fake, which answers GetServerTime(). The other answers are
  // constants or the two weeks below.
  explicit HuntRealms(const testing::FakeServerClock& clock) : inner(clock) {}
  std::int32_t SiegeOffset() const override { return 0; }
  // The ratings, siege, labyrinth and hunt periods all answer with the same two weeks, so here it
  // makes no difference which kind of period a mediator asks for.
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return current; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return previous; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return current; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return previous; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return current; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return previous; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return current; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return previous; }
  bool SiegesEnabled(std::int32_t) const override { return false; }
  bool LeaguesEnabled(std::int32_t) const override { return false; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return false; }
  // The hunt is the one feature switched on, for whatever number is passed in. Sieges, leagues,
  // clan mines, the labyrinth and the ratings all report themselves as off.
  bool RoyalHuntEnabled(std::int32_t) const override { return true; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  // Answers false within the call itself, so a caller's callback runs before RequestRealms
  // returns.
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return false; }
  bool AreRatingsUnlocked(std::int32_t) const override { return false; }
  model::ServerTime GetServerTime() const override { return inner.GetServerTime(); }

  testing::FakeRealms inner;
  // Each week spans seven days, and the previous one ends at the moment the current one begins, so
  // there is no gap or overlap between them. Both carry the lair siege's id, which marks them as
  // weeks of the hunt.
  model::RatingPeriod current{kWeek, config::BaseSiegeEntry::LairSiegeId, DateTime(2026, 3, 30),
                              DateTime(2026, 4, 6)};
  model::RatingPeriod previous{kWeek - 1, config::BaseSiegeEntry::LairSiegeId, DateTime(2026, 3, 23),
                               DateTime(2026, 3, 30)};
};

// Gives a default config for whatever realm id is asked and allows no switching.
class OneRealm final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t) const override { return {}; }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// Builds one siege as the server would send it. The creation time is derived as one hour before
// the update, so a siege updated at noon was created at eleven. Callers give the update and the
// end relative to the fixture's clock, which keeps the siege running whatever that clock starts
// from.
Json Siege(const std::string& id, const DateTime& updated, std::int64_t hp, const DateTime& ends) {
  const DateTime created = updated - TimeSpan::FromHours(1);
  Json siege = Json::MakeObject();
  siege.Set("id", id);
  // The boss id is not sent plain: the mask is made from the boss and the siege's two times. The
  // same created and updated values must therefore go into the mask and into the two fields below.
  siege.Set("boss_config_id", model::siege_mask::Mask(kBoss, created, updated));
  siege.Set("created_at", created.ToString());
  siege.Set("updated_at", updated.ToString());
  siege.Set("expires_at", ends.ToString());
  siege.Set("current_hp", hp);
  siege.Set("total_users", 3);
  siege.Set("private", true);
  return siege;
}

// The hunt's clans: ours second.
std::string ClanScores() {
  Json reply = Json::MakeObject();
  Json clans = Json::MakeArray();
  // The first row alone names std::tuple, and the braces of the second take their type from it.
  // Both rows must keep the same four kinds of value in the same order: id, place, points and
  // name.
  for (auto [id, place, points, name] :
       {std::tuple{"c1", 1, 9000, "Ashen Wolves"}, {"mine", 2, 4000, "Our Clan"}}) {
    Json row = Json::MakeObject();
    row.Set("clan_id", id);
    row.Set("rank", place);
    row.Set("points", points);
    Json clan = Json::MakeObject();
    clan.Set("id", id);
    clan.Set("name", name);
    clan.Set("prefix", "TAG");
    row.Set("clan", clan);
    clans.Push(std::move(row));
  }
  reply.Set("period", kWeek);
  // No single players are ranked, which agrees with the total of 0 users below, while the 2 clans
  // agree with the two rows built above.
  reply.Set("scores", Json::MakeArray());
  reply.Set("clan_scores", std::move(clans));
  reply.Set("total_users", 0);
  reply.Set("total_clans", 2);
  return generic::WriteJson(reply);
}

// Runs the real mediators and siege requests against fake controllers and a hand-driven clock. A
// test opens the screen, looks for the request it sent with Pending(), plays the server with
// Answer() and lets the routines catch up with Run(). The parameter is the orientation, true for
// landscape.
class LairSiegeScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  // The order matters. Components are registered before the canvas that uses them is instantiated,
  // the configs are filled before a screen can read them, and each object gets its pointers before
  // its OnInjected() is called.
  LairSiegeScreenTest() : ui(GetParam()), realms(world.clock) {
    ui::testing::InstallTestComponents();
    // The registry is shared by the whole process and outlives a single test, so the hero
    // components are installed only when an earlier test has not already done it.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    battler::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // Landscape puts the view in a column 752 wide at the left of a 1280 by 720 canvas, portrait
    // in one 640 wide at the centre of 720 by 1280. Either branch opens one Node, which the common
    // tail closes.
    ui.library->AddSource("test/lair_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720\"/><Node anchor=\"left-stretch\" width=\"752\">"
                                          : "720, 1280\"/><Node anchor=\"center-stretch\" width=\"640\">") +
                              "<Use template=\"sieges/lair_siege_view\"/></Node></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/lair_canvas", nullptr);
    // The search takes in inactive nodes, so the view is found even if its template starts hidden.
    // The first test asserts that it was found at all.
    view = root.GetComponentInChildren<LairSiegeUIView>(platform::Search::IncludeInactive);
    // This sets a global pointer to a member of the fixture. The destructor sets it back to null,
    // or a later test would read a clock that no longer exists.
    generic::SetRoutineClock(&time);

    // The score rewards have a header and no rows. The one boss stands at lair level 1, is meant
    // for 5 players, looks like hero 900 and gives 10 points.
    config::testing::FixtureTables lairTables;
    lairTables.Add(config::tables::LairSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
        .Add(config::tables::LairSiegeBossesConfigTable,
             "id;bossname;sortid;lairlevel;players;heroid;points;ishidden;isenabled\n5;LAIR_BOSS;1;1;5;900;"
             "10;0;"
             "1\n");
    config::testing::ConfigurePass(lairConfig, lairTables);
    // These tables hold headers alone, so the boss siege config goes through its pass with columns
    // to read but no entries.
    config::testing::FixtureTables siegeTables;
    siegeTables.Add(config::tables::BossSiegePlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n")
        .Add(config::tables::BossSiegeConfigTable,
             "id;nameid;descrid;currencyicon;currencyinfo;bossesid;bigbossesid;placerewards;scorerewards;"
             "clanplacerewards;clanscorerewards;clanmemberplacerewards;clanmemberscorerewards;isenabled\n")
        .Add(config::tables::BossSiegeBossesConfigTable,
             "id;bossname;bosstype;players;heroid;points;ishidden;isenabled\n")
        .Add(config::tables::BossSiegeGenerationConfigTable,
             "bosstype;generationtime;generationduration;isenabled\n")
        .Add(config::tables::BossSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
        .Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::BossSiegeWeeksConfigTable, "id;week;isenabled\n");
    config::testing::ConfigurePass(siegeConfig, siegeTables);

    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    requests.SiegeNotifier = &siegeEvents;
    requests.OnlineController = &online;
    requests.UserProfile = &profile;
    main.ScreenManager = &screens;
    main.RoutineExecutor = &ui.routines;
    main.DateTimeProvider = &world.clock;
    main.LairRequests = &requests;

    // The accessor gives a more general type, while the fields to be set belong to the concrete
    // mediator. The static_cast checks nothing at run time, so it has to name the very type that
    // the main mediator created.
    auto& ratings = static_cast<LairRatingsMediator&>(*main.RatingsMediator());
    ratings.RealmsController = &realms;
    ratings.LairSiegeRequests = &requests;
    ratings.RoutineExecutor = &ui.routines;
    ratings.RequestController = &controller;
    ratings.DateTimeProvider = &world.clock;
    ratings.ProfileHelper = &avatars;
    ratings.UserProfile = &profile;
    ratings.BossSiegeConfig = &siegeConfig;
    ratings.RealmsConfig = &realmsConfig;
    ratings.ScreenManager = &screens;
    ratings.Localization = &world.texts;
    auto& list = static_cast<LairListMediator&>(*main.ListMediator());
    list.DateTimeProvider = &world.clock;
    list.LairRequests = &requests;
    list.LairSiegeConfig = &lairConfig;
    list.RoutineExecutor = &ui.routines;
    list.RequestController = &controller;
    list.OnlineController = &online;
    list.BattlerConfig = &world.battlerConfig;
    list.Localization = &world.texts;
    list.Spinner = &spinner;
    auto& attack = static_cast<LairSiegeAttackMediator&>(*main.AttackMediator());
    // The same notifier that the requests report to, so what they announce about a siege can reach
    // the attack panel.
    attack.SiegeNotifier = &siegeEvents;
    attack.LairSiegeRequests = &requests;
    attack.LairSiegeConfig = &lairConfig;
    attack.UINotifier = &uiEvents;
    attack.RoutineExecutor = &ui.routines;
    attack.DateTimeProvider = &world.clock;
    attack.RequestController = &controller;
    attack.OnlineController = &online;
    attack.BattlerConfig = &world.battlerConfig;
    attack.RealmsConfig = &realmsConfig;
    attack.UserProfile = &profile;
    attack.DecksProfile = &decks;
    attack.Localization = &world.texts;
    attack.HeroFrameRegistry = &world.frames;
    attack.Spinner = &spinner;
    attack.BattlerPartySelector = &cards.selector;
    auto& decksMediator = static_cast<LairDecksMediator&>(*main.DecksMediator());
    decksMediator.HeroesProfile = &world.heroes;
    decksMediator.HeroesConfig = &cards.heroes.heroes;
    decksMediator.DecksProfile = &decks;
    decksMediator.BattlerConfig = &world.battlerConfig;
    decksMediator.LootConfig = &cards.lootConfig;
    decksMediator.LootHelper = &cards.loot;
    decksMediator.LootDescriber = &world.loot;
    decksMediator.LairRequests = &requests;
    decksMediator.RequestController = &controller;
    decksMediator.BattlerClickerUIFormer = &cards.former;
    decksMediator.BattlerPartySelector = &cards.selector;
    decksMediator.Localization = &world.texts;
    // The rules mediator needs no cast, since its accessor already gives the type with the fields.
    SiegeRulesMediator& rules = *main.RulesMediator();
    rules.DateTimeProvider = &world.clock;
    rules.RatingsHelper = &rewards;
    rules.BossSiegeConfig = &siegeConfig;
    rules.ScreenManager = &screens;
    rules.Localization = &world.texts;
    auto& restoring = static_cast<LairSiegeRestoringMediator&>(*main.RestoringMediator());
    restoring.LairSiegeRequests = &requests;
    restoring.RequestController = &controller;
    restoring.LootHelper = &cards.loot;
    restoring.LootDescriber = &world.loot;
    restoring.Localization = &world.texts;
    restoring.DateTimeProvider = &world.clock;
    restoring.RoutineExecutor = &ui.routines;
    restoring.UserProfile = &profile;
    // By now the main mediator and its children hold all the pointers given above. The ratings
    // mediator has an OnInjected() of its own, which is called after the main one's.
    main.OnInjected();
    ratings.OnInjected();
    // The attack panel was given the same notifier, so its wish to go back to a lair ends up in
    // subViews. The flag true subscribes, and the destructor passes false with the same arguments
    // to undo it.
    uiEvents.Please<model::UIEvents::ShowRoyalHuntRealmSubView>(true, this, &LairSiegeScreenTest::OnSubView);
    world.texts.texts = {{"LAIR_BOSS", "Matriarch of the Thorn Lair"},
                         {"ROYAL_HUNT_RATING_BOSSES_EMPTY", "No lair boss is under siege."},
                         {"ROYAL_HUNT_RATING_HEADER", "Royal hunt"},
                         {"BOSS_SIEGE_ATTACK_RATING_SCORE", "{0} ({1}%)"}};
  }
  // Members are destroyed after this body has run, so the screen is taken down while the
  // notifiers, routines and fakes it points at still exist.
  ~LairSiegeScreenTest() override {
    uiEvents.Please<model::UIEvents::ShowRoyalHuntRealmSubView>(false, this, &LairSiegeScreenTest::OnSubView);
    main.Remove();
    generic::SetRoutineClock(nullptr);
  }

  // Keeps the lair and the state of each call in order, so a test can check how often the hunt's
  // screen was asked for as well as with what.
  void OnSubView(model::MissionId lair, model::RoyalHuntViewState state) {
    subViews.push_back({std::move(lair), state});
  }
  // The short run gives two frames, enough for the opening routine to send its first request. The
  // answer is left to the test.
  void Open() {
    main.Initialize({static_cast<ui::BaseView*>(view)});
    Run(0.1);
  }
  // Moves the routine clock and the server clock by the same step before each frame, so that the
  // frame sees both at the new time. The small tolerance keeps rounding in the summed steps from
  // adding a frame: 0.1 seconds in steps of 0.05 are two frames.
  void Run(double seconds, double frame = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      time.Advance(frame);
      world.clock.now = world.clock.now.AddSeconds(frame);
      ui.Frames(1);
    }
  }
  // Gives the first unfinished request whose short address matches exactly, or null. A leading
  // slash counts: the score request has one and the siege requests do not.
  net::TaskPtr Pending(const std::string& url) {
    for (const auto& task : controller.sent)
      if (!task->IsDone && task->ShortUrl == url) return task;
    return nullptr;
  }
  // The assertion leaves this helper alone and not the test that called it, so after a missing
  // request the test carries on with its own checks. The two frames afterwards let the waiting
  // routine take the reply in.
  void Answer(const std::string& url, const std::string& reply) {
    net::TaskPtr task = Pending(url);
    ASSERT_TRUE(task) << url;
    controller.Answer(task, reply);
    Run(0.1);
  }
  // The reply carries the fixture's current time as the server's, the same clock from which the
  // tests reckon when a siege ends.
  std::string SiegesReply(std::vector<Json> sieges) {
    Json reply = Json::MakeObject();
    Json list = Json::MakeArray();
    for (Json& siege : sieges) list.Push(std::move(siege));
    reply.Set("sieges", list);
    reply.Set("backend_time", world.clock.now.ToString());
    return generic::WriteJson(reply);
  }
  // Takes the first node of that name that is active in the hierarchy, skipping hidden ones though
  // the walk visits them. An empty result can mean no such node, a node without a label or an
  // empty label.
  std::string Text(const std::string& name) {
    platform::Node* found = nullptr;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (!found && node.Name() == name && node.ActiveInHierarchy())
        found = const_cast<platform::Node*>(&node);
    });
    auto* label = found ? found->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : std::string();
  }
  // Whether a node of that name shows.
  bool Shown(const std::string& name) {
    bool shown = false;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      shown = shown || (node.Name() == name && node.ActiveInHierarchy());
    });
    return shown;
  }
  // Takes the way a player takes: the screen opens on the rating, so the scores have to be
  // answered before the click on the sieges can lead to the list and its own request.
  void OpenList(std::vector<Json> sieges) {
    Open();
    Answer("/royal_hunt/scores/?period=700", ClanScores());
    view->ShowSiegesClicked.Dispatch();
    Run(0.1);
    Answer("royal_hunt/sieges", SiegesReply(std::move(sieges)));
  }
  // Draws a picture only when there is a shared window. Without one the tests still run and make
  // all their other checks.
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }

  ui::testing::EnglishTexts english;
  battler::testing::SelectorWorld cards{kCards};
  // Refers into cards, which is therefore declared first. The realms further down are built from
  // this world's clock and must come after it too.
  battler::testing::BattlerWorld& world = cards.world;
  ui::testing::UiFixture ui;
  generic::ManualRoutineClock time;
  HuntRealms realms;
  OneRealm realmsConfig;
  battler::testing::NoAvatars avatars;
  config::BossSiegeConfig siegeConfig;
  config::LairSiegeConfig lairConfig;
  NoRewards rewards;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ISiegeEvent> siegeEvents;
  framework::Notifier<model::IUIEvent> uiEvents;
  features::testing::FakeRequests controller;
  features::testing::FakeOnline online;
  ui::testing::RecordingScreens screens;
  ui::testing::FakeSpinner spinner;
  model::UserProfile profile;
  model::DecksProfile decks;
  NetworkingLairSiegeRequests requests;
  // Declared after the fakes, configs and requests it points at, so it is destroyed before them.
  LairSiegeUIMediator main;
  LairSiegeUIView* view = nullptr;
  std::vector<std::pair<model::MissionId, model::RoyalHuntViewState>> subViews;
};

TEST_P(LairSiegeScreenTest, OpensOnTheHuntsClanRatingOnceItHasLoaded) {
  ASSERT_NE(view, nullptr);
  Open();
  ASSERT_TRUE(Pending("/royal_hunt/scores/?period=700"))
      << "nothing is cached, so the hunt's week is fetched first";
  // The panel stays hidden until the week's scores are in, so the player does not see an empty
  // rating first.
  EXPECT_FALSE(view->RatingPanel()->IsActive());
  Answer("/royal_hunt/scores/?period=700", ClanScores());
  EXPECT_TRUE(view->RatingPanel()->IsActive());
  EXPECT_TRUE(main.RatingsMediator()->IsClanRating()) << "the hunt is ranked by clans";
  Capture("lair_siege_rating");
}

// The hunt's week of ratings that the screen waits for as it opens, refused by the server, is told and
// the screen closes with the game going on, where an empty screen stayed open and nothing was said; a
// lost connection stops the game and leaves the screen as it stood.
TEST_P(LairSiegeScreenTest, ARefusedFirstLoadIsToldAndClosesTheScreen) {
  std::vector<std::int32_t> told;
  // The handler is kept in a variable because the same one has to be handed to Unsubscribe at the
  // end. It writes into a local vector, so it must not stay subscribed once the test is over.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  main.RatingsMediator()->NetworkingNotifier = &networking;
  // 409 and 500 stand for a server that answered and refused, 0 for a request that got no answer
  // at all.
  for (const std::int32_t status : {409, 500, 0}) {
    SCOPED_TRACE(status);
    screens.opened.clear();
    // The first pass finds the screen still closed. The later ones close what the pass before
    // left, so that each opening asks for the scores anew.
    if (status != 409) main.Remove();
    Open();
    net::TaskPtr first = Pending("/royal_hunt/scores/?period=700");
    ASSERT_TRUE(first);
    net::NetworkingException failure = first->MakeException("refused");
    failure.StatusCode = status;
    // Fail() marks the task with the error, and DispatchFailed() then runs its handlers. The error
    // has to be in place first, because the handlers tell the cases apart by its status.
    first->Fail(failure);
    first->DispatchFailed();
    Run(0.1);
    EXPECT_FALSE(view->RatingPanel()->IsActive());
    // The whole list is compared, so a refusal must lead to the main view exactly once, and a lost
    // connection must open nothing.
    EXPECT_EQ(screens.opened, status != 0 ? std::vector<model::ViewType>{model::ViewType::GameHUDView}
                                          : std::vector<model::ViewType>{});
  }
  // The status 0 is missing here on purpose: a lost connection is counted as a stop of the game
  // and not told as a refusal.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(controller.stops, 1) << "the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(LairSiegeScreenTest, TheListSaysWhenNoLairBossIsUnderSiegeAndShowsTheOnesJoined) {
  OpenList({});
  EXPECT_TRUE(main.ListMediator()->IsShown());
  // Said as every empty list says it, under a picture of its own, and not again over the frame.
  EXPECT_EQ(Text("_emptyText"), "No lair boss is under siege.");
  EXPECT_TRUE(Shown("_emptyText"));
  EXPECT_FALSE(Shown("_infoRoot"));
  {
    // The place is looked up whether it is active or not, so that a hidden one fails the check on
    // its visibility and not the one on its existence.
    platform::Node* place = nullptr;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (node.Name() == "_emptyPlace") place = const_cast<platform::Node*>(&node);
    });
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->ActiveInHierarchy()) << "the empty list's place shows";
    const platform::Rect drawn = platform::RectTransform::Of(*place).WorldBounds();
    // The smaller side is measured, so the place can pass neither as a wide flat strip nor as a
    // tall thin one.
    EXPECT_GE(std::min(drawn.width, drawn.height), 400) << "the empty list takes the list's height";
  }
  Capture("lair_siege_list_empty");

  // The list is asked to refresh while it stays open, which sends the siege request a second time.
  // The first one is finished, so Pending() finds the new one.
  main.ListMediator()->UpdateList();
  Run(0.1);
  Answer("royal_hunt/sieges",
         SiegesReply({Siege("s1", world.clock.now, 600, world.clock.now + TimeSpan::FromHours(5))}));
  EXPECT_FALSE(Shown("_emptyText")) << "a siege under way clears the empty list's line";
  Capture("lair_siege_list");
}

TEST_P(LairSiegeScreenTest, TheAttackPanelLeadsBackToTheListOrToTheLairItCameFrom) {
  const Json siege = Siege("s1", world.clock.now, 600, world.clock.now + TimeSpan::FromHours(5));
  OpenList({siege});
  main.ListMediator()->OnSiegeClick("s1");
  Run(0.1);
  // The panel may ask for the siege's details or do with what the list brought. The reply is given
  // only if a request is waiting, so the test holds for both.
  if (Pending("royal_hunt/sieges/s1")) {
    Json reply = Json::MakeObject();
    reply.Set("siege", siege);
    Answer("royal_hunt/sieges/s1", generic::WriteJson(reply));
  }
  ASSERT_TRUE(main.AttackMediator()->IsShown());
  Capture("lair_siege_attack");

  main.AttackMediator()->OnHideAttackClick();
  Run(0.1);
  EXPECT_TRUE(main.ListMediator()->IsShown()) << "opened from the HUD, back is the list";
  EXPECT_TRUE(subViews.empty());

  const model::MissionId lair = model::MissionId::ForRealm("0b1c2d3e-0000-4000-8000-000000000001",
                                                           config::RealmEntityType::Lair, false);
  // From here the screen behaves as if it had been opened from a lair, which changes where the
  // back button of the same siege leads.
  main.SetLair(lair);
  main.ListMediator()->OnSiegeClick("s1");
  Run(0.1);
  main.AttackMediator()->OnHideAttackClick();
  // The size is asserted and not just expected, because the lines below read the first entry.
  ASSERT_EQ(subViews.size(), 1u) << "opened from a lair, back is that lair's bosses";
  EXPECT_TRUE(subViews[0].first.Like(lair));
  EXPECT_EQ(subViews[0].second, model::RoyalHuntViewState::Bosses);
  EXPECT_TRUE(main.Lair().IsDefault()) << "and the lair is forgotten";

  main.SetLair(lair);
  // The fixture's destructor calls Remove() once more, so closing a screen that is already closed
  // has to work.
  main.Remove();
  EXPECT_TRUE(main.Lair().IsDefault()) << "closing forgets the lair too";
}

// Bool() yields false and true, so each test runs once in portrait and once in landscape, with the
// name of the orientation at its end.
INSTANTIATE_TEST_SUITE_P(Orientations, LairSiegeScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace orvik::features::sieges
