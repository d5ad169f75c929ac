// The boss siege screen against its requests: it opens on the week's rating once that has loaded,
// the sieges button leads to the list of bosses, a boss to its attack panel, and an attack goes out
// only with a full deck and leaves the panel working whatever the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../bank/purchase_fakes.h"
#include "../battler/support/battler_world.h"
#include "../battler/support/league_screen.h"
#include "../battler/support/selector_world.h"
#include "../loot/loot_fakes.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/realms/realms_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/install.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/realms/install.h"
#include "features/sieges/install.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/boss_siege_ui_mediator.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_bank_mediator.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "model/battler/siege_data.h"
#include "model/chat/chat_controller.h"
#include "model/events/bank_events.h"
#include "model/events/realm_events.h"
#include "model/events/request_events.h"
#include "model/events/siege_events.h"
#include "model/formulas/siege_config_mask.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/avatar.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/ratings/ratings_helper.h"
#include "model/settings/game_settings.h"
#include "net/session/online_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/toggle.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/info_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::sieges {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

// The current period's number. It is also part of the address the tests wait for, as in
// period=700, so changing it means changing those strings too; the previous period is 699.
constexpr std::int32_t kWeek = 700;
// The row of the siege table built in the fixture's constructor. Both periods carry it, which is
// how the week's titles, bosses and rewards are found.
constexpr std::int32_t kSiege = 4;
// Boss 8 fights as hero 900, whose card has 1000 hit points. The shares and bars expected below
// rest on that: 250 points of damage read as 25.00%.
constexpr std::int32_t kBoss = 8;
// Boss 9 fights as hero 901, whose card has 0 hit points, for the case where a share of the damage
// has nothing to be divided by.
constexpr std::int32_t kEmptyBoss = 9;

// Two bosses (one of no hit points) and ten kinds of units the player holds.
constexpr std::string_view kCards =
    "900;boss_icon;;;hero;0;0;10;50;;;;1000;10;10;10;10;10;0;1;SIEGE_BOSS_1;0;\n"
    "901;boss_icon;;;hero;0;0;10;50;;;;0;10;10;10;10;10;0;1;SIEGE_BOSS_2;0;\n"
    "910;;;;unit;510;0;10;50;;;;100;10;10;10;10;10;0;1;UNIT_0;0;\n"
    "911;;;;unit;511;0;10;50;;;;100;10;10;10;11;10;0;1;UNIT_1;0;\n"
    "912;;;;unit;512;0;10;50;;;;100;10;10;10;12;10;0;1;UNIT_2;0;\n"
    "913;;;;unit;513;0;10;50;;;;100;10;10;10;13;10;0;1;UNIT_3;0;\n"
    "914;;;;unit;514;0;10;50;;;;100;10;10;10;14;10;0;1;UNIT_4;0;\n"
    "915;;;;unit;515;0;10;50;;;;100;10;10;10;15;10;0;1;UNIT_5;0;\n"
    "916;;;;unit;516;0;10;50;;;;100;10;10;10;16;10;0;1;UNIT_6;0;\n"
    "917;;;;unit;517;0;10;50;;;;100;10;10;10;17;10;0;1;UNIT_7;0;\n"
    "918;;;;unit;518;0;10;50;;;;100;10;10;10;18;10;0;1;UNIT_8;0;\n"
    "919;;;;unit;519;0;10;50;;;;100;10;10;10;19;10;0;1;UNIT_9;0;\n";

// A calendar that stands still: ratings, sieges, labyrinth and hunt share the same two periods
// whatever the clock says. Of the features it can switch, sieges alone are on, and a test may turn
// them off through the public flag while the screen is open. The realm id passed in is ignored.
class SiegeRealms final : public model::IRealmsController {
 public:
  explicit SiegeRealms(const testing::FakeServerClock& clock) : inner(clock) {}
  std::int32_t SiegeOffset() const override { return 0; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return current; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return previous; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return current; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return previous; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return current; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return previous; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return current; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return previous; }
  bool SiegesEnabled(std::int32_t) const override { return sieges; }
  bool LeaguesEnabled(std::int32_t) const override { return false; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return false; }
  bool RoyalHuntEnabled(std::int32_t) const override { return false; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return false; }
  bool AreRatingsUnlocked(std::int32_t) const override { return false; }
  // The time comes from the fake built on the fixture's clock, so the realm and the mediators,
  // which are given that same clock, agree on the hour.
  model::ServerTime GetServerTime() const override { return inner.GetServerTime(); }

  testing::FakeRealms inner;
  bool sieges = true;
  // The week runs from 30 March to 6 April 2026, and the tests that need a date play on 1 April,
  // inside it. The previous period ends at the very moment this one starts, so no gap lies between
  // them.
  model::RatingPeriod current{kWeek, kSiege, DateTime(2026, 3, 30), DateTime(2026, 4, 6)};
  model::RatingPeriod previous{kWeek - 1, kSiege, DateTime(2026, 3, 23), DateTime(2026, 3, 30)};
};

// One row for each reward, named by its kind and id, and a first-place medal for the players' first
// place reward; it keeps the names in the order asked.
class NamedRewards final : public model::IRatingsHelper {
 public:
  void AddClanLeaderSeparator(std::vector<model::WeeklyRatingsRewardUIItemData>& rows) override {
    rows.push_back(model::WeeklyRatingsRewardUIItemData{.IsSeparator = true, .ExplicitTitle = "leader"});
    log.push_back("leader");
  }
  // Places are added before scores, each in the order given, so the log shows both which rewards
  // the caller picked and how it sorted them. The medal hangs on place reward 1, which the siege
  // table lists for players; the clans' place rewards are 2 and 3, so a clan table gets none.
  void AddRewards(const model::PlaceRewards& places, const model::ScoreRewards& scores,
                  std::vector<model::WeeklyRatingsRewardUIItemData>& rows,
                  std::vector<std::shared_ptr<model::LootUIItemData>>& loot, bool allowCrowns) override {
    EXPECT_TRUE(allowCrowns);
    for (const auto& place : places) {
      Add(rows, "place " + std::to_string(place->ID));
      if (place->ID == 1) {
        auto item = std::make_shared<model::LootUIItemData>();
        item->Type = config::LootType::PlayerReward;
        item->Icon = "medal_icon";
        item->Title = "Siege champion";
        item->range = {1, 1};
        loot.push_back(std::move(item));
      }
    }
    for (const auto& score : scores) Add(rows, "score " + std::to_string(score->ID));
  }
  void ShowLootPopup(std::int32_t) override {}
  std::vector<std::string> log;

 private:
  void Add(std::vector<model::WeeklyRatingsRewardUIItemData>& rows, std::string title) {
    // The log takes its copy first, because the next line moves the title into the row.
    log.push_back(title);
    rows.push_back(model::WeeklyRatingsRewardUIItemData{.ExplicitTitle = std::move(title)});
  }
};

class OneRealm final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t) const override {
    config::RealmConfig realm;
    realm.ShowLocation = true;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// Makes one row of a rating or of a siege's attackers. An empty country leaves the key out
// altogether instead of sending an empty text, so the reply looks like that of a player with no
// country.
Json Row(const std::string& id, std::int32_t rank, std::int64_t points, const std::string& name,
         const std::string& country = "") {
  Json row = Json::MakeObject();
  row.Set("user_id", id);
  row.Set("rank", rank);
  row.Set("points", points);
  row.Set("name", name);
  if (!country.empty()) row.Set("country", country);
  return row;
}

// The detail reply for one siege, with no refill part. Tests that care about the attacks left
// build the reply by hand, since they need a refill object beside the siege.
std::string Wrapped(Json siege) {
  Json reply = Json::MakeObject();
  reply.Set("siege", std::move(siege));
  return generic::WriteJson(reply);
}

// Builds a week's ratings. Both lists are written even when empty, and the totals are fixed at 120
// players and 9 clans whatever rows are passed, so the totals say nothing about the rows. The rows
// come by value and are moved into the arrays.
std::string Scores(std::int32_t period, std::vector<Json> players, std::vector<Json> clans = {}) {
  Json reply = Json::MakeObject();
  reply.Set("period", period);
  Json list = Json::MakeArray(), clanList = Json::MakeArray();
  for (Json& row : players) list.Push(std::move(row));
  for (Json& row : clans) clanList.Push(std::move(row));
  reply.Set("scores", list);
  reply.Set("clan_scores", clanList);
  reply.Set("total_users", 120);
  reply.Set("total_clans", 9);
  return generic::WriteJson(reply);
}

// Makes a siege as the server sends it. The boss id goes out masked by the creation and update
// times, so those two fields have to carry exactly the times given to the mask; here creation is
// one hour before the update. The caller picks the hit points left and the end.
Json Siege(const std::string& id, std::int32_t boss, const DateTime& updated, std::int64_t hp,
           const DateTime& ends, bool personal = false) {
  const DateTime created = updated - TimeSpan::FromHours(1);
  Json siege = Json::MakeObject();
  siege.Set("id", id);
  siege.Set("boss_config_id", model::siege_mask::Mask(boss, created, updated));
  siege.Set("created_at", created.ToString());
  siege.Set("updated_at", updated.ToString());
  siege.Set("expires_at", ends.ToString());
  siege.Set("current_hp", hp);
  siege.Set("total_users", 2);
  siege.Set("private", personal);
  return siege;
}

// A chat that only records the sieges shared into it.
class SharingChat final : public model::IChatController {
 public:
  bool AutoTranslateSupported() const override { return false; }
  bool AutoTranslateDisabled() const override { return false; }
  void SetAutoTranslateDisabled(bool) override {}
  std::int32_t Limit() const override { return 0; }
  const std::vector<model::ChatType>& UpdateOrder() const override { return _order; }
  const std::optional<std::string>& LocalChatID() const override { return _none; }
  const std::optional<std::string>& LocalChatFlag() const override { return _none; }
  bool Initialized() const override { return true; }
  bool CanReadChat(model::ChatType) const override { return false; }
  model::ChatWritePermission CanWriteToChat(model::ChatType, std::int32_t) const override {
    return model::ChatWritePermission::CantRead;
  }
  std::string GetChatName(model::ChatType) const override { return {}; }
  bool ChatExists(const std::string&) const override { return false; }
  // The method must return a reference and there is no collection to give, so a call throws and
  // fails the test instead of handing back something made up.
  model::IChatMessageCollection& GetMessages(model::ChatType) override { throw std::logic_error("not used"); }
  void RequestNewMessages(model::ChatType, Finished) override {}
  void GetHistory(model::ChatType, Finished) override {}
  std::int32_t GetOnlineCount(model::ChatType) const override { return 0; }
  void DeleteUnsent(model::ChatType, const model::ChatMessageId&) override {}
  void SendTextMessage(model::ChatType, const std::string&, Sent) override {}
  void SendIgnoreMessage(model::ChatType, const std::string&, const std::string&, std::int32_t) override {}
  void RetrySending(model::ChatType, const model::ChatMessageId&, Sent) override {}
  // The two kinds of siege get different prefixes, so an expected "boss s1" also proves that the
  // siege did not go out as a lair. Sharing is recorded although this chat says it can be neither
  // read nor written.
  void SendBossSiege(const std::string& siegeId) override { shared.push_back("boss " + siegeId); }
  void SendLairSiege(const std::string& siegeId) override { shared.push_back("lair " + siegeId); }
  void SendRecipe(std::int32_t) override {}
  void LearnRecipe(const std::string&, std::function<void(std::optional<config::RecipeData>)>) override {}
  void RefreshChat(model::ChatType) override {}
  bool IsBlocked(const std::string&) const override { return false; }

  std::vector<std::string> shared;

 private:
  // This list and the empty optional below exist so that the getters returning references have
  // something lasting to refer to.
  std::vector<model::ChatType> _order;
  std::optional<std::string> _none;
};

// Runs the whole boss siege screen in a real canvas, with fakes in place of the server, stock,
// bank and clocks. The parameter picks the orientation: true is landscape, false portrait. A test
// usually opens the screen, answers requests by their address, dispatches the view's signals as if
// buttons were pressed, and then reads the nodes and the fakes.
class BossSiegeScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  BossSiegeScreenTest() : ui(GetParam()), realms(world.clock) {
    ui::testing::InstallTestComponents();
    // The registry is global and this constructor runs anew for each test, so the heroes'
    // components are installed only while HeroPortrait is not there yet.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    battler::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The screen's template is placed in a column of a canvas made for the orientation: 752 wide
    // at the left of 1280 by 720, or 640 wide in the centre of 720 by 1280. The layout checks
    // further down measure inside this column.
    ui.library->AddSource("test/siege_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720\"/><Node anchor=\"left-stretch\" width=\"752\">"
                                          : "720, 1280\"/><Node anchor=\"center-stretch\" width=\"640\">") +
                              "<Use template=\"sieges/boss_siege_view\"/></Node></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/siege_canvas", nullptr);
    // The search takes in inactive nodes, as the view may not be switched on until the mediator
    // opens it.
    view = root.GetComponentInChildren<BossSiegeUIView>(platform::Search::IncludeInactive);
    generic::SetRoutineClock(&time);

    // The tables hang together by id. Siege 4 lists bosses 8 and 9, with 8 as its big boss.
    // Players have place reward 1 and score reward 11, clans place 2 and score 12, and clan
    // members place 3 and scores 13 and 14. Rewards 13 and 14 stand at 50 and 900 points, in
    // rising order, so that a descending sort can be seen.
    config::testing::FixtureTables tables;
    tables
        .Add(config::tables::BossSiegePlaceRewardsConfigTable,
             "id;place;loot;ishidden;isenabled\n1;1;7:1;0;1\n2;1;7:2;0;1\n3;1;7:3;0;1\n")
        .Add(config::tables::BossSiegeConfigTable,
             "id;nameid;descrid;currencyicon;currencyinfo;bossesid;bigbossesid;placerewards;"
             "scorerewards;"
             "clanplacerewards;clanscorerewards;clanmemberplacerewards;clanmemberscorerewards;isenabled\n"
             "4;SIEGE_1;SIEGE_1_RULES;coin;SIEGE_1_SCORE;8,9;8;1;11;2;12;3;13,14;1\n")
        .Add(
            config::tables::BossSiegeBossesConfigTable,
            "id;bossname;bosstype;players;heroid;points;ishidden;isenabled\n8;SIEGE_BOSS_1;1;30;900;500;0;1\n"
            "9;SIEGE_BOSS_2;1;30;901;500;0;1\n")
        .Add(config::tables::BossSiegeGenerationConfigTable,
             "bosstype;generationtime;generationduration;isenabled\n1;14;3;1\n")
        .Add(config::tables::BossSiegeScoreRewardsConfigTable,
             "id;score;loot;ishidden;isenabled\n11;100;7:1;0;1\n12;200;7:1;0;1\n13;50;7:1;0;1\n14;900;7:1;0;"
             "1\n")
        .Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::BossSiegeWeeksConfigTable, "id;week;isenabled\n");
    config::testing::ConfigurePass(siegeConfig, tables);

    profile.NetworkingNotifier = &networking;
    // The profile gets its notifier first and is told of its injection after, the same order the
    // mediators follow at the end of this constructor.
    profile.OnInjected();
    // The requests announce their answers on the same siege notifier that the attack and restoring
    // mediators are given. That lets a test play a server's answer by notifying siegeEvents
    // directly.
    requests.SiegeNotifier = &siegeEvents;
    requests.OnlineController = &online;
    requests.UserProfile = &profile;
    requests.DateTimeProvider = &world.clock;
    main.RealmNotifier = &realmEvents;
    main.UserProfile = &profile;
    main.RealmsController = &realms;
    main.ScreenManager = &screens;
    main.RoutineExecutor = &ui.routines;
    main.DateTimeProvider = &world.clock;
    main.Requests = &requests;
    main.LootConfig = &cards.lootConfig;
    main.LootHelper = &cards.loot;
    main.LootDescriber = &world.loot;

    // The mediators of the separate panels belong to the main one and are reached through it. Each
    // takes its services as plain pointers to members of this fixture, so a service shared by two
    // panels is one object and a change made through one is seen by the other.
    SiegeRatingsMediator& ratings = *main.RatingsMediator();
    ratings.RealmsController = &realms;
    ratings.Requests = &requests;
    ratings.RoutineExecutor = &ui.routines;
    ratings.RequestController = &controller;
    ratings.DateTimeProvider = &world.clock;
    ratings.ProfileHelper = &avatars;
    ratings.UserProfile = &profile;
    ratings.BossSiegeConfig = &siegeConfig;
    ratings.RealmsConfig = &realmsConfig;
    ratings.ScreenManager = &screens;
    ratings.Localization = &world.texts;
    SiegeListMediator& list = *main.ListMediator();
    list.DateTimeProvider = &world.clock;
    list.Requests = &requests;
    list.RoutineExecutor = &ui.routines;
    list.RequestController = &controller;
    list.OnlineController = &online;
    list.SiegeConfig = &siegeConfig;
    list.BattlerConfig = &world.battlerConfig;
    list.Localization = &world.texts;
    list.Spinner = &spinner;
    list.LootConfig = &cards.lootConfig;
    list.LootHelper = &cards.loot;
    list.LootDescriber = &world.loot;
    SiegeAttackMediator& attack = *main.AttackMediator();
    attack.SiegeNotifier = &siegeEvents;
    attack.Requests = &requests;
    attack.RoutineExecutor = &ui.routines;
    attack.DateTimeProvider = &world.clock;
    attack.RequestController = &controller;
    attack.OnlineController = &online;
    attack.SiegeConfig = &siegeConfig;
    attack.BattlerConfig = &world.battlerConfig;
    attack.RealmsConfig = &realmsConfig;
    attack.UserProfile = &profile;
    // The same decks object is given to the deck mediator below: a deck saved there is the deck an
    // attack checks here.
    attack.DecksProfile = &decks;
    attack.Localization = &world.texts;
    attack.HeroFrameRegistry = &world.frames;
    attack.Spinner = &spinner;
    // Attack and deck panels also share the party selector, so both read one choice of cards.
    attack.BattlerPartySelector = &cards.selector;
    attack.ChatController = &chat;
    attack.PopupManager = &popups;
    SiegeDecksMediator& decksMediator = *main.DecksMediator();
    decksMediator.HeroesProfile = &world.heroes;
    decksMediator.HeroesConfig = &cards.heroes.heroes;
    decksMediator.DecksProfile = &decks;
    decksMediator.BattlerConfig = &world.battlerConfig;
    decksMediator.LootConfig = &cards.lootConfig;
    decksMediator.LootHelper = &cards.loot;
    decksMediator.LootDescriber = &world.loot;
    decksMediator.SiegeRequests = &requests;
    decksMediator.RequestController = &controller;
    decksMediator.NetworkingNotifier = &networking;
    decksMediator.BattlerClickerUIFormer = &cards.former;
    decksMediator.BattlerPartySelector = &cards.selector;
    decksMediator.Localization = &world.texts;
    // Five of each unit are in stock, under loot ids 510 to 519, which the cards 910 to 919 name
    // in their rows. The deck tests count from here: a deck with two of 510 leaves 3, and one with
    // three of 519 leaves 2.
    for (std::int32_t loot = 510; loot < 520; ++loot) cards.loot.held[loot] = 5;
    SiegeIntervalMediator& interval = *main.IntervalMediator();
    interval.DateTimeProvider = &world.clock;
    interval.RealmsController = &realms;
    interval.BossSiegeConfig = &siegeConfig;
    interval.BattlerConfig = &world.battlerConfig;
    SiegeRulesMediator& rules = *main.RulesMediator();
    rules.DateTimeProvider = &world.clock;
    // The rewards asked for by the rules panel land in the log of this helper, which the rules
    // test compares.
    rules.RatingsHelper = &rewards;
    rules.BossSiegeConfig = &siegeConfig;
    rules.ScreenManager = &screens;
    rules.Localization = &world.texts;
    SiegeRestoringMediator& restoring = *main.RestoringMediator();
    restoring.SiegeNotifier = &siegeEvents;
    restoring.RequestController = &controller;
    // Counting the horns and spending them go through one fake stock: it is this helper and also
    // the LootController set a few lines down. A test can therefore read held to see a horn leave
    // or come back.
    restoring.LootHelper = &cards.loot;
    restoring.LootDescriber = &world.loot;
    restoring.Localization = &world.texts;
    restoring.GameSettings = &settings;
    restoring.DateTimeProvider = &world.clock;
    restoring.Requests = &requests;
    restoring.RoutineExecutor = &ui.routines;
    restoring.UserProfile = &profile;
    restoring.LootController = &cards.loot;
    restoring.NetworkingNotifier = &networking;
    SiegeBankMediator& bank = *main.BankMediator();
    bank.BankNotifier = &bankEvents;
    bank.NetworkingNotifier = &networking;
    // The bank's offers come from lots, and infos is built over the same lots, so the entry added
    // below can be found both ways.
    bank.BankConfig = &lots;
    bank.BankHelper = &infos;
    bank.LootHelper = &cards.loot;
    bank.LootDescriber = &world.loot;
    bank.BossSiegeConfig = &siegeConfig;
    bank.LootConfig = &cards.lootConfig;
    // The lot that restores every attack: a big horn for 30 cash.
    auto horn = std::make_shared<config::BankEntry>();
    horn->Id = 750;
    horn->NameID = "BANK_LOT_750";
    horn->IconID = "loot_56";
    horn->PriceAmount = 30;
    horn->LootPrice = std::make_shared<config::LootBaseData>(60, config::LootType::Cash, 0, false, false);
    lots.entries.push_back(horn);
    // Injection is announced last, once the pointers above are in place, for a mediator may use
    // its services as soon as it is told.
    main.OnInjected();
    ratings.OnInjected();
    bank.OnInjected();
    // Long names, as a translation may make them.
    world.texts.texts = {{"SIEGE_1", "Siege of the Bone Tower beneath the Ashen Hills"},
                         {"SIEGE_BOSS_1", "Tower Warden of the Seventh Gate"},
                         {"SIEGE_BOSS_2", "Hollow Colossus"},
                         {"BOSS_SIEGE_ATTACK_RATING_SCORE", "{0} ({1}%)"},
                         {"BOSS_SIEGE_CARDS_TITLE", "Siege deck"},
                         {"BOSS_SIEGE_CARDS_BUTTON_SAVE", "Save"},
                         {"BOSS_SIEGE_HINT", "Bosses under siege: {0} of {1}"},
                         {"BOSS_SIEGE_BIG_BOSS_SOON", "A calamity rises in"},
                         {"SIEGE_1_RULES", "Strike the tower's wardens with your clan before the week ends."},
                         {"SIEGE_1_SCORE", "Every point of damage is a point."},
                         {"BOSS_SIEGE_RESTORE_TITLE_1", "Blow: one attack"},
                         {"BOSS_SIEGE_RESTORE_TITLE_2", "Blow: all attacks"}};
  }
  ~BossSiegeScreenTest() override {
    // The screen is taken down while the view, the notifiers and the fakes still live. Then the
    // global routine clock is cleared, because it points at a member of this fixture.
    main.Remove();
    generic::SetRoutineClock(nullptr);
  }

  // Initialises the mediator with the view and runs two frames, enough for its routine to send the
  // first request. Nothing is answered here. To open a second time in one test, call main.Remove()
  // first.
  void Open() {
    main.Initialize({static_cast<ui::BaseView*>(view)});
    Run(0.1);
  }
  // Moves the routines' clock and the server's clock on together, a frame at a time.
  void Run(double seconds, double frame = 0.05) {
    // Both clocks move before the frame runs, so routines in that frame already see the new time.
    // The tiny margin keeps rounding in the sum from adding a frame: Run(0.1) is two frames of
    // 0.05. A time that the frame does not divide is rounded up to a whole frame.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      time.Advance(frame);
      world.clock.now = world.clock.now.AddSeconds(frame);
      ui.Frames(1);
    }
  }
  // The oldest request not yet answered.
  net::TaskPtr Next() {
    // Requests are kept in the order sent, so the first unfinished one is the oldest. Null means
    // that nothing is waiting.
    for (const auto& task : controller.sent)
      if (!task->IsDone) return task;
    return nullptr;
  }
  // The oldest request to that address not yet answered.
  net::TaskPtr Pending(const std::string& url) {
    // The address must match in full, query included. Null is a useful answer here: tests take it
    // as proof that a press asked nothing of the server. A request already answered or failed no
    // longer counts.
    for (const auto& task : controller.sent)
      if (!task->IsDone && task->ShortUrl == url) return task;
    return nullptr;
  }
  void Answer(const std::string& url, const std::string& reply) {
    net::TaskPtr task = Pending(url);
    // ASSERT_TRUE leaves this helper alone, not the test that called it: with no such request the
    // failure is recorded and the test goes on. After an answer two frames are run, so that the
    // waiting routine can draw the result.
    ASSERT_TRUE(task) << url;
    controller.Answer(task, reply);
    Run(0.1);
  }
  std::string SiegesReply(std::vector<Json> sieges) {
    Json reply = Json::MakeObject();
    Json list = Json::MakeArray();
    for (Json& siege : sieges) list.Push(std::move(siege));
    reply.Set("sieges", list);
    // The reply carries the fixture's time at the moment it is built. Build it right when it is
    // needed, after any Run, or it will bring an old hour.
    reply.Set("backend_time", world.clock.now.ToString());
    return generic::WriteJson(reply);
  }
  // Returns the first node of that name in the whole world, inactive ones included. An absent name
  // is recorded as a failure and gives null, yet the test goes on, so check the result before
  // using it. The cast is there because the walk hands out const nodes.
  platform::Node* Find(const std::string& name) {
    platform::Node* found = nullptr;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (!found && node.Name() == name) found = const_cast<platform::Node*>(&node);
    });
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  bool Shown(const std::string& name) {
    platform::Node* node = Find(name);
    // Looks at the node with all its parents: a node that is switched on itself but sits in a
    // hidden panel counts as not shown.
    return node && node->ActiveInHierarchy();
  }
  // Reads a label whether it is shown or not, so a matching text does not prove that the player
  // sees it; pair it with Shown for that. A node without a label gives an empty text and no
  // failure, while an absent node fails.
  std::string Text(const std::string& name) {
    platform::Node* found = nullptr;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (!found && node.Name() == name) found = const_cast<platform::Node*>(&node);
    });
    EXPECT_NE(found, nullptr) << name;
    auto* label = found ? found->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : std::string();
  }
  // A label's text under the given node, found by name at any depth.
  static std::string TextUnder(const platform::Node& root, const std::string& name) {
    // Searching below one widget keeps a label of the same name elsewhere on the screen from being
    // read by mistake. The walk goes depth first and passes over empty texts, so the first label
    // with something in it wins.
    if (root.Name() == name)
      if (auto* label = root.GetComponent<platform::Label>()) return std::string(label->Text());
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (std::string text = TextUnder(root.Child(i), name); !text.empty()) return text;
    return {};
  }
  // Brings the screen to its list with two bosses: s1, with 600 hit points and two hours left, and
  // the personal s2, with 1000 and half an hour. The ratings have to be answered first, because
  // the screen waits for them as it opens. The ends count from the clock at that moment.
  void OpenList() {
    Open();
    Answer("/boss_sieges/scores/?period=700", Scores(kWeek, {Row("a", 1, 900, "Ada")}));
    view->ShowSiegesClicked.Dispatch();
    Run(0.1);
    Answer("boss_sieges/sieges",
           SiegesReply({Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2)),
                        Siege("s2", kBoss, world.clock.now, 1000, world.clock.now + TimeSpan::FromMinutes(30),
                              true)}));
  }
  void Capture(const std::string& name) {
    // Pictures are taken only where the tests have a shared window; without one the step does
    // nothing and the checks still run. The orientation goes into the name so that the two runs of
    // one test do not overwrite each other.
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }

  ui::testing::EnglishTexts english;
  // Members are built in the order they are declared, and that order matters: world refers into
  // cards, and realms takes world.clock in the constructor, so both must stay below this line.
  battler::testing::SelectorWorld cards{kCards};
  battler::testing::BattlerWorld& world = cards.world;
  ui::testing::UiFixture ui;
  generic::ManualRoutineClock time;
  SiegeRealms realms;
  OneRealm realmsConfig;
  battler::testing::NoAvatars avatars;
  config::BossSiegeConfig siegeConfig;
  NamedRewards rewards;
  model::GameSettings settings;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ISiegeEvent> siegeEvents;
  framework::Notifier<model::IRealmEvent> realmEvents;
  framework::Notifier<model::IBankEvent> bankEvents;
  bank::testing::Lots lots;
  bank::testing::Infos infos{lots};
  // Keeps the requests in sent for the tests to answer or fail, and counts in stops how often the
  // game was halted for a lost connection.
  features::testing::FakeRequests controller;
  features::testing::FakeOnline online;
  ui::testing::RecordingScreens screens;
  ui::testing::FakeSpinner spinner;
  model::UserProfile profile;
  model::DecksProfile decks;
  NetworkingSiegeRequests requests;
  SharingChat chat;
  loot::testing::RecordingPopups popups;
  // Declared after the services it points to, so it is destroyed before them.
  BossSiegeUIMediator main;
  BossSiegeUIView* view = nullptr;
};

TEST(BossSiegeTemplates, Load) {
  ui::testing::ExpectFeatureTemplatesLoad(
      [](platform::ComponentRegistry& registry) {
        // The templates are loaded with a registry filled by four features, as their nodes use
        // components from outside the sieges. This is a plain test without the fixture, so it runs
        // once and not for each orientation.
        heroes::InstallHeroesComponents(registry);
        battler::InstallComponents(registry);
        realms::InstallComponents(registry);
        InstallComponents(registry);
      },
      {"sieges/", "views/boss_siege", "views/lair_siege", "views/royal_hunt"});
}

TEST_P(BossSiegeScreenTest, OpensOnTheWeeksRatingOnceItHasLoaded) {
  ASSERT_NE(view, nullptr);
  Open();
  ASSERT_EQ(controller.sent.size(), 1u) << "nothing is cached, so the week is fetched first";
  EXPECT_FALSE(view->RatingPanel()->IsActive());
  Answer("/boss_sieges/scores/?period=700",
         Scores(kWeek,
                {Row("a", 1, 900, "<b>Ada</b>", "DE"), Row("b", 2, 800, "Brannoc"), Row("c", 3, 700, "Cai"),
                 Row(profile.Id(), 57, 10, "Me")},
                {[] {
                  // A clan's row is written by hand since it is known by clan_id, where Row writes
                  // a user_id.
                  Json clan = Json::MakeObject();
                  clan.Set("clan_id", "k1");
                  clan.Set("rank", 1);
                  clan.Set("points", 5000);
                  clan.Set("name", "Ravens");
                  return clan;
                }()}));
  EXPECT_TRUE(view->RatingPanel()->IsActive());
  std::vector<ui::BattlerRatingUIItemData> rows = view->RatingPanel()->Rows();
  // Four players give five rows: places 1, 2 and 3, a separator for the gap, and the player's own
  // place 57.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].PlayerName, ui::UIHelper::Literal("<b>Ada</b>")) << "a name shows as written";
  EXPECT_EQ(rows[0].Flag, "DE");
  EXPECT_EQ(rows[1].Flag, "WOR") << "no country shows the world's flag";
  EXPECT_TRUE(rows[3].IsSeparator) << "places jump from 3 to 57";
  EXPECT_TRUE(rows[4].IsOwnRating);
  EXPECT_EQ(Text("_title"), "Siege of the Bone Tower beneath the Ashen Hills");

  // The clans tab redraws from the same reply without asking again.
  const std::size_t sent = controller.sent.size();
  view->ClansTabClicked.Dispatch();
  rows = view->RatingPanel()->Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].IsClanRating);
  EXPECT_EQ(rows[0].PlayerName, "Ravens");
  EXPECT_EQ(controller.sent.size(), sent);
  view->PlayersTabClicked.Dispatch();
  Capture("boss_siege_rating");

  // Closing goes back to the game; opening again draws at once from what is held.
  view->CloseClicked.Dispatch();
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::GameHUDView}));
  // The screen is removed and opened again with the same requests object, which still holds the
  // week's reply. The rating is therefore drawn with no answer given this time.
  main.Remove();
  Open();
  EXPECT_TRUE(view->RatingPanel()->IsActive());
  EXPECT_EQ(view->RatingPanel()->Rows().size(), 5u);
}

TEST_P(BossSiegeScreenTest, AFailedFirstLoadShowsNothingAndTheDayChangeClosesOnlyWhenSiegesEnd) {
  Open();
  net::TaskPtr first = Next();
  ASSERT_TRUE(first);
  controller.FailTask(first);
  Run(0.1);
  EXPECT_FALSE(view->RatingPanel()->IsActive());
  EXPECT_FALSE(view->SiegesWidget()->Visible());
  // The first day change comes while sieges are on and must leave the screen alone. The flag is
  // turned off before the second, and then the same event leads back to the game. The failed load
  // before it opened no other view either.
  realmEvents.Notify<model::RealmEvents::DayChanged>();
  EXPECT_TRUE(screens.opened.empty());
  realms.sieges = false;
  realmEvents.Notify<model::RealmEvents::DayChanged>();
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::GameHUDView}));
}

// The week's ratings that the screen waits for as it opens, refused by the server, are told and the
// screen closes with the game going on, where an empty screen stayed open; a lost connection stops the
// game and leaves the screen as it stood.
TEST_P(BossSiegeScreenTest, ARefusedFirstLoadIsToldAndClosesTheScreen) {
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // The constructor gives this mediator no networking notifier, so the test sets one before the
  // first Open; without it the refusals would not reach the handler above.
  main.RatingsMediator()->NetworkingNotifier = &networking;
  for (const std::int32_t status : {409, 500, 0}) {
    SCOPED_TRACE(status);
    screens.opened.clear();
    // The first round starts from a screen that was not opened yet, so there is nothing to remove.
    // Each later round takes down the one before.
    if (status != 409) main.Remove();
    Open();
    // A refused load leaves nothing held, so every round asks for the week again, and the earlier
    // requests are passed over because they are done.
    net::TaskPtr first = Pending("/boss_sieges/scores/?period=700");
    ASSERT_TRUE(first);
    net::NetworkingException failure = first->MakeException("refused");
    failure.StatusCode = status;
    first->Fail(failure);
    first->DispatchFailed();
    Run(0.1);
    EXPECT_FALSE(view->RatingPanel()->IsActive());
    EXPECT_EQ(screens.opened, status != 0 ? std::vector<model::ViewType>{model::ViewType::GameHUDView}
                                          : std::vector<model::ViewType>{});
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(controller.stops, 1) << "the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(BossSiegeScreenTest, TheListShowsLiveBossesAndDropsOneThatEnds) {
  OpenList();
  BossSiegesWidget* widget = view->SiegesWidget();
  ASSERT_TRUE(widget->Visible());
  EXPECT_FALSE(view->RatingPanel()->IsActive());
  ASSERT_EQ(widget->Count(), 2);
  // Sorted by their end: the personal boss that ends first comes first.
  EXPECT_EQ(widget->Item(0)->Id().first, "s2");
  EXPECT_EQ(widget->Item(1)->Id().first, "s1");
  EXPECT_EQ(Text("_hintText"), "Bosses under siege: 2 of 4");
  Capture("boss_siege_list");

  // The first boss's end: the next tick redraws without it and asks the server at once.
  Run(30 * 60 - 2, 1.0);
  // The coarse run of 1798 one-second frames stops about two seconds before s2 ends, which saves
  // many thousands of short frames. These 3.5 seconds then cross the end in short ones and leave
  // time for the next tick.
  Run(3.5);
  EXPECT_EQ(widget->Count(), 1);
  EXPECT_EQ(widget->Item(0)->Id().first, "s1");
  // No test step asked for this list: the request comes from the list itself after the boss ended.
  EXPECT_TRUE(Pending("boss_sieges/sieges"));
}

TEST_P(BossSiegeScreenTest, TheListTopsWithTheBigBossWindowCountingDownThenOpen) {
  // The week's big boss rises from 14:00 to 16:00; it is noon.
  OpenList();
  ASSERT_TRUE(Shown("_bigBossRoot"));
  EXPECT_TRUE(Shown("_bigBossPortrait"));
  EXPECT_TRUE(Shown("_bigBossName")) << "the coming calamity is named over its countdown";
  EXPECT_FALSE(Text("_bigBossName").empty());
  EXPECT_TRUE(Shown("_bigBossTimerLabel"));
  EXPECT_FALSE(Shown("_bigBossRightText"));
  EXPECT_FALSE(Shown("_bigBossCenterText"));
  // The expected text is worked out with the same formatter from the time really left until 14:00,
  // so the few frames OpenList has run need not be counted by hand. A key without a translation
  // stands for itself.
  EXPECT_EQ(Text("_bigBossTimer"),
            ui::UIHelper::FormatTimer((generic::DateTime(2026, 4, 1, 14, 0) - world.clock.now).TotalSeconds(),
                                      2, [](std::string_view key) {
                                        const std::string& text =
                                            localization::Localization::Shared().Get(key);
                                        return text.empty() ? std::string(key) : text;
                                      }));
  Capture("boss_siege_list_big_boss");

  world.clock.now = generic::DateTime(2026, 4, 1, 14, 30);
  // The line above jumps the server's clock alone. A little over a second of frames follows, so
  // that the panel's next tick notices the window is open.
  Run(1.1);
  EXPECT_TRUE(Shown("_bigBossRightText"));
  EXPECT_TRUE(Shown("_bigBossName")) << "and over its call";
  EXPECT_FALSE(Shown("_bigBossTimer"));
  EXPECT_FALSE(Shown("_bigBossCenterText"));
  // The name and the text under it stand clear of each other.
  const platform::Rect name = platform::RectTransform::Of(*Find("_bigBossName")).WorldBounds();
  const platform::Rect call = platform::RectTransform::Of(*Find("_bigBossRightText")).WorldBounds();
  // Fails only if the two boxes overlap in height by more than one unit, whichever stands on top.
  // With the call from 0 to 40, a name starting at 39.5 passes, while one starting at 30 does not.
  EXPECT_FALSE(name.y < call.Top() - 1 && call.y < name.Top() - 1) << "the name stands over the call";
}

TEST_P(BossSiegeScreenTest, TheRulesShowTheWeeksSiegeAndItsRewardsForPlayersOrClans) {
  OpenList();
  view->SiegesWidget()->ShowRules.Dispatch();
  Run(0.1);
  battler::BattlerRatingRulesPanel* rules = view->RatingRulesPanel();
  ASSERT_TRUE(rules->IsShown());
  EXPECT_EQ(Text("_rulesTitleText"), "Siege of the Bone Tower beneath the Ashen Hills");
  EXPECT_EQ(Text("_rulesText"), "Strike the tower's wardens with your clan before the week ends.");
  EXPECT_EQ(Text("_rulesScoreText"), "Every point of damage is a point.");
  EXPECT_FALSE(Text("_rulesTimeText").empty()) << "the countdown to the week's end";
  Capture("boss_siege_rules");

  rules->ShowRewardsClicked.Dispatch();
  Run(0.1);
  battler::BattlerRatingRewardsPanel* panel = view->RatingRewardsPanel();
  ASSERT_TRUE(panel->IsShown());
  EXPECT_TRUE(panel->BadgeShown()) << "the players' first place has its medal";
  // Siege 4 gives players place reward 1 and score reward 11, and the places are asked for before
  // the scores.
  EXPECT_EQ(rewards.log, (std::vector<std::string>{"place 1", "score 11"}));
  Capture("boss_siege_rewards");

  // The clans' table: the leader's score rewards, the clan's places, and the members' shares by
  // score from the highest under the leader's separator.
  panel->HideRewards();
  // The helper's log only grows, so it is emptied before the second table is asked for.
  rewards.log.clear();
  // The choice between players and clans is kept by the ratings mediator and read when the rewards
  // are shown, so it is set before the click.
  main.RatingsMediator()->SetIsClanRating(true);
  rules->ShowRewardsClicked.Dispatch();
  Run(0.1);
  EXPECT_FALSE(panel->BadgeShown()) << "clans have no badge";
  // Read against the tables: 12 is the clan's score reward, 2 its place reward, 3 the members'
  // place reward. The members' scores follow as 14 with 900 points and then 13 with 50, and the
  // separator is added last.
  EXPECT_EQ(rewards.log,
            (std::vector<std::string>{"score 12", "place 2", "place 3", "score 14", "score 13", "leader"}));

  rules->CloseRulesClicked.Dispatch();
  Run(0.1);
  EXPECT_FALSE(rules->IsShown());
  EXPECT_FALSE(panel->IsShown());
}

TEST_P(BossSiegeScreenTest, TheRestorePopupBlowsAHornForAttacksAndKeepsTheAutomaticChoice) {
  cards.loot.held[55] = 2;  // small horns, and no big horn
  // The loot the describer can name in this test: 55 is the small horn, 56 the big one.
  world.loot.known = {55, 56, 60};
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  Json reply = Json::MakeObject();
  reply.Set("siege", Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2)));
  Json refill = Json::MakeObject();
  // One attack of three is left. That gives room for two small horns: 1, then 2, then 3, where the
  // restoring must stop.
  refill.Set("attacks_left", 1);
  refill.Set("refill_at", (world.clock.now + TimeSpan::FromMinutes(30)).ToString());
  refill.Set("updated_at", world.clock.now.ToString());
  reply.Set("refill", refill);
  Answer("boss_sieges/sieges/s1", generic::WriteJson(reply));
  ASSERT_TRUE(view->AttackWidget()->IsShown());

  view->AttackWidget()->RestoreClicked.Dispatch();
  Run(0.1);
  BossSiegeRestorePopup* popup = view->RestorePopup();
  ASSERT_TRUE(popup->IsShown());
  // Item 0 is the small horn for one attack and item 1 the big horn for all; the numbers
  // dispatched below are these places in the popup.
  ASSERT_EQ(popup->Count(), 2);
  EXPECT_TRUE(popup->Item(0)->Interactable());
  EXPECT_TRUE(popup->Item(1)->Interactable()) << "the big horn it lacks is sold by the siege bank";
  Capture("boss_siege_restore");

  // The big horn it lacks asks nothing of the siege but offers the bank's lot, which back closes.
  popup->RestoreItemClicked.Dispatch(1);
  EXPECT_FALSE(Pending("boss_sieges/deck/refill"));
  ASSERT_TRUE(view->BuyItemsPopup()->IsShown());
  view->BuyItemsPopup()->BackClicked.Dispatch();
  EXPECT_FALSE(view->BuyItemsPopup()->IsShown());
  // A small horn asks for one attack.
  popup->RestoreItemClicked.Dispatch(0);
  net::TaskPtr task = Pending("boss_sieges/deck/refill");
  ASSERT_TRUE(task);
  // max is 0 for a single attack. The big horn sends 1 for a full refill, as the bank's test
  // shows.
  EXPECT_EQ(generic::WriteJson(task->Params), R"({"max":0})");
  EXPECT_EQ(cards.loot.held[55], 1);
  // The request has no answer yet: the horn is spent and the attack added on the player's side as
  // soon as the button is pressed.
  EXPECT_EQ(requests.RefillData().Attacks, 2) << "the restore is shown at once";

  // Full attacks turn every button off and a press does nothing.
  popup->RestoreItemClicked.Dispatch(0);
  Run(0.1);
  // The second press used the last small horn and filled the attacks to 3. This third one must
  // change neither count, so the stock stays at 0 and does not fall below it.
  popup->RestoreItemClicked.Dispatch(0);
  EXPECT_EQ(cards.loot.held[55], 0);
  EXPECT_EQ(requests.RefillData().Attacks, 3);
  EXPECT_FALSE(popup->Item(0)->Interactable());
  EXPECT_FALSE(popup->Item(1)->Interactable());

  popup->AutorestoreToggled.Dispatch(true);
  EXPECT_TRUE(settings.BossSiegeAutorestoreIsOn());
  popup->RestoreBackClicked.Dispatch();
  EXPECT_FALSE(popup->IsShown());
}

// A horn's refill the server turns down is told and gives nothing: the horn comes back, the attacks
// shown go back to the server's, and the game goes on.
TEST_P(BossSiegeScreenTest, ARefusedRefillGivesTheHornBack) {
  cards.loot.held[55] = 1;
  world.loot.known = {55, 56, 60};
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  Json reply = Json::MakeObject();
  reply.Set("siege", Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2)));
  Json refill = Json::MakeObject();
  refill.Set("attacks_left", 1);
  refill.Set("refill_at", (world.clock.now + TimeSpan::FromMinutes(30)).ToString());
  refill.Set("updated_at", world.clock.now.ToString());
  reply.Set("refill", refill);
  Answer("boss_sieges/sieges/s1", generic::WriteJson(reply));
  view->AttackWidget()->RestoreClicked.Dispatch();
  Run(0.1);
  BossSiegeRestorePopup* popup = view->RestorePopup();
  ASSERT_TRUE(popup->IsShown());

  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    // Each round starts from one horn and one attack. That holds for the second round only because
    // the first refusal put both back, so the loop also shows that a player can try again.
    popup->RestoreItemClicked.Dispatch(0);
    net::TaskPtr task = Pending("boss_sieges/deck/refill");
    ASSERT_TRUE(task);
    EXPECT_EQ(cards.loot.held[55], 0);
    EXPECT_EQ(requests.RefillData().Attacks, 2) << "the restore is shown at once";
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    Run(0.1);
    EXPECT_EQ(cards.loot.held[55], 1) << "the horn comes back";
    EXPECT_EQ(requests.RefillData().Attacks, 1) << "the server's attacks";
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  // A refusal is told to the player and does not halt the game; that is kept for a lost
  // connection.
  EXPECT_EQ(controller.stops, 0);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(BossSiegeScreenTest, TheBankSellsTheBigHornAndBlowsItOnceBought) {
  world.loot.known = {55, 56, 60};
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  Json reply = Json::MakeObject();
  reply.Set("siege", Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2)));
  Json refill = Json::MakeObject();
  // No attacks are left, so the jump to 3 further down can come from the big horn alone.
  refill.Set("attacks_left", 0);
  refill.Set("refill_at", (world.clock.now + TimeSpan::FromMinutes(30)).ToString());
  refill.Set("updated_at", world.clock.now.ToString());
  reply.Set("refill", refill);
  Answer("boss_sieges/sieges/s1", generic::WriteJson(reply));
  view->AttackWidget()->RestoreClicked.Dispatch();
  Run(0.1);

  std::vector<std::int32_t> purchases;
  generic::Tracked listener;
  bankEvents.Subscribe<model::BankEvents::InitialPurchasing>(
      model::BankEvents::InitialPurchasing::Handler::Closure(
          &listener, [&purchases](model::BankEvents::PurchasingParams params) {
            EXPECT_FALSE(params.ShowPopup) << "the bank's own popup stays shut";
            purchases.push_back(params.LotId);
          }));
  // The stock holds no big horn, so pressing its button opens the bank's offer instead of sending
  // a refill.
  view->RestorePopup()->RestoreItemClicked.Dispatch(1);
  BossSiegeBuyItemsPopup* buy = view->BuyItemsPopup();
  ASSERT_TRUE(buy->IsShown());
  EXPECT_EQ(main.BankMediator()->CurrentItem(), SiegeBankMediator::SiegeBankItem::RestoreAttacks);
  Run(0.1);
  Capture("boss_siege_buy_horn");
  // Buying only announces the wish to purchase lot 750, which the handler above records. Nothing
  // is bought by the fakes, and the test plays the bank's later answers itself.
  buy->BuyClicked.Dispatch();
  EXPECT_EQ(purchases, std::vector<std::int32_t>{750});

  // Another lot's purchase is passed over; this one's blows the horn it brought.
  auto other = std::make_shared<config::BankEntry>();
  other->Id = 751;
  bankEvents.Notify<model::BankEvents::ItemPurchased>(
      std::shared_ptr<const config::IBankItemInfo>(std::make_shared<config::BankItemInfo>(other)));
  EXPECT_TRUE(buy->IsShown());
  EXPECT_FALSE(Pending("boss_sieges/deck/refill"));
  // The purchase brings no goods here, so the horn is put in stock before the event is sent. The
  // mediator then spends it at once: the stock goes from 1 back to 0, and the attacks from 0 to 3.
  cards.loot.held[56] = 1;
  bankEvents.Notify<model::BankEvents::ItemPurchased>(infos.GetItemInfo(750));
  EXPECT_FALSE(buy->IsShown());
  EXPECT_EQ(main.BankMediator()->CurrentItem(), SiegeBankMediator::SiegeBankItem::Undefined);
  net::TaskPtr full = Pending("boss_sieges/deck/refill");
  ASSERT_TRUE(full);
  EXPECT_EQ(generic::WriteJson(full->Params), R"({"max":1})");
  EXPECT_EQ(cards.loot.held[56], 0);
  EXPECT_EQ(requests.RefillData().Attacks, 3);

  // A purchase that fails as a networking error forgets the offer and closes the panel.
  main.BankMediator()->TryToRestoreHorns();
  ASSERT_TRUE(buy->IsShown());
  buy->BuyClicked.Dispatch();
  // The failure arrives on the shared networking notifier and names no lot; the bank mediator
  // takes it as the end of the offer it has open.
  networking.Notify<model::RequestEvents::NetworkingError>(
      std::make_shared<const model::NetworkingException>("refused"));
  EXPECT_FALSE(buy->IsShown());
  EXPECT_EQ(main.BankMediator()->CurrentItem(), SiegeBankMediator::SiegeBankItem::Undefined);
  cards.loot.held[56] = 1;
  bankEvents.Notify<model::BankEvents::ItemPurchased>(infos.GetItemInfo(750));
  // The same lot blew the horn a moment ago. Now that the current item is Undefined its purchase
  // is passed over, and the horn stays in stock.
  EXPECT_EQ(cards.loot.held[56], 1) << "no restore waits any more";
}

TEST_P(BossSiegeScreenTest, TheListStopsWaitingWhenItsRefreshFails) {
  Open();
  Answer("/boss_sieges/scores/?period=700", Scores(kWeek, {Row("a", 1, 900, "Ada")}));
  view->ShowSiegesClicked.Dispatch();
  Run(0.1);
  // One owner holds the spinner while the list is fetched. It has to let go on failure as well as
  // on success, or the wait would never end.
  EXPECT_EQ(spinner.owners.size(), 1u) << "an old list waits for a fresh one";
  net::TaskPtr refresh = Pending("boss_sieges/sieges");
  ASSERT_TRUE(refresh);
  controller.FailTask(refresh);
  Run(0.2);
  EXPECT_TRUE(spinner.owners.empty());
  EXPECT_TRUE(view->SiegesWidget()->Visible()) << "the list shows what it holds";
  // The fixture's texts have no entry for this key, so the label shows the key in brackets. The
  // hint for an empty list is used because no siege was ever received.
  EXPECT_EQ(Text("_hintText"), "[BOSS_SIEGE_FIND_HINT]");
}

TEST_P(BossSiegeScreenTest, ABossOpensItsAttackPanelWithTheAttackersShares) {
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  // The spinner is held from the click until the siege's details arrive, and the panel opens only
  // then.
  EXPECT_FALSE(spinner.owners.empty());
  Json siege = Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2));
  Json scores = Json::MakeArray();
  scores.Push(Row("a", 1, 250, "Ada"));
  scores.Push(Row(profile.Id(), 2, 150, "Me"));
  siege.Set("scores", scores);
  Answer("boss_sieges/sieges/s1", Wrapped(siege));
  EXPECT_TRUE(spinner.owners.empty());
  SiegesAttackWidget* widget = view->AttackWidget();
  ASSERT_TRUE(widget->IsShown());
  EXPECT_FALSE(view->SiegesWidget()->Visible());
  ASSERT_EQ(widget->Rows().size(), 2u);
  // 250 of the boss's 1000 hit points make 25.00%. The share is taken of the full hit points, not
  // of the 600 left, which would give 41.67%.
  EXPECT_EQ(widget->Rows()[0].Score, "250 (25.00%)");
  EXPECT_TRUE(widget->Rows()[1].IsOwnRating);
  EXPECT_EQ(TextUnder(widget->OwnerNode(), "_barText"), "600 / 1,000");
  Capture("boss_siege_attack");

  // No deck of ten: the attack goes nowhere and the panel stays free.
  widget->NormalAttackClicked.Dispatch();
  // Had the press locked the panel before looking at the deck, nothing would come to unlock it, as
  // no request was sent.
  EXPECT_FALSE(main.AttackMediator()->UpdateLocked());
  // Back leads to the list.
  widget->ReturnBackClicked.Dispatch();
  EXPECT_TRUE(view->SiegesWidget()->Visible());
  EXPECT_FALSE(widget->IsShown());
}

TEST_P(BossSiegeScreenTest, ABossWithoutHitPointsShowsNoShareAndAMissingSiegeEndsTheWait) {
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("gone");
  Run(0.1);
  net::TaskPtr missing = Pending("boss_sieges/sieges/gone");
  ASSERT_TRUE(missing);
  controller.FailTask(missing);
  // The wait is measured against the mediator's own limit plus one second, so the test keeps its
  // meaning if that limit is changed.
  Run(SiegeAttackMediator::ShowWaitSeconds + 1);
  EXPECT_TRUE(spinner.owners.empty()) << "a siege that never comes does not hold the spinner";
  EXPECT_TRUE(view->SiegesWidget()->Visible());
  EXPECT_FALSE(main.AttackMediator()->IsShown());

  auto data = std::make_shared<model::SiegeFullData>();
  data->Id = "z";
  // The boss with no hit points: 40 points of damage over 0 must read as 0.00% and not as a failed
  // division.
  data->ConfigId = kEmptyBoss;
  data->CurrentHp = 0;
  data->Time = world.clock.now + TimeSpan::FromHours(1);
  model::RatingItem row;
  row.Id = "a";
  row.Place = 1;
  row.Score = 40;
  data->Players.push_back(row);
  main.Remove();
  // The siege has to be handed over between Remove and Open, as it is looked at while the screen
  // opens. The week's ratings are still held from OpenList, so no answer is needed before the
  // attack panel shows.
  main.SetRequestedSiege(data);
  Open();
  SiegesAttackWidget* widget = view->AttackWidget();
  ASSERT_TRUE(widget->IsShown()) << "the siege asked for shows at once";
  ASSERT_EQ(widget->Rows().size(), 1u);
  EXPECT_EQ(widget->Rows()[0].Score, "40 (0.00%)");
}

TEST_P(BossSiegeScreenTest, ARefusedAttackFreesThePanel) {
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  Answer("boss_sieges/sieges/s1",
         Wrapped(Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2))));
  SiegeAttackMediator& attack = *main.AttackMediator();
  auto refused = std::make_shared<model::SiegeAttackData>();
  // No attack was sent. The server's refusal is played straight into the notifier, which tests how
  // the panel takes the answer apart from how an attack is made.
  siegeEvents.Notify<model::SiegeResponseEvents::AttackSiegeResult>(refused, 409);
  EXPECT_FALSE(attack.UpdateLocked());
  EXPECT_TRUE(view->AttackWidget()->IsShown());
}

TEST_P(BossSiegeScreenTest, APersonalBossIsSummonedWithADemonHornOrForBottlesWithoutOne) {
  world.loot.known = {57};
  cards.loot.held[57] = 2;
  OpenList();
  BossSiegeFindPersonalPopup* popup = view->FindPersonalBossPopup();
  ASSERT_NE(popup, nullptr);
  view->SiegesWidget()->ShowPersonalSiegeClicked.Dispatch();
  ASSERT_TRUE(popup->IsShown()) << "a holder of demon horns confirms the summon";
  ASSERT_TRUE(popup->Info()->Interactable());
  Capture("boss_siege_find_personal");
  popup->BtnClick.Dispatch();
  EXPECT_FALSE(popup->IsShown());
  // As with the refill, the horn leaves the stock when the request goes out, before any answer: 2
  // become 1.
  EXPECT_EQ(cards.loot.held[57], 1) << "the horn is spent with the request";
  net::TaskPtr summon = Pending("boss_sieges/sieges/summon");
  ASSERT_TRUE(summon);
  EXPECT_EQ(generic::WriteJson(summon->Params), R"({"loot_id":57,"count":1})");
  Json personal = Siege("p1", kBoss, world.clock.now, 1000, world.clock.now + TimeSpan::FromHours(24), true);
  Json reply = Json::MakeObject();
  reply.Set("status", 200);
  // The list builder is reused by parsing its text and taking out the array, since this reply
  // needs a status beside it.
  reply.Set("sieges", generic::ParseJson(SiegesReply({personal}))["sieges"]);
  Answer("boss_sieges/sieges/summon", generic::WriteJson(reply));
  // The two bosses of OpenList and the one just summoned: the reply is added to the list and does
  // not replace it.
  EXPECT_EQ(view->SiegesWidget()->Count(), 3) << "the summoned boss joins the list";

  // Without a horn the bank offers the boss for bottles, and its purchase summons it.
  cards.loot.held[57] = 0;
  view->SiegesWidget()->ShowPersonalSiegeClicked.Dispatch();
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(main.BankMediator()->CurrentItem(), SiegeBankMediator::SiegeBankItem::SummonClanBoss);
  cards.loot.held[10] = 200;
  main.BankMediator()->OnTrackCBClick.Dispatch(
      std::make_shared<const config::LootBaseData>(10, config::LootType::Bottle, 0, false, false), 150);
  // The price given to the signal is paid at once: 200 bottles less 150 leave 50. The request
  // names loot 10 with a count of 1, so the count is that of the summons and not of the bottles.
  EXPECT_EQ(cards.loot.held[10], 50);
  summon = Pending("boss_sieges/sieges/summon");
  ASSERT_TRUE(summon);
  EXPECT_EQ(generic::WriteJson(summon->Params), R"({"loot_id":10,"count":1})");
  // Bottles too few: nothing is asked.
  controller.FailTask(summon);
  const std::size_t sent = controller.sent.size();
  main.BankMediator()->OnTrackCBClick.Dispatch(
      std::make_shared<const config::LootBaseData>(10, config::LootType::Bottle, 0, false, false), 150);
  // Only 50 bottles are left for a price of 150, so the number of requests sent stays as it was.
  EXPECT_EQ(controller.sent.size(), sent);
}

TEST_P(BossSiegeScreenTest, SummonItemsHeldManyTimesOpenFromTheListAndATapAsksForTheirUse) {
  cards.lootConfig.none = {60, 61};
  world.loot.known = {60, 61};
  cards.loot.held[60] = 9;
  OpenList();
  platform::Node* button = Find("_summonItems");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->ActiveSelf()) << "nine of an item are used from the inventory";
  cards.loot.held[61] = 10;
  // The button is worked out when the list is shown, so a change in stock needs the list shown
  // again before it can be seen.
  main.ShowSiegeList();
  EXPECT_TRUE(button->ActiveSelf());
  view->SiegesWidget()->ShowSummonItems.Dispatch();
  SummonItemsPopup* popup = view->SummonItems();
  ASSERT_TRUE(popup->IsShown());
  // Ten of item 61 are enough to bring up the button, but the popup then also lists item 60, of
  // which there are nine.
  ASSERT_EQ(popup->Count(), 2);
  EXPECT_EQ(popup->Item(1)->ItemId(), 61);
  Capture("boss_siege_summon_items");
  popup->Item(1)->OnClick();
  // A tap spends nothing by itself: it opens the item's hint with its use on offer, and the fake
  // describer records the id.
  EXPECT_EQ(world.loot.usable, std::vector<std::int32_t>{61}) << "its hint offers the summon";
  main.ShowSiegeList();
  EXPECT_FALSE(popup->IsShown()) << "the list shown again closes the popup";
}

TEST_P(BossSiegeScreenTest, TheChatButtonCallsTheClanOnceASiegeAndANewcomerIsToldToWait) {
  OpenList();
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  Answer("boss_sieges/sieges/s1",
         Wrapped(Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2))));
  SiegesAttackWidget* widget = view->AttackWidget();
  ASSERT_TRUE(widget->IsShown());
  widget->ChatButtonClicked.Dispatch();
  EXPECT_TRUE(chat.shared.empty()) << "a player in no clan has nobody to call";

  model::ClanBaseData clan;
  clan.ID = "k1";
  clan.Name = "Ravens";
  // The last argument marks the newcomer. The same clan and rank are written twice, first with
  // true and then with false, so this flag alone decides between the popup and the shared siege.
  profile.ClanData().Update(clan, world.clock.now, model::ClanRank::Member, true);
  widget->ChatButtonClicked.Dispatch();
  EXPECT_TRUE(chat.shared.empty());
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1u) << "a newcomer of the clan is told why";

  profile.ClanData().Update(clan, world.clock.now, model::ClanRank::Member, false);
  widget->ChatButtonClicked.Dispatch();
  widget->ChatButtonClicked.Dispatch();
  // The button was pressed twice in a row for s1, and the chat received one message.
  EXPECT_EQ(chat.shared, std::vector<std::string>{"boss s1"}) << "a siege is shared once";
}

TEST_P(BossSiegeScreenTest, ADeckOfTenIsSavedFromTheListAndLetsTheAttackGo) {
  OpenList();
  view->SiegesWidget()->EditPartyClicked.Dispatch();
  SiegeDecksMediator& decksMediator = *main.DecksMediator();
  ASSERT_TRUE(decksMediator.IsShown());
  EXPECT_FALSE(view->SiegesWidget()->Visible());
  // The mode remembers where the deck was opened from, and cancelling further down leads back to
  // the list accordingly.
  EXPECT_EQ(decksMediator.Mode(), SiegeDecksMediator::ModeFromList);
  auto* apply = view->CardsPanel()->_applyButton.Get();
  ASSERT_NE(apply, nullptr);
  EXPECT_FALSE(apply->OwnerNode().ActiveSelf()) << "nothing to save or choose yet";

  // Nine units leave the deck unsavable; the tenth makes it whole.
  for (std::int32_t card = 910; card < 919; ++card) decksMediator.OnAddCardApply(card, 2);
  EXPECT_TRUE(apply->OwnerNode().ActiveSelf());
  EXPECT_FALSE(apply->Interactable());
  decksMediator.OnAddCardApply(919, 3);
  EXPECT_TRUE(apply->Interactable());
  Capture("boss_siege_decks");
  decksMediator.OnCardsApplyClick();
  net::TaskPtr save = Pending("boss_sieges/deck");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Method, model::HttpMethod::POST) << "the server holds no squads yet";
  // The squad is a flat run of pairs, loot id and then count: card 910 with two units is written
  // as 510,2 and card 919 with three as 519,3. Ids of loot are sent, not of cards.
  EXPECT_EQ(generic::WriteJson(save->Params),
            R"({"squad":[510,2,511,2,512,2,513,2,514,2,515,2,516,2,517,2,518,2,519,3],"squad_no":0})");
  // Of the five held, two of 510 and three of 519 are taken as the save goes out, though the
  // server has not answered.
  EXPECT_EQ(cards.loot.held[510], 3) << "the deck's units leave the stock";
  EXPECT_EQ(cards.loot.held[519], 2);
  EXPECT_FALSE(decksMediator.PartyChanged());
  EXPECT_EQ(std::ranges::count_if(decks.SiegeDecks().Parties[0].Cards,
                                  [](const auto& card) { return card.has_value(); }),
            10);

  // Back to the list, a boss, and the deck now counts as whole.
  decksMediator.OnCardsCancelClick();
  EXPECT_TRUE(view->SiegesWidget()->Visible());
  EXPECT_FALSE(decksMediator.IsShown());
  view->SiegesWidget()->SiegeClicked.Dispatch("s1");
  Run(0.1);
  Answer("boss_sieges/sieges/s1",
         Wrapped(Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2))));
  ASSERT_TRUE(view->AttackWidget()->IsShown());
  // A whole deck lets the boss lead straight to its attack panel, with the deck editor staying
  // shut.
  EXPECT_FALSE(decksMediator.IsShown());
}

TEST_P(BossSiegeScreenTest, ARefusedDeckSaveIsToldAndTakenBackSoTheNextSaveSendsItAgain) {
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  OpenList();
  view->SiegesWidget()->EditPartyClicked.Dispatch();
  SiegeDecksMediator& decksMediator = *main.DecksMediator();
  for (std::int32_t card = 910; card < 919; ++card) decksMediator.OnAddCardApply(card, 2);
  decksMediator.OnAddCardApply(919, 3);
  // Taken just before the first save, so the loop can compare both the units taken and the units
  // given back with one starting point.
  const std::int64_t held510 = cards.loot.held[510], held519 = cards.loot.held[519];

  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    decksMediator.OnCardsApplyClick();
    net::TaskPtr save = Pending("boss_sieges/deck");
    ASSERT_TRUE(save);
    // POST creates the squads. A refused save must leave JustCreated true, or the next one would
    // go out as a change to squads the server does not have.
    EXPECT_EQ(save->Method, model::HttpMethod::POST) << "the server still holds no squads";
    EXPECT_EQ(cards.loot.held[510], held510 - 2);
    net::NetworkingException failure = save->MakeException("refused");
    failure.StatusCode = status;
    save->Fail(failure);
    save->DispatchFailed();
    Run(0.1);
    EXPECT_EQ(cards.loot.held[510], held510) << "the units come back to the stock";
    EXPECT_EQ(cards.loot.held[519], held519);
    EXPECT_TRUE(decks.SiegeDecks().JustCreated);
    EXPECT_TRUE(std::ranges::none_of(decks.SiegeDecks().Parties, [](const auto& party) {
      return std::ranges::any_of(party.Cards, [](const auto& card) { return card.has_value(); });
    })) << "no deck is stored";
    // The edited deck stays in the editor as unsaved. The second round relies on it: it presses
    // apply again without touching a card.
    EXPECT_TRUE(decksMediator.PartyChanged()) << "the edit is still to save";
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(controller.stops, 0);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(BossSiegeScreenTest, AnEmptyDeckListSaysWhyUnderItsPicture) {
  // The player holds no card: the list says so right under a picture of a deck drawn over most of the
  // list, as every empty list says why, where a picture little larger than a card stood in its middle.
  cards.loot.held.clear();
  OpenList();
  view->SiegesWidget()->EditPartyClicked.Dispatch();
  ASSERT_TRUE(main.DecksMediator()->IsShown());
  Run(0.1);
  auto& panel = *view->CardsPanel();
  EXPECT_TRUE(panel.Rows().empty());
  auto* said = panel._emptyText.Get();
  ASSERT_TRUE(said && said->OwnerNode().ActiveInHierarchy()) << "the empty list says why";
  // The text's parent is the area of the whole list, and the picture hangs under the text's own
  // node; the boxes compared below come from these three.
  platform::Node* place = said->OwnerNode().Parent();
  platform::Node* picture = nullptr;
  for (std::size_t i = 0; i < said->OwnerNode().ChildCount(); ++i)
    if (said->OwnerNode().Child(i).Name() == "_emptyPicture") picture = &said->OwnerNode().Child(i);
  ASSERT_TRUE(place && picture);
  const platform::Rect all = platform::RectTransform::Of(*place).WorldBounds();
  const platform::Rect made = platform::RectTransform::Of(*picture).WorldBounds();
  const platform::Rect line = platform::RectTransform::Of(said->OwnerNode()).WorldBounds();
  const float side = std::min(made.width, made.height);
  // One of the two limits is enough, as a wide list is short of height and a narrow one short of
  // width. In a list of 600 by 900 a side of 300 passes by the height, though 80% of the width
  // would ask for 480.
  EXPECT_TRUE(side >= all.height / 3 || side >= all.width * 0.8F)
      << "a picture of " << made.width << " by " << made.height << " in a list of " << all.width << " by "
      << all.height;
  // The world's y runs up the screen: the line's box starts right under the picture.
  EXPECT_GE(made.y, line.Top() - 1) << "the picture stands over the line's box";
  // The centres may differ by 5% of the list's width, which is 30 units in a list 600 wide.
  EXPECT_NEAR(made.x + made.width / 2, all.x + all.width / 2, 0.05F * all.width)
      << "the picture stands in the list's middle";
  EXPECT_TRUE(made.x >= all.x - 1 && made.Right() <= all.Right() + 1 && made.y >= all.y - 1 &&
              made.Top() <= all.Top() + 1)
      << "the picture stands inside the list";
  Capture("boss_siege_decks_empty");
}

// What a list leaves empty under its frame, in its whole place, while its picture does not show there:
// the height from the frame's bottom edge down to the place's, whichever way the world's y runs.
float StripUnder(platform::Node& panel, const std::string& frame, const std::string& place,
                 const std::string& picture) {
  auto find = [&](const std::string& name) {
    platform::Node* found = nullptr;
    std::function<void(platform::Node&)> walk = [&](platform::Node& under) {
      if (found == nullptr && under.Name() == name) found = &under;
      for (std::size_t i = 0; i < under.ChildCount() && found == nullptr; ++i) walk(under.Child(i));
    };
    walk(panel);
    return found;
  };
  platform::Node* list = find(frame);
  platform::Node* whole = find(place);
  platform::Node* drawn = find(picture);
  EXPECT_TRUE(list && whole && drawn) << frame << ", " << place << " and " << picture;
  // Gives 0 if the picture shows, because it then fills the height under the frame. An absent node
  // gives 0 too, but the expectation above has already failed the test.
  if (!list || !whole || !drawn || drawn->ActiveInHierarchy()) return 0;
  const platform::Rect listed = platform::RectTransform::Of(*list).WorldBounds();
  const platform::Rect all = platform::RectTransform::Of(*whole).WorldBounds();
  // The frame hangs from the top of its place. If the upper edges meet, y runs up and the strip is
  // the gap between the lower values: a place from 0 to 400 with a frame from 150 to 400 leaves
  // 150. Otherwise y runs down, and a frame from 0 to 250 in the same place leaves 400 - 250,
  // again 150.
  const bool up = listed.Top() >= all.Top() - 1;
  return up ? listed.y - all.y : all.Top() - listed.Top();
}

// A list of attackers or of bosses short of its place leaves no empty strip under its frame, however
// many rows it holds: the picture takes the height the frame leaves where it has room to
// show, and a height too short for it stays in the frame, whose rows then nearly fill it.
TEST_P(BossSiegeScreenTest, AListShortOfItsPlaceLeavesNoEmptyStripUnderItsFrame) {
  OpenList();
  BossSiegesWidget* list = view->SiegesWidget();
  // The widget's rows are filled directly, past the mediator, so that every count up to the
  // widget's own maximum can be tried. Rows beyond the count are hidden one by one.
  for (int count = 1; count <= list->MaxCount(); ++count) {
    for (int row = 0; row < list->MaxCount(); ++row)
      if (row < count)
        list->SetSiegeData(row, "s" + std::to_string(row), "Tower Warden", "boss_icon", "", {}, 600, 1000,
                           500, 1, 30, false);
      else
        list->HideSiege(row);
    Run(0.1);
    // Up to 20 units are allowed as a margin under the frame; more would be seen as an empty
    // strip.
    EXPECT_LE(StripUnder(list->OwnerNode(), "_scroller", "_bossPlace", "_bossPicture"), 20)
        << count << " bosses";
  }
  SiegesAttackWidget* attack = view->AttackWidget();
  attack->Show();
  for (int count = 1; count <= 12; ++count) {
    // Rows are added one after another here, not set by number as in the list above, so each round
    // has to start from an empty rating.
    attack->ClearAttackRating();
    for (int row = 0; row < count; ++row)
      attack->AddAttackRatingData({.Id = "p" + std::to_string(row), .PlayerName = "Ada", .Place = row + 1});
    attack->SetAttackData("Tower Warden", 600, 1000, 500, "boss_icon", "", {}, count, 30, true);
    Run(0.1);
    EXPECT_LE(StripUnder(attack->OwnerNode(), "_scroller", "_bossPlace", "_bossPicture"), 20)
        << count << " attackers";
  }
  attack->Hide();

  // The rating's frame ends under its places, its head where a full rating's is, with no picture of its
  // leader drawn under them as the panel's only one: a short rating leaves its height to the siege's field.
  ui::RatingPanel& rating = *view->RatingPanel();
  rating.ShowRating();
  const auto avatar = std::make_shared<model::Avatar>();
  std::optional<platform::Rect> whole;
  // Twelve places come first and set the reference for the head of the frame. One and three test
  // short ratings, and twelve again tests that the frame grows back after it has shrunk.
  for (int count : {12, 1, 3, 12}) {
    rating.ClearRating();
    for (int row = 0; row < count; ++row)
      rating.AddRatingData(
          {.Id = "p" + std::to_string(row), .PlayerName = "Ada", .Place = row + 1, .Avatar = avatar});
    rating.UpdateRating(true, false, false, true, "");
    Run(0.1);
    platform::Node* frame = nullptr;
    std::function<void(platform::Node&)> walk = [&](platform::Node& under) {
      EXPECT_NE(under.Name(), "_leaderPicture") << "a picture under " << count << " places";
      if (under.Name() == "_ratingScroller") frame = &under;
      // The walk does not stop when it finds the frame: it visits every node, so that a leader's
      // picture anywhere in the rating fails the test.
      for (std::size_t i = 0; i < under.ChildCount(); ++i) walk(under.Child(i));
    };
    walk(rating.OwnerNode());
    ASSERT_NE(frame, nullptr);
    const platform::Rect at = platform::RectTransform::Of(*frame).WorldBounds();
    if (!whole) whole = at;
    // Compares the edge at y plus height, the head of the frame, with that of the first round.
    // Only the other end may move with the number of places.
    EXPECT_NEAR(at.y + at.height, whole->y + whole->height, 1.0F) << "the frame of " << count << " places";
    // Allows 100 units for each place and 40 for the frame itself: three places may take up to
    // 340.
    EXPECT_LE(at.height, 100.0F * static_cast<float>(count) + 40.0F)
        << "the frame of " << count << " places ends under them";
  }
}

// A list with no boss under siege says why as every empty list does, in the height under its rows over a
// picture of its own, where a large crest stood between bare bands and the rows said it again.
TEST_P(BossSiegeScreenTest, AnEmptySiegeListSaysWhyUnderAPictureOfItsOwn) {
  Open();
  Answer("/boss_sieges/scores/?period=700", Scores(kWeek, {Row("a", 1, 900, "Ada")}));
  view->ShowSiegesClicked.Dispatch();
  Run(0.1);
  Answer("boss_sieges/sieges", SiegesReply({}));
  BossSiegesWidget* list = view->SiegesWidget();
  ASSERT_TRUE(list->Visible());
  EXPECT_EQ(list->Count(), 0);
  Run(0.1);
  // The empty list's own place plays the part of the picture here. While it shows, the strip
  // counts as filled and the result is 0.
  EXPECT_LE(StripUnder(list->OwnerNode(), "_scroller", "_emptyArea", "_emptyPlace"), 20);
  ASSERT_TRUE(Shown("_emptyText")) << "the empty list says why";
  EXPECT_FALSE(Shown("_bossPicture")) << "no boss is drawn";
  EXPECT_EQ(Text("_emptyText"), Text("_hintText")) << "the find hint stands under the picture";
  EXPECT_FALSE(Shown("_hintText")) << "and not again in the rows over it";
  const platform::Rect place = platform::RectTransform::Of(*Find("_bossPlace")).WorldBounds();
  const platform::Rect under = platform::RectTransform::Of(*Find("_emptyPlace")).WorldBounds();
  // The place for the empty list has to take at least half the height of the whole list, so that a
  // small box with bare bands around it does not pass.
  EXPECT_GE(under.height, place.height / 2)
      << "the empty list's place of " << under.height << " in a list " << place.height << " high";
  Capture("boss_siege_list_empty");

  // The first boss found takes the keep's place at the list's next refresh.
  Run(10.5);
  // The 10.5 seconds run above are enough for the list to ask again by itself; no button was
  // pressed.
  net::TaskPtr refresh = Pending("boss_sieges/sieges");
  ASSERT_TRUE(refresh) << "the list refreshes";
  controller.Answer(
      refresh,
      SiegesReply({Siege("s1", kBoss, world.clock.now, 600, world.clock.now + TimeSpan::FromHours(2))}));
  Run(0.2);
  // The filled reply has to undo the empty state in full: the row count, the text under the
  // picture and the hint in the rows are each checked.
  EXPECT_EQ(list->Count(), 1);
  EXPECT_FALSE(Shown("_emptyText")) << "a listed boss is drawn in the empty list's place";
  EXPECT_TRUE(Shown("_hintText")) << "the rows give the hint again";
}

// Bool() yields false and true, so each TEST_P above runs twice, once in portrait and once in
// landscape. The function turns the parameter into the ending of the test's name, which makes a
// failure show its orientation.
INSTANTIATE_TEST_SUITE_P(Orientations, BossSiegeScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace orvik::features::sieges
