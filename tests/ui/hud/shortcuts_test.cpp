// The shortcut bar's rules and the badge markers, over stand-ins of the features they ask.
#include <gtest/gtest.h>

#include "../../core/support/hero_world.h"
#include "config/quests/quests_config.h"
#include "config/ratings/weekly_ratings_config.h"
#include "framework/container/container.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/events/daily_bonuses_events.h"
#include "model/events/global_events.h"
#include "model/events/pvp_events.h"
#include "model/events/realm_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile.h"
#include "model/pvp/pvp_profile.h"
#include "model/quests/day_rewards_controller.h"
#include "model/quests/quests_controller.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_services.h"
#include "model/realm/realm_activity.h"
#include "model/realm/realms_controller.h"
#include "model/sieges/siege_services.h"
#include "model/world_map/world_map_ui.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/hud/markers/markers_helper.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/support/screen_fakes.h"

namespace orvik::ui {
namespace {

using Type = ShortcutButtonType;
using State = ShortcutButtonState;
using model::ViewType;

// Every feature the shortcuts and badges ask, answering as each test sets it.
// The daily boss, attackable when the neighbours say so.
struct DailyBoss final : model::IDailyBossController {
  // Points at a flag of the neighbours and is read without a null check, so the fixture sets it
  // before the helper is used. This is a struct of its own because its Data() returns another type
  // than the rating boss's Data(), and one class cannot override both.
  const bool* attackable = nullptr;
  bool CanAttack() const override { return *attackable; }
  std::optional<model::DailyBossData> Data() const override { return std::nullopt; }
  std::optional<model::DailyBossInfo> GetInfo(const std::optional<model::DailyBossData>&) const override {
    return std::nullopt;
  }
  // The requests drop their callbacks unanswered, so nothing that waits for a reply moves on.
  void Request(DataCallback) override {}
  void Start(DataCallback) override {}
  void Win(DataCallback) override {}
  void Lose(LoseCallback) override {}
  void Skip(DataCallback) override {}
};

// One object plays many features, so a test sets plain fields and each interface answers from
// them. The flags start out false: a test opens just what it is about, and the buttons that depend
// on the rest stay away.
class Neighbours final : public model::IRealmsController,
                         public model::IQuestsController,
                         public model::IDayRewardsController,
                         public model::IWeeklyRatingsController,
                         public model::IRatingBossController,
                         public model::IRatingBossUIMediator,
                         public model::ILabyrinthRequests,
                         public model::IScienceController,
                         public model::IPendingChestsController,
                         public model::IInfluenceController,
                         public model::IPVPProfile,
                         public model::IWorldMapUIMediator,
                         public model::IGameplayHelper,
                         public IMarkersHelper,
                         public IAbilitiesUIMediator {
 public:
  std::int32_t SiegeOffset() const override { return 0; }
  // The current and the previous period of every feature are one and the same object, so the tests
  // cannot tell them apart by their periods.
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return period; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return period; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return period; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return period; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return period; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return period; }
  // The realm's ID is ignored here and in the checks below: a feature is open in every realm or in
  // none.
  bool SiegesEnabled(std::int32_t) const override { return sieges; }
  bool LeaguesEnabled(std::int32_t) const override { return leagues; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return labyrinth; }
  bool RoyalHuntEnabled(std::int32_t) const override { return royalHunt; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 3; }
  bool MarketEnabled() const override { return market; }
  void RequestRealms(std::function<void(bool)>) override {}
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return ratings; }
  // One flag answers both whether ratings are enabled and whether they are unlocked, so the two
  // never differ here.
  bool AreRatingsUnlocked(std::int32_t) const override { return ratings; }
  // The realm's clock comes from `now`, apart from the hero world's server time. A test whose
  // outcome depends on both has to set them alike.
  model::ServerTime GetServerTime() const override { return {now, 0}; }
  model::IEverydayQuestData* Everyday() const override { return nullptr; }
  model::INewbiqQuestData* Newbiq() const override { return nullptr; }
  std::int32_t EverydayScores() const override { return 0; }
  const model::QuestRecords& Quests() const override { return quests; }
  generic::OrderedMap<std::int32_t, std::int32_t>& LocalChanges() override { return changes; }
  void Update(const std::map<std::string, std::shared_ptr<const model::QuestData>>&,
              const std::string&) override {}
  bool CanSeeNewbieTasks() const override { return newbie; }
  std::int32_t CurrentDay() const override { return 1; }
  const std::vector<model::DayRewardData>& Bonuses() const override { return bonuses; }
  std::shared_ptr<net::RequestTask> RequestRewards() override { return nullptr; }
  std::shared_ptr<net::RequestTask> ConsumeReward(std::int32_t) override { return nullptr; }
  bool CanConsumeDayReward() const override { return dayReward; }
  config::RatingStatType CurrentRatingType() const override { return ratingType; }
  const std::vector<model::RatingItem>& GetRatings(std::int32_t, bool, std::int32_t& count) const override {
    // The count is an output argument and must be written even when there are no rows. The rows
    // come from a member, as the reference has to outlive the call.
    count = 0;
    return noRows;
  }
  // No request is ever started; the null task says so.
  std::shared_ptr<net::RequestTask> RequestRatingUpdate(std::int32_t, bool) override { return nullptr; }
  std::vector<model::RatingItem> noRows;
  std::int32_t TryToKillHero() override { return 0; }
  const model::RatingBossData& Data() const override { return bossData; }
  // An empty coroutine: it ends when first run, without yielding a step.
  generic::Steps StartBattle(std::int32_t) override { co_return; }
  generic::Steps FinishBattle(model::VersusOutcome, std::shared_ptr<std::vector<std::int32_t>>) override {
    co_return;
  }
  // Null stands for no boss at all. Otherwise the pointer leads into the optional itself and holds
  // only until that field is set again.
  const config::RatingBossTier* SearchBosses() const override { return bosses ? &*bosses : nullptr; }
  bool LastTaken() const override { return true; }
  void ShowEntrance() override {}
  void ExitView() override {}
  void ShowVictory(std::shared_ptr<const config::RatingBossEntry>) override {}
  void ShowDefeat(std::shared_ptr<const config::RatingBossEntry>, const std::vector<std::int32_t>&) override {
  }
  void ShowHeroKilled(std::shared_ptr<const config::RatingBossEntry>, std::int32_t) override {}
  bool CanShowLabyrinth() const override { return true; }
  bool IsArenaEnabled() const override { return arena; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }
  std::vector<model::PendingChest> PlacedChests() const override { return chests; }
  std::shared_ptr<const model::PendingChest> SpecialChest() const override { return nullptr; }
  std::shared_ptr<const model::PendingChest> LastIssuedChest() const override { return nullptr; }
  std::int32_t CalculateCrackPrice(double) const override { return 0; }
  std::int64_t Points() const override { return 0; }
  bool CanFight() const override { return true; }
  std::int32_t BattlesFought() const override { return 0; }
  std::int32_t BattlesWon() const override { return 0; }
  std::int32_t CalculateResetCooldownPrice() const override { return 0; }
  void ResetCooldown(std::int32_t) override {}
  bool HasPending() const override { return pendingPVP; }
  std::int64_t MobsKilledSinceLastPVP() const override { return 0; }
  std::int32_t ItemLevel(std::int32_t) const override { return 0; }
  float NormalizedPanelPosition() const override { return 0; }
  void ForceCurrencyCaveReenter(std::shared_ptr<const model::IWorldMapEventEntry>) override {}
  void SwitchToOtherEvent(int) override {}
  void ShowDailyBossPopup() override {}
  void SetLevelPacksScrollEnabled(bool) override {}
  void SetInitialLevelPack(std::int32_t) override {}
  void ShowLevelPacksPopup() override {}
  bool MapScrollEnabled() const override { return true; }
  void SetMapScrollEnabled(bool) override {}
  bool LevelPacksScrollEnabled() const override { return true; }
  void SetLevelOnScroller(std::int32_t) override {}
  void ScrollToPosition(float) override {}
  void ScrollToEvent(config::WorldMapEventType, std::int32_t) override {}
  bool IsShown() const override { return false; }
  bool CanSwitchToMainCaveLevel(int) const override { return true; }
  bool ShouldShowAscendHint() const override { return ascendHint; }
  // A single marker can be active at a time. With the default, the only type that reads as active
  // is Undefined.
  bool IsActive(MarkerType type) const override { return type == glowing; }
  void ShowAscendTheWorldDialogue(bool hidePanelOnCancel, bool showAbilityIcon) override {
    // Keeps the arguments of the last call. While it is empty the dialogue was never asked for,
    // which a pair of plain flags could not tell.
    ascension = {hidePanelOnCancel, showAbilityIcon};
  }
  std::optional<model::AbilityInfo> GetAbilityInfo(config::AbilityType) const override {
    return std::nullopt;
  }

  bool ratings = false, leagues = false, sieges = false, labyrinth = false, royalHunt = false, market = false;
  model::RatingPeriod period{1, 7, {}, {}};
  model::QuestRecords quests;
  generic::OrderedMap<std::int32_t, std::int32_t> changes;
  std::vector<model::DayRewardData> bonuses;
  bool newbie = false, dayReward = false, dailyBoss = false, arena = false, pendingPVP = false;
  bool ascendHint = false;
  config::RatingStatType ratingType = config::RatingStatType::Undefined;
  std::optional<config::RatingBossTier> bosses;
  model::RatingBossData bossData;
  std::vector<model::PendingChest> chests;
  MarkerType glowing = MarkerType::Undefined;
  std::optional<std::pair<bool, bool>> ascension;
  generic::DateTime now = generic::DateTime(2026, 1, 1, 12, 0);
};

// A player without a clan whose ID also serves as the nickname, the icon and the location.
// Clearing `id` makes the game one without a player, and the setters change nothing.
class FakeUser final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 3; }
  std::optional<std::string> ClanId() const override { return std::nullopt; }
  const model::Player& CurrentPlayer() const override { return player; }
  // The clan data is the clan part of the same player object, so a change made through it shows in
  // CurrentPlayer as well.
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "player";
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// Finds nothing for any rating: no entry, a rating ID of 0 and no rewards. What the tests see of
// the ratings rests on the neighbours' flags.
class NoRatingsConfig final : public config::IWeeklyRatingsConfig {
 public:
  std::shared_ptr<const config::WeeklyRatingEntry> GetRatingEntry(int32_t) const override { return nullptr; }
  int32_t GetRatingId(int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>> GetRatingPlaceRewards(
      int32_t, bool, bool) const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>> GetRatingScoreRewards(
      int32_t, bool, bool) const override {
    return {};
  }
};

class ShortcutsTest : public ::testing::Test {
 protected:
  // Fills the helper's dependencies by hand where the game would inject them. OnInjected comes
  // last, once every field is set, since the helper may use any of them from then on.
  ShortcutsTest() {
    helper.HeroesNotifier = &world.heroesEvents;
    helper.CurrencyNotifier = &world.currency;
    helper.UINotifier = &world.uiEvents;
    helper.RealmNotifier = &realm;
    helper.PVPNotifier = &pvp;
    helper.NetworkingNotifier = &world.networking;
    helper.WeeklyRatingsConfig = &ratingsConfig;
    helper.MarkersHelper = &n;
    helper.GameplayController = &world.gameplay;
    helper.WeeklyRatingsController = &n;
    helper.RealmsController = &n;
    helper.QuestsController = &n;
    helper.GameplayHelper = &n;
    helper.RatingBossController = &n;
    helper.LabyrinthRequests = &n;
    // The daily boss reads the neighbours' flag through this pointer, so a test switches it like
    // the others, even after the wiring.
    dailyBossOf.attackable = &n.dailyBoss;
    helper.DailyBossController = &dailyBossOf;
    helper.ScienceController = &n;
    helper.PendingChestsController = &n;
    helper.DateTimeProvider = &world.serverTime;
    helper.HeroesHelper = &world.helper;
    helper.OnlineController = &world.online;
    helper.RoutineExecutor = &world.runner;
    helper.InfluenceController = &n;
    helper.UserProfile = &user;
    helper.ProgressProfile = &progress;
    helper.PVPProfile = &n;
    helper.GameplayParams = &world.params;
    helper.ScreenManager = &screens;
    helper.WorldMapUIMediator = &n;
    helper.AbilitiesUIMediator = &n;
    helper.RatingBossUIMediator = &n;
    helper.OnInjected();
  }
  // The helper is disposed of in the destructor's body, while the notifiers and the runner it was
  // given are still alive.
  ~ShortcutsTest() override { helper.OnDispose(); }

  ShortcutStates At(int level) {
    // The highest level reached only grows: each question starts from a new profile.
    progress = model::ProgressProfile();
    // The new profile was assigned over the old one in place, so the pointer the helper holds
    // stays good. Recalculate then works the states out directly, with no event and no frame.
    progress.SetMaxReachedLevel(level);
    return helper.Recalculate();
  }
  static bool Has(const ShortcutStates& states, Type type) { return states.contains(type); }

  core::testing::HeroWorld world;
  framework::Notifier<model::IRealmEvent> realm;
  framework::Notifier<model::IPVPEvent> pvp;
  Neighbours n;
  DailyBoss dailyBossOf;
  FakeUser user;
  model::ProgressProfile progress;
  testing::RecordingScreens screens;
  NoRatingsConfig ratingsConfig;
  ShortcutsHelper helper;
};

TEST_F(ShortcutsTest, LevelsOpenTheirButtonsAtTheirThresholds) {
  // With every realm feature open, the level alone decides in the cases below.
  n.leagues = n.sieges = n.royalHunt = n.market = n.labyrinth = n.newbie = true;
  struct Case {
    int level;
    Type type;
    bool shown;
  } cases[] = {
      {79, Type::Battler, false},         {80, Type::Battler, true},
      {79, Type::Chess, false},           {80, Type::Chess, true},
      {79, Type::NewbieTasks, true},      {80, Type::NewbieTasks, false},
      {80, Type::NewbieTasksInner, true}, {199, Type::Marketplace, false},
      {200, Type::Marketplace, true},     {799, Type::LairSiege, false},
      {799, Type::RoyalHunt, false},      {800, Type::LairSiege, true},
      {800, Type::RoyalHunt, true},       {3999, Type::Labyrinth, false},
      {4000, Type::Labyrinth, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Has(At(c.level), c.type), c.shown) << c.level << " " << generic::EnumName(c.type);
  user.account.MarketPlaceHidden = true;
  EXPECT_FALSE(Has(At(200), Type::Marketplace));
}

TEST_F(ShortcutsTest, TheAlwaysPresentButtonsGlowByTheirBadgesAndTheAscendButtonOnlyGlows) {
  ShortcutStates states = At(10);
  EXPECT_EQ(states.at(Type::LevelPacks), State::Normal);
  EXPECT_EQ(states.at(Type::DailyTasks), State::Normal);
  EXPECT_EQ(states.at(Type::Castles), State::Normal);
  EXPECT_FALSE(Has(states, Type::Ascend));
  n.glowing = MarkerType::DailyTasks;
  n.ascendHint = true;
  states = At(10);
  EXPECT_EQ(states.at(Type::DailyTasks), State::Glow);
  EXPECT_EQ(states.at(Type::DailyBonus), State::Normal);
  EXPECT_EQ(states.at(Type::Ascend), State::Glow);
}

TEST_F(ShortcutsTest, OutsideTheClickerOrWithoutAPlayerEveryButtonHides) {
  world.gameplay.mode = model::GameMode::PVP;
  EXPECT_TRUE(At(500).empty());
  world.gameplay.mode = model::GameMode::Custom;
  EXPECT_FALSE(At(500).empty());
  user.id.clear();
  EXPECT_TRUE(At(500).empty());
}

TEST_F(ShortcutsTest, AReadyArenaChestGlowsInsteadOfTheArenaAndNeitherShowsOnTheArenaScreen) {
  n.arena = true;
  world.profile.ActivateHero(2, 10);
  EXPECT_TRUE(Has(At(10), Type::ArenaPVP));
  model::PendingChest ready;
  ready.UnlockedAt = n.now - generic::TimeSpan::FromSeconds(1);
  n.chests = {ready};
  world.serverTime.now = n.now;
  ShortcutStates states = At(10);
  EXPECT_EQ(states.at(Type::Chest), State::Glow);
  EXPECT_FALSE(Has(states, Type::ArenaPVP));
  screens.active = ViewType::ClanArenaView;
  states = At(10);
  EXPECT_FALSE(Has(states, Type::Chest));
  EXPECT_FALSE(Has(states, Type::ArenaPVP));
}

TEST_F(ShortcutsTest, PastTwelveCountedButtonsTheLeastNeededAreDroppedInTheirOrder) {
  // Everything at once: three uncounted buttons before the cap and sixteen counted ones, the
  // desktop's infinity cave among them.
  n.ratings = n.leagues = n.sieges = n.royalHunt = n.market = n.labyrinth = n.newbie = true;
  n.dailyBoss = n.arena = n.pendingPVP = n.ascendHint = true;
  n.ratingType = config::RatingStatType::CompletedLevels;
  n.bosses = config::RatingBossTier{};
  world.profile.ActivateHero(2, 10);
  ShortcutStates states = At(5000);
  EXPECT_FALSE(Has(states, Type::RandomPVP));
  EXPECT_FALSE(Has(states, Type::ArenaPVP));
  EXPECT_FALSE(Has(states, Type::LairSiege));
  EXPECT_TRUE(Has(states, Type::RoyalHunt));
  EXPECT_EQ(states.size(), 3u + 13u) << "no other button is ever dropped";
  // With thirteen counted buttons, only the PvP button goes.
  n.dailyBoss = n.market = n.labyrinth = false;
  states = At(5000);
  EXPECT_FALSE(Has(states, Type::RandomPVP));
  EXPECT_TRUE(Has(states, Type::ArenaPVP));
  EXPECT_TRUE(Has(states, Type::LairSiege));
}

TEST_F(ShortcutsTest, TheAscendShortcutOpensThePanelWithTheDialogueAndOtherClicksReachTheirFeatures) {
  helper.Click(Type::Ascend);
  EXPECT_EQ(screens.opened, std::vector<ViewType>{ViewType::AbilitiesView});
  EXPECT_EQ(n.ascension, (std::pair<bool, bool>{true, true}));
  helper.Click(Type::Castles);
  helper.Click(Type::BossSiege);
  EXPECT_EQ(screens.popups, std::vector<ViewType>{ViewType::Castles});
  EXPECT_EQ(screens.opened.size(), 1u) << "sieges closed in the realm: the click does nothing";
}

TEST_F(ShortcutsTest, ABurstOfEventsUpdatesTheBarOnceOnTheNextFrame) {
  for (int i = 0; i < 10; ++i) realm.Notify<model::RealmEvents::DayChanged>();
  world.uiEvents.Notify<model::UIEvents::MarkersUpdated>();
  pvp.Notify<model::PVPEvents::PVPEncountered>();
  EXPECT_EQ(screens.viewAsked, 0);
  world.Frame(1.0 / 60.0);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(screens.viewAsked, 1);
  world.online.connected = false;
  realm.Notify<model::RealmEvents::DayChanged>();
  world.Frame(1.0 / 60.0);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(screens.viewAsked, 1) << "offline, the bar waits for the next event";
}

// The badge markers, built up by a container from the stand-ins above.
class MarkersTest : public ::testing::Test {
 protected:
  MarkersTest() {
    container.RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<framework::INotifier<model::IUIEvent>>(world.uiEvents)
        .RegisterInstance<framework::INotifier<framework::IGlobalEvent>>(world.globalEvents)
        .RegisterInstance<framework::INotifier<model::IDailyBonusesEvent>>(bonuses)
        .RegisterInstance<framework::INotifier<model::IQuestEvent>>(quests)
        .RegisterInstance<generic::IRoutineExecutor>(world.runner)
        .RegisterInstance<net::IOnlineController>(world.online)
        .RegisterInstance<model::IDateTimeProvider>(world.serverTime)
        .RegisterInstance<model::IRealmsController>(n)
        .RegisterInstance<model::IDayRewardsController>(n)
        .RegisterInstance<model::IQuestsController>(n)
        .RegisterInstance<config::IQuestsConfig>(world.Data().Config<config::IQuestsConfig>())
        .RegisterInstance<model::IUserProfile>(user)
        .RegisterInstance<model::PlayerProfile>(player)
        .RegisterSingleton<MarkersHelper>();
    markers = container.Resolve<MarkersHelper>();
    world.uiEvents.Subscribe<model::UIEvents::MarkersUpdated>(
        generic::Handler<>::Closure([this] { ++announced; }));
  }
  ~MarkersTest() override { container.Dispose(); }

  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Frame(1.0 / 60.0);
  }

  core::testing::HeroWorld world;
  framework::Notifier<model::IDailyBonusesEvent> bonuses;
  framework::Notifier<model::IQuestEvent> quests;
  Neighbours n;
  FakeUser user;
  model::PlayerProfile player;
  framework::Container container;
  MarkersHelper* markers = nullptr;
  int announced = 0;
};

TEST_F(MarkersTest, TakingTheDayRewardTurnsItsBadgeOffUntilTheRealmsDayEndsAndBurstsAnnounceOnce) {
  EXPECT_FALSE(markers->IsActive(MarkerType::DailyRewards));
  EXPECT_FALSE(markers->IsActive(MarkerType::Undefined));
  n.dayReward = true;
  bonuses.Notify<model::DailyBonusesEvents::DailyBonusStateChanged>();
  EXPECT_TRUE(markers->IsActive(MarkerType::DailyRewards));
  EXPECT_EQ(markers->Updater(MarkerType::DailyRewards)->ActualTo(), n.GetServerTime().EndOfDay());
  n.dayReward = false;
  bonuses.Notify<model::DailyBonusesEvents::DailyBonusStateChanged>();
  EXPECT_FALSE(markers->IsActive(MarkerType::DailyRewards));
  Wait(0.4);
  EXPECT_EQ(announced, 0) << "changes are gathered for half a second";
  Wait(0.2);
  EXPECT_EQ(announced, 1);
  bonuses.Notify<model::DailyBonusesEvents::DailyBonusStateChanged>();
  EXPECT_EQ(announced, 1) << "no change, no announcement";
}

TEST_F(MarkersTest, AStoppedGameResetsEveryBadgeSilentlyAndThePeriodicCheckBringsThemBack) {
  n.dayReward = true;
  bonuses.Notify<model::DailyBonusesEvents::DailyBonusStateChanged>();
  Wait(1);
  ASSERT_EQ(announced, 1);
  world.globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_FALSE(markers->IsActive(MarkerType::DailyRewards));
  Wait(1);
  EXPECT_EQ(announced, 1);
  world.online.connected = false;
  Wait(3.5);
  EXPECT_FALSE(markers->IsActive(MarkerType::DailyRewards)) << "no periodic check while offline";
  world.online.connected = true;
  Wait(3.5);
  EXPECT_TRUE(markers->IsActive(MarkerType::DailyRewards));
}

}  // namespace
}  // namespace orvik::ui
