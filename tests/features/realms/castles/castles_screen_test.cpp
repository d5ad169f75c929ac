// The castles screen in the game's UI root: the overview of the Dark Castle and its outposts, one
// castle's panel with its owner, status and send button, the rules, and the shield and pretender
// rows, opened the ways its openers open it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../support/service_fakes.h"
#include "config/battler/battler_config.h"
#include "features/realms/castles/castle_history.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castle_widgets.h"
#include "features/realms/castles/castles_mediator.h"
#include "features/realms/castles/clan_battle_status.h"
#include "features/realms/castles/show_castle_popup_command.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/install.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/events/missions_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/realm_events.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/avatar.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realm_entity_extensions.h"
#include "model/realm/realms_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/widgets/button.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::realms {
namespace {

using config::RealmEntityType;
using generic::DateTime;
using model::ClanRank;
using model::ViewType;
using Entity = std::shared_ptr<const model::RealmEntityData>;

// Every clan test compares against these two ids: the player joins kOurs in the fixture's
// constructor, and castles given kKings belong to another clan. Castle also picks the clan's name
// and tag by comparing the owner with kOurs.
constexpr const char* kKings = "11111111-1111-4111-8111-111111111111";
constexpr const char* kOurs = "22222222-2222-4222-8222-222222222222";

model::ClanBaseData Clan(const std::string& id, const std::string& name, const std::string& tag) {
  model::ClanBaseData clan;
  clan.ID = id;
  clan.Name = name;
  clan.Prefix = tag;
  clan.Privacy = model::ClanPrivacy::Any;
  return clan;
}

// The strings are taken by value and moved, so literals at the call build each one once. Every
// member shares one avatar name, because the tests tell members apart by name and rank.
model::ClanMember Member(std::string id, std::string name, ClanRank rank) {
  model::ClanMember member;
  member.ID = std::move(id);
  member.Name = std::move(name);
  member.Rank = rank;
  member.Avatar = "avatar_lantern";
  return member;
}

// Builds the castle of one index for the owner's clan. The index appears twice in the server id,
// so index 2 gives 33333332-0000-8000-8000-000000000002. It has to stay a single digit for the id
// to keep its shape and stay distinct. Any owner other than kOurs gets the Iron Crown as its side,
// while OwnerId keeps the id that was passed.
std::shared_ptr<model::RealmEntityData> Castle(int index, const std::string& owner) {
  auto castle = std::make_shared<model::RealmEntityData>();
  castle->Id.ConfigId = model::MissionId::RealmConfigId;
  castle->Id.ServerId =
      "3333333" + std::to_string(index) + "-0000-8000-8000-00000000000" + std::to_string(index);
  castle->Id.EntityType = RealmEntityType::DarkCastle;
  // Only index 0 is special. The screen opens that one as the Dark Castle and the other three as
  // outposts.
  castle->Id.Special = index == 0;
  castle->OwnerId = owner;
  castle->Irrelevant = false;
  // The owner's side has to go in first: the siege test reaches the neutral side as Sides[1].
  castle->Sides.push_back(model::RealmSide::Create(
      owner == kOurs ? Clan(kOurs, "Lanterns of the Long Night", "LNT") : Clan(kKings, "Iron Crown", "IRC"),
      0, 1200, 0));
  // The neutral side, which every castle carries beside its owner's.
  castle->Sides.push_back(model::RealmSide::Create(
      Clan(std::string(model::RealmEntityDataExtensions::EmptyId), "", ""), 0, 0, 0));
  // Only the main castle lists its owner's members, and it has exactly one leader, one admin and
  // one plain member. The overview test relies on that mix: the leader names the castle, the
  // single admin names one outpost, and no name is left for the other two.
  model::DarkCastleEntityData addition;
  if (index == 0)
    addition.OwnerClanMembers = {Member("p-9", "Vex the Unbowed Keeper of Gloomdelver", ClanRank::Leader),
                                 Member("p-3", "Mora", ClanRank::Admin),
                                 Member("p-5", "Tam", ClanRank::Member)};
  // The addition is set on outposts too, with an empty member list, so tests can write through
  // DarkCastleAddition on any castle without creating it first.
  castle->DarkCastleAddition = addition;
  return castle;
}

// Stands in for the realm's entities and hands out whatever a test puts in castles. Nothing here
// notifies anyone, so a test that changes the castles must also send the event or call the update
// that makes the screen read them again.
class Entities final : public model::IRealmEntitiesController {
 public:
  Entity Search(const model::MissionId&) const override { return nullptr; }
  // The requested type is ignored. The vector is copied but its pointers are shared, so a test
  // that keeps its own pointer to a castle can change that castle after the screen has opened.
  std::vector<Entity> SelfEntities(RealmEntityType) const override { return castles; }
  // Only requests for the Dark Castle type are counted, so a request for any other kind of entity
  // cannot satisfy the overview's check.
  void Request(RealmEntityType type) override { listRequests += type == RealmEntityType::DarkCastle ? 1 : 0; }
  void RequestForce(RealmEntityType) override {}
  void Request(const model::MissionId& id) override { asked.push_back(id); }
  bool SelfClanMinesRequested() const override { return false; }
  const model::LairPrivateData* Private(const model::MissionId&) const override { return nullptr; }
  generic::Steps RequestLogs(model::MissionId, bool,
                             std::function<void(const model::EntityBattleLog*)>) override {
    // The co_return makes this body a coroutine that ends without calling the callback, so no
    // battle log ever arrives through it.
    co_return;
  }
  bool HasUnwatchedLogs(const model::MissionId&) const override { return false; }
  void RestoreLairTimeline(std::optional<model::CastleShieldData>) override {}
  // The interface returns a reference, so the empty optional has to be a member; a local one would
  // be gone by the time the caller read it.
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return none; }
  void Action(const model::MissionId&, std::int32_t) override {}
  DateTime LairsLastRequest() const override { return DateTime(); }

  std::vector<Entity> castles;
  int listRequests = 0;
  std::vector<model::MissionId> asked;
  std::optional<model::CastleShieldData> none;
};

// A realm with every optional feature switched off, so only the castles take part. Tests write
// shields and claims straight into the realm member, and since CurrentRealm returns its address,
// the next read sees the change.
class Realm final : public model::IRealmsController {
 public:
  std::int32_t SiegeOffset() const override { return 0; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return period; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return period; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return period; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return period; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return period; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return period; }
  bool SiegesEnabled(std::int32_t) const override { return false; }
  bool LeaguesEnabled(std::int32_t) const override { return false; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return false; }
  bool RoyalHuntEnabled(std::int32_t) const override { return false; }
  const model::RealmInfo* CurrentRealm() const override { return &realm; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  // The callback runs before this call returns and reports failure, so a caller gets its answer
  // with no frame in between.
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  // Counts the attempts and stores nothing. The refused shield test reads the count to prove that
  // a failed request never gets as far as replacing the realm.
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override {
    ++restores;
    return false;
  }
  bool RatingsEnabled(std::int32_t) const override { return false; }
  bool AreRatingsUnlocked(std::int32_t) const override { return false; }
  // This time is fixed and does not follow the fixture's clock, so moving clock.now in a test
  // leaves it at 8 April.
  model::ServerTime GetServerTime() const override { return model::ServerTime(DateTime(2026, 4, 8), 0); }

  model::RealmInfo realm;
  int restores = 0;
  model::RatingPeriod period{0, 0, DateTime(), DateTime()};
};

// Battle settings with three parties of five heroes and a limit of three rounds. The entry lookups
// return null and the hero list is empty, so a code path that starts to need a real entry will
// need it added here.
class Rounds final : public config::IBattlerConfig {
 public:
  std::int32_t RuneRarityId() const override { return 0; }
  bool AllowSameRunes() const override { return false; }
  std::shared_ptr<const config::BattlerRuneEntry> GetRuneEntryByLoot(std::int32_t) const override {
    return {};
  }
  std::int32_t PartiesCount() const override { return 3; }
  std::int32_t PartyHeroesCount() const override { return 5; }
  std::int32_t NeededReachedLevel() const override { return 0; }
  std::int32_t UnitsLimit() const override { return 0; }
  std::int32_t GunsLimit() const override { return 0; }
  std::int32_t RoundsLimit() const override { return 3; }
  std::int32_t ArmiesMinimum() const override { return 0; }
  std::shared_ptr<const config::BattlerLeagueEntry> GetLeagueEntry(std::int32_t) const override { return {}; }
  std::vector<std::shared_ptr<const config::BattlerLeagueEntry>> GetAllLeagues() const override { return {}; }
  std::shared_ptr<const config::BattlerRuneEntry> GetRuneEntry(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::BattlerHeroEntry> GetHeroEntry(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::BattlerHeroEntry> TryHeroEntry(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::BattlerHeroEntry> FindByLootId(std::int32_t) const override { return {}; }
  const std::vector<std::shared_ptr<const config::BattlerHeroEntry>>& GetAllHeroes() const override {
    return cards;
  }
  std::shared_ptr<const config::BattlerHeroAbilEntry> GetAbilityEntry(std::int32_t) const override {
    return {};
  }
  std::shared_ptr<const config::BattlerChestEntry> GetChest(std::int32_t) const override { return {}; }
  std::optional<std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>>> GetRewards(
      std::int32_t, std::int32_t) const override {
    return {};
  }
  std::shared_ptr<const config::BattlerHeroEntry> FindByHeroId(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::HeroConfigEntry> FindByBattlerId(std::int32_t) const override { return {}; }
  std::vector<std::shared_ptr<const config::BattlerHeroEntry>> cards;
};

// Resolves an avatar by using its name as its icon, so a portrait asks for the picture that the
// test data names. The lookup by player finds nothing.
class Icons final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string& avatar, bool) const override {
    auto icon = std::make_shared<model::Avatar>();
    icon->icon = avatar;
    return icon;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(
      const std::vector<std::string>& values, bool, bool) const override {
    std::map<std::string, std::shared_ptr<const model::IAvatar>> infos;
    // A name given twice ends up as one entry, since the map is keyed by the name and the second
    // write replaces the first.
    for (const std::string& value : values) infos[value] = AvatarInfo(value, false);
    return infos;
  }
};

TEST(CastlesTemplates, Load) { ui::testing::ExpectFeatureTemplatesLoad(&InstallComponents, {"realms/"}); }

// Puts the real screen and mediator into a UI root, with fakes for the services behind them. The
// parameter is the screen size, so each test runs once in landscape and once in portrait. A usual
// test prepares entities, realm or clock, calls Open, then reads the view's state and labels.
class CastlesScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  CastlesScreenTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    // A constructor cannot use the ASSERT macros, because they return from the function on
    // failure. Checks that must stop the test are therefore in SetUp.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    user.NetworkingNotifier = &networking;
    // The order matters: the user gets its notifier first, and Join comes last because it never
    // touches the user directly and reaches it only as a notification.
    user.OnInjected();
    Join(kOurs);
    mediator.MissionNotifier = &missions;
    mediator.RealmNotifier = &realmEvents;
    mediator.BattlerConfig = &rounds;
    mediator.Spinner = &ui.spinner;
    mediator.RoutineExecutor = &ui.routines;
    mediator.RealmsController = &realm;
    mediator.RealmEntitiesController = &entities;
    mediator.DateTimeProvider = &clock;
    mediator.RequestController = &requests;
    mediator.ProfileHelper = &icons;
    mediator.UserProfile = &user;
    // The factory hands out the fixture's own mediator, so what a test sets or reads on that
    // member is what the open screen uses.
    ui.map.Add(ViewType::Castles,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
    // The map's view is registered as well, because closing a castle that was opened from the map
    // has to bring the map back.
    ui.AddView(ViewType::WorldMapUIView);
    // The default realm has the four castles the screen requires. Index 2 is the only one held by
    // the player's clan, so tests of an own outpost open 2 and tests of an enemy one open 1 or 3.
    entities.castles = {Castle(0, kKings), Castle(1, kKings), Castle(2, kOurs), Castle(3, kKings)};
  }
  // The art is loaded before the root starts, and a failure stops the test here. The screen
  // manager is passed on only after Start. A derived fixture that overrides this has to call it
  // first, as CastleChronicleTest does.
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    mediator.ScreenManager = ui.screens;
  }
  // Pairs with OnInjected in the constructor. The destructor's body runs before any member is
  // destroyed, so the notifier still exists when the user lets go of it.
  ~CastlesScreenTest() override { user.OnDispose(); }

  // Sends the session data of a player in the given clan, or in none when the clan is nullopt. It
  // can be called again in the middle of a test to make the player leave, but an open view shows
  // the change only after an update.
  void Join(std::optional<std::string> clan) {
    model::Player player;
    player.ID = "me";
    if (clan) {
      player.Clan.emplace();
      player.Clan->ID = *clan;
    }
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }
  // Opens the screen the way its openers do: the target and the return flag are set first, then
  // the popup is shown. Index -1 gives the overview, 0 the Dark Castle, 1 to 3 an outpost, and
  // ShieldPopup the shield. The result is null when no such view came up, so tests assert on it
  // before use.
  CastlesView* Open(std::int32_t index = -1, bool fromMap = false) {
    mediator.SetPreloadIndex(index);
    mediator.SetOpenMapOnClose(fromMap);
    ui.screens->ShowPopup(ViewType::Castles);
    ui.Frames(3);
    return dynamic_cast<CastlesView*>(ui.screens->GetView(ViewType::Castles));
  }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    // The screen's name is added to the file name, so the landscape and portrait runs of one test
    // do not overwrite each other's picture.
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(ui.host.GetWorld()), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      // The walk passes const nodes, and the cast is there only to ask the label whether it
      // overflows. ADD_FAILURE does not stop the walk, so one run lists every clipped label.
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }
  std::string Text(const generic::Ref<platform::Label>& label) {
    return label.Get() ? std::string(label->Text()) : std::string("<none>");
  }
  // Looks at the whole chain of parents, so a node inside a hidden panel counts as hidden. A null
  // node counts as hidden too, which means an EXPECT_FALSE on it also passes when the node does
  // not exist.
  static bool Shown(const platform::Node* node) { return node && node->ActiveInHierarchy(); }

  // Members are destroyed in reverse order, so the mediator, declared last, goes first, while the
  // fakes, notifiers and UI root it points to are still there. New services for it belong above
  // it.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::IMissionEvent> missions;
  framework::Notifier<model::IRealmEvent> realmEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeRequests requests;
  testing::FakeServerClock clock;
  model::UserProfile user;
  Rounds rounds;
  Realm realm;
  Entities entities;
  Icons icons;
  CastlesMediator mediator;
};

TEST_P(CastlesScreenTest, TheOverviewShowsTheFourCastlesAndTheKingsAdminsOnTheOutposts) {
  CastlesView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CurrentState.state, CastlesState::Main);
  EXPECT_TRUE(view->Mode);
  std::optional<std::vector<CastleUIItemData>> datas = mediator.Datas();
  ASSERT_TRUE(datas);
  ASSERT_EQ(datas->size(), 4u);
  // Castle 0 takes the leader's name and castle 1 the only admin's. Castles 2 and 3 stay blank:
  // Tam is a plain member and is not used to fill the gap.
  EXPECT_EQ((*datas)[0].Owner.title, "Vex the Unbowed Keeper of Gloomdelver");
  EXPECT_EQ((*datas)[1].Owner.title, "Mora") << "the one admin holds the first outpost";
  EXPECT_EQ((*datas)[2].Owner.title, "");
  EXPECT_EQ((*datas)[3].Owner.title, "");
  // Checked as at least one, since the number of times the screen asks while opening is not what
  // this test is about.
  EXPECT_GE(entities.listRequests, 1) << "the overview asks for the castles";
  Look("castles_overview");

  // With three castles left, Datas returns no value at all rather than a shorter list.
  entities.castles.pop_back();
  EXPECT_FALSE(mediator.Datas()) << "a realm without exactly four castles has none";
}

TEST_P(CastlesScreenTest, TheMainCastleOfAnotherClanWaitsForItsOutposts) {
  auto main = Castle(0, kKings);
  // Each pair holds an outpost and whether it is taken. One false is enough to block sending, so
  // here b keeps the main castle closed.
  main->DarkCastleAddition->Dependencies = {{"a", true}, {"b", false}};
  // The list now holds the same object as the local pointer, so the later change to Dependencies
  // reaches the screen without replacing the entry.
  entities.castles[0] = main;
  CastlesView* view = Open(0, true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CurrentState.state, CastlesState::DarkCastle);
  EXPECT_FALSE(view->Mode);
  CastlesUICastleRoot* root = view->_castleRoot.Get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Text(root->_title), "Dark Castle");
  EXPECT_EQ(Text(root->_enemyStatus),
            "The castle is held by Vex the Unbowed Keeper of Gloomdelver. Take the outposts to besiege it.");
  EXPECT_TRUE(Shown(root->_sendBlockedRoot.Get()));
  EXPECT_FALSE(Shown(root->_sendButtonRoot.Get()));
  // One portrait for each of Vex, Mora and Tam.
  ASSERT_EQ(root->_members->Items().size(), 3u);
  Look("castles_main");

  main->DarkCastleAddition->Dependencies = {{"a", true}, {"b", true}};
  // Changing the data does not redraw anything by itself; the view reads the castle again here,
  // and the blocked notice gives way to the button.
  view->UpdateData();
  EXPECT_FALSE(Shown(root->_sendBlockedRoot.Get()));
  EXPECT_TRUE(Shown(root->_sendButtonRoot.Get())) << "every outpost taken";
  // Every outpost is still taken at this point, so the missing clan is the only thing that can
  // hide the button.
  Join(std::nullopt);
  view->UpdateData();
  EXPECT_FALSE(Shown(root->_sendButtonRoot.Get())) << "no clan, no sending";

  // Rules and back, then back out of the castle: the screen closes and the map comes back.
  view->Switch(CastlesState::Rules, 0);
  EXPECT_EQ(Text(view->_rulesRoot->_title), "Siege of the Dark Castle");
  // PreviousState keeps both the state and its parameter from before the rules, so passing the two
  // back returns to the same castle and not merely to the same kind of panel.
  view->Switch(view->PreviousState.state, view->PreviousState.parameter);
  EXPECT_EQ(view->CurrentState.state, CastlesState::DarkCastle);
  // The screen was opened with the map flag set, which is why going back from the castle closes
  // the popup and shows the map instead of the overview.
  root->OnBackClick.Dispatch();
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::Castles));
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::WorldMapUIView));
}

TEST_P(CastlesScreenTest, AnOutpostOfOurClanAndItsStatusBlock) {
  CastlesView* view = Open(2);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CurrentState.state, CastlesState::Avanpost);
  EXPECT_EQ(view->CurrentState.parameter, 2);
  CastlesUICastleRoot* root = view->_castleRoot.Get();
  EXPECT_EQ(Text(root->_title), "Outpost");
  EXPECT_EQ(Text(root->_allyStatus), "Lanterns of the Long Night guards this outpost for your king.");
  EXPECT_TRUE(Shown(root->_sendButtonRoot.Get()));
  // Castle fills OwnerClanMembers for index 0 only, so the row has nothing to show here and its
  // whole node is hidden.
  EXPECT_FALSE(Shown(&root->_members->OwnerNode())) << "an outpost lists no members";
  Look("castles_outpost");
}

// Under a siege the status line says how long until the next round, before the first one and between
// rounds alike, in the countdown's own format; a round that is due says so rather than keep a stale time.
TEST_P(CastlesScreenTest, ASiegesLineCountsDownToEveryRound) {
  clock.now = DateTime(2026, 4, 8, 12, 0);
  auto outpost = Castle(1, kKings);
  // Replaces the outpost's battle with one that has played the given number of steps and whose
  // next step lies secondsLeft after the fixture's clock. The outpost is captured by reference and
  // shared with the entities list, so each call changes the castle the screen was opened on.
  auto battle = [&](int steps, double secondsLeft, const char* state = "in_progress") {
    outpost->Battle =
        generic::ParseJson(R"({"id":"b-1","steps":)" + std::to_string(steps) + R"(,"state":")" + state +
                           R"(","next_step_at":")" + clock.now.AddSeconds(secondsLeft).ToString() + "\"}");
  };
  battle(0, 90);
  entities.castles[1] = outpost;
  CastlesView* view = Open(1);
  ASSERT_NE(view, nullptr);
  CastlesUICastleRoot* root = view->_castleRoot.Get();
  ClanBattleStatus* status = root->_statuses.Get();
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(Shown(status->_siegeRoot.Get()));
  // 90 seconds split into one minute and 30 seconds, with no hour part. The parts are joined by a
  // non-breaking space, so an ordinary space in the expected text would not match.
  EXPECT_EQ(Text(status->_preparingBattle), "Next round in: 01m\u00a030s") << "before the first round";
  EXPECT_TRUE(Shown(status->_battleLogPrepareRoot.Get())) << "not yet watchable";
  Look("castles_siege_first_round");

  struct Case {
    int steps;
    double secondsLeft;
    const char* state;
    const char* line;
    bool watchable;
  };
  // 3725 seconds are 3600 + 2 * 60 + 5, hence 01h 02m 05s. The log can be watched after three
  // steps, and also with no step played once the first round is half a second away, though it
  // could not be at 90 seconds. A finished battle shows neither a countdown nor the log button,
  // even with 30 seconds left on its next step.
  const Case cases[] = {
      {3, 45, "in_progress", "Next round in: 00m\u00a045s", true},             // between rounds
      {3, 3725, "in_progress", "Next round in: 01h\u00a002m\u00a005s", true},  // a long pause
      {3, 0, "in_progress", "The next round is about to begin", true},         // due, nothing newer yet
      {0, 0.5, "in_progress", "The next round is about to begin", true},       // the first round is due
      {5, 30, "finished", "The battle is over", false},
  };
  for (const Case& c : cases) {
    battle(c.steps, c.secondsLeft, c.state);
    // The status block is set up directly, without going through the view, so each case depends
    // only on the battle just written and on the clock.
    status->SetupStages(outpost.get(), kOurs, std::nullopt, 0);
    ui.Frames(1);
    EXPECT_EQ(Text(status->_preparingBattle), c.line) << c.steps << " steps, " << c.secondsLeft << " s left";
    EXPECT_EQ(Shown(status->_battleLogButtonRoot.Get()), c.watchable) << c.line;
    if (c.steps == 3 && c.secondsLeft == 45) Look("castles_siege_between_rounds");
  }
  // With the battle gone, one party on the neutral side, the second one Castle adds, is enough to
  // turn the line into the marching one.
  outpost->Battle.reset();
  outpost->Sides[1].Parties = 1;
  status->SetupStages(outpost.get(), kOurs, std::nullopt, 0);
  ui.Frames(1);
  EXPECT_EQ(Text(status->_preparingBattle), "Parties are on their way");
  // Looks through every active label, not just the status line, for a countdown caption left on
  // screen with no time after it.
  ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
    if (auto* label = node.GetComponent<platform::Label>(); label && label->Text() == "Next round in")
      ADD_FAILURE() << node.Path() << " promises a time it does not give";
  });
  Look("castles_siege_marching");
}

TEST_P(CastlesScreenTest, ShieldAndPretenderRowsFollowTheRealm) {
  clock.now = DateTime(2026, 4, 8, 12, 0);
  // The shield ends 3725 seconds after the clock, which the row has to show as one hour, two
  // minutes and five seconds.
  realm.realm.DarkCastleShield =
      model::CastleShieldData{clock.now + generic::TimeSpan::FromSeconds(3725), std::nullopt};
  // ShieldPopup takes the place of a castle's index, so this opens the shield's own popup and the
  // state is Shield.
  CastlesView* view = Open(model::ICastlesMediator::ShieldPopup);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CurrentState.state, CastlesState::Shield);
  CastlesUIShieldRoot* row = view->_shieldPopup->_shield.Get();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Shown(row->_activeRoot.Get()));
  EXPECT_FALSE(Shown(row->_setupRoot.Get()));
  EXPECT_EQ(Text(row->_activeTimer), "01h\u00a002m\u00a005s") << "3725 s in three parts";
  Look("castles_shield");

  model::PretendentData pretender;
  pretender.PossibleKingClan = Clan(kOurs, "Lanterns of the Long Night", "LNT");
  pretender.PossibleTime = clock.now + generic::TimeSpan::FromHours(11);
  // The shield is still set in the realm when the claim is added, so the next check shows that the
  // claim wins when both are present.
  realm.realm.Pretendent = pretender;
  // The realm was changed in place and no event was sent, so the rows have to be told to read it
  // again.
  mediator.UpdateRows();
  EXPECT_FALSE(Shown(&row->OwnerNode())) << "a claim hides the shield";
  view->Switch(CastlesState::Pretendent, 0);
  CastlesUIPretendentRoot* claim = view->_pretendentPopup->_pretendent.Get();
  ASSERT_NE(claim, nullptr);
  // The rows are updated once more after the switch, before the texts of the claim's row are read.
  // The timer is checked only for having a text, since its exact value is not the point here.
  mediator.UpdateRows();
  EXPECT_NE(Text(claim->_pretendentDescription).find("Lanterns of the Long Night"), std::string::npos);
  EXPECT_FALSE(Text(claim->_pretendentTimer).empty());
  Look("castles_pretender");
}

TEST_P(CastlesScreenTest, TheMembersRowKeepsItsPortraitsAndReportsTapsByPosition) {
  CastlesView* view = Open(0);
  ASSERT_NE(view, nullptr);
  PlayerPortraitsList* list = view->_castleRoot->_members.Get();
  ASSERT_NE(list, nullptr);
  // Makes the given number of blank avatars. Only their count matters to the row, as it decides
  // how many portraits are shown.
  auto avatars = [](std::size_t count) {
    AvatarList players;
    for (std::size_t i = 0; i < count; ++i) players.push_back(std::make_shared<model::Avatar>());
    return players;
  };
  // Counts portraits by their own switch, not by whether their parents are visible, so the result
  // does not depend on the panel around them.
  auto shown = [&] {
    int count = 0;
    for (const auto& item : list->Items()) count += item.Object->ActiveSelf() ? 1 : 0;
    return count;
  };
  const AvatarList one = avatars(1), four = avatars(4);
  list->Setup(&one);
  // A shorter list hides the spare portraits and keeps them: three items remain and one is shown.
  // The next, longer list reuses them and adds only the one that is lacking.
  EXPECT_EQ(list->Items().size(), 3u) << "the three made for the castle's members stay";
  EXPECT_EQ(shown(), 1);
  list->Setup(&four);
  EXPECT_EQ(list->Items().size(), 4u) << "one more is copied";
  EXPECT_EQ(shown(), 4);
  std::vector<std::int32_t> taps;
  list->OnClick.Please(true,
                       generic::Handler<std::int32_t>::Closure([&](std::int32_t i) { taps.push_back(i); }));
  ASSERT_NE(list->Items()[1].Button.Get(), nullptr);
  // Item 1 is one of the first three portraits and item 3 is the one added for the longer list.
  // Tapping both shows that an added portrait does not report the position of the one it was
  // copied from.
  list->Items()[1].Button->onClick.Listeners.Dispatch();
  list->Items()[3].Button->onClick.Listeners.Dispatch();
  EXPECT_EQ(taps, (std::vector<std::int32_t>{1, 3})) << "the copy reports its own position";
  // A null list is allowed and hides every portrait.
  list->Setup(nullptr);
  EXPECT_EQ(shown(), 0);
}

TEST_P(CastlesScreenTest, AClickOnAnOwnerOfTheMapOpensItsCastleAndClosingReturnsToTheMap) {
  // The map has to be open before the command runs, so that closing the castle has a panel to
  // return to.
  ui.screens->OpenPanelByView(ViewType::WorldMapUIView, {}, true, true);
  ui.Frames(2);
  ShowCastlePopupCommand command;
  command.Castles = &mediator;
  command.ScreenManager = ui.screens;
  // Index 3 is a real outpost, so the command opens it directly and sets the flag that leads back
  // to the map.
  command.Execute(3);
  ui.Frames(3);
  auto* view = dynamic_cast<CastlesView*>(ui.screens->GetView(ViewType::Castles));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CurrentState, (CastlesStatePair{CastlesState::Avanpost, 3}));
  EXPECT_TRUE(mediator.OpenMapOnClose);
  view->OnClose.Dispatch();
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::Castles));
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::WorldMapUIView));

  // Castles run from 0 to 3, so 7 matches none. The flag left true by the first command must be
  // cleared as well, otherwise closing the overview would lead to the map. The view pointer from
  // the first opening is read again, so this step counts on the screen reusing its view.
  command.Execute(7);
  ui.Frames(3);
  EXPECT_EQ(view->CurrentState.state, CastlesState::Main) << "an index of no castle opens the overview";
  EXPECT_FALSE(mediator.OpenMapOnClose) << "and the overview closes to the game";
}

TEST_P(CastlesScreenTest, WithoutItsCastlesTheScreenWaitsBehindTheSpinner) {
  // Three castles are as good as none, since the screen needs exactly four; it waits instead of
  // showing part of the realm.
  entities.castles.resize(3);
  CastlesView* view = Open(2);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(ui.spinner.owners.empty());
  EXPECT_FALSE(Shown(&view->_castleRoot->OwnerNode()));
  entities.castles = {Castle(0, kKings), Castle(1, kKings), Castle(2, kOurs), Castle(3, kKings)};
  // The event tells the screen to look again. The castles must already be in place when it is
  // sent, because it carries only an id.
  missions.Notify<model::MissionsEvents::MissionsChanged>(
      std::vector<model::MissionId>{entities.castles[2]->Id});
  ui.Frames(3);
  EXPECT_TRUE(ui.spinner.owners.empty());
  EXPECT_EQ(view->CurrentState.state, CastlesState::Avanpost)
      << "the asked castle opens once the castles came";
  EXPECT_EQ(view->CurrentState.parameter, 2);

  // Castles that never come let the game go after a while.
  view->OnClose.Dispatch();
  ui.Frames(2);
  entities.castles.clear();
  generic::ManualRoutineClock routineClock;
  // The wait now follows the manual clock, so the test does not have to sit through it. Each turn
  // moves one second and runs a frame for the routines to notice it, and the screen has to give up
  // within those 12 seconds.
  generic::SetRoutineClock(&routineClock);
  Open(1);
  EXPECT_FALSE(ui.spinner.owners.empty());
  for (int i = 0; i < 12; ++i) {
    routineClock.Advance(1);
    ui.Frames(1);
  }
  // The clock is a local object, so the pointer to it is taken back before it goes out of scope.
  // The checks since it was set are EXPECT, which do not leave the test early and skip this line.
  generic::SetRoutineClock(nullptr);
  EXPECT_TRUE(ui.spinner.owners.empty());
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::Castles)) << "the screen closed";

  // Closed while it waits, as when another screen opens in its place, the screen leaves no spinner
  // behind to take the game's taps.
  Open(1);
  ASSERT_FALSE(ui.spinner.owners.empty());
  // Hides the view through the screen manager and not through its own OnClose, so clearing the
  // spinner cannot depend on the close button having been used.
  ui.screens->HideView(ViewType::Castles);
  ui.Frames(2);
  ASSERT_FALSE(ui.screens->ViewActive(ViewType::Castles));
  EXPECT_TRUE(ui.spinner.owners.empty()) << "closed while waiting";
}

// On a slow connection the realm's record can come before its castles: the outpost asked for from
// the map still opens once they come, rather than the overview.
TEST_P(CastlesScreenTest, TheAskedOutpostWaitsForCastlesThatComeAfterTheRealmsRecord) {
  // A copy of the list that keeps the same castle objects alive while the entities list is empty,
  // so they can be put back later with the same ids.
  const auto castles = entities.castles;
  entities.castles.clear();
  CastlesView* view = Open(1, true);
  ASSERT_NE(view, nullptr);
  // This update comes while there are still no castles. It ends the spinner, but the wanted
  // outpost has to be remembered past it, as the next update is the one that can open it.
  realmEvents.Notify<model::RealmEvents::CurrentRealmUpdated>();
  ui.Frames(3);
  EXPECT_TRUE(ui.spinner.owners.empty()) << "the first update lets the spinner go";
  EXPECT_FALSE(Shown(&view->_castleRoot->OwnerNode()));
  entities.castles = castles;
  missions.Notify<model::MissionsEvents::MissionsChanged>(std::vector<model::MissionId>{castles[1]->Id});
  ui.Frames(3);
  EXPECT_EQ(view->CurrentState, (CastlesStatePair{CastlesState::Avanpost, 1}));
  EXPECT_FALSE(view->Mode);
  EXPECT_TRUE(mediator.OpenMapOnClose) << "its back button still returns to the map";

  // Once opened the target is spent: a later update shows the same castle again.
  realmEvents.Notify<model::RealmEvents::CurrentRealmUpdated>();
  ui.Frames(3);
  EXPECT_EQ(view->CurrentState, (CastlesStatePair{CastlesState::Avanpost, 1}));
}

TEST_P(CastlesScreenTest, TheLogButtonOpensTheCastlesSiegesAndBackReturnsToTheCastle) {
  // The siege history's mediator is part of the castles mediator, and the fixture leaves its
  // services unset. They are filled in here, before the screen opens and the log is asked for.
  EntityBattlesHistoryMediator& battles = mediator.Battles;
  battles.RoutineExecutor = &ui.routines;
  battles.DateTimeProvider = &clock;
  battles.RealmEntitiesController = &entities;
  battles.UserProfile = &user;
  battles.ScreenManager = ui.screens;
  CastlesView* view = Open(1);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->CurrentState.state, CastlesState::Avanpost);
  view->_castleRoot->OnLogClick.Dispatch();
  ui.Frames(3);
  // The battles state carries the castle's index as its parameter, which is how the back button
  // knows which outpost to return to.
  EXPECT_EQ(view->CurrentState, (CastlesStatePair{CastlesState::Battles, 1}));
  EntityBattlesUIHistoryRoot* panel = view->_battlesRoot.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FALSE(Shown(&view->_castleRoot->OwnerNode()));
  EXPECT_EQ(Text(panel->_description),
            "The sieges of this outpost. Whoever holds it opens the way to the Dark Castle.");
  ASSERT_EQ(panel->List()->Datas().size(), 2u) << "no sieges yet: the line that says so and the spinner";
  EXPECT_EQ(panel->List()->Indexes().front()->GetPrefabType(), ui::PrefabEmptyIndex);

  panel->OnBackClick.Dispatch();
  // No frames run between the click and these checks, so the change of state and the hiding of the
  // panel both happen within the dispatch.
  EXPECT_EQ(view->CurrentState, (CastlesStatePair{CastlesState::Avanpost, 1}));
  EXPECT_FALSE(panel->IsShown());
}

// The chronicle of the Dark Castle: its first page, the kinds of its rows, the running hold's timer,
// a tap on a long hold, an older page asked for by scrolling and back.
class CastleChronicleTest : public CastlesScreenTest {
 protected:
  // Runs after the base constructor, so the castles mediator is already wired and only the
  // chronicle's own services are added. Realm requests share the fixture's fake request queue,
  // which lets a test find and answer them there.
  CastleChronicleTest() {
    realmRequests.MissionNotifiers = &missions;
    realmRequests.RequestController = &requests;
    realmRequests.RealmsController = &realm;
    realmRequests.DateTimeProvider = &clock;
    realmRequests.UserProfile = &user;
    CastleHistoryMediator& history = mediator.History;
    history.Spinner = &ui.spinner;
    history.ProfileHelper = &icons;
    history.RoutineExecutor = &ui.routines;
    history.DateTimeProvider = &clock;
    history.RequestController = &requests;
    history.NetworkingNotifier = &networking;
    history.Requests = &realmRequests;
    history.UserProfile = &user;
    // The base leaves the clock to each test, but the chronicle's texts are all lengths of time up
    // to now, so these tests share one fixed noon.
    clock.now = DateTime(2026, 4, 20, 12, 0);
  }
  void SetUp() override {
    CastlesScreenTest::SetUp();
    mediator.History.ScreenManager = ui.screens;
  }
  // A capture `hoursAgo` before the clock; a player id names its holder.
  std::string Event(int id, double hoursAgo, const std::string& player, const std::string& name) {
    // Hours may be a fraction, so they are turned into seconds first. The time is relative to the
    // clock at the moment of the call: events built after a test moves the clock shift along with
    // it.
    const DateTime at = clock.now - generic::TimeSpan::FromSeconds(hoursAgo * 3600);
    std::string event =
        "{\"id\":" + std::to_string(id) +
        R"(,"clan_id":"c1a7b6e4-0000-4000-8000-000000000001","name":"Wardens of the Sunken Crypt",)"
        R"("prefix":"WSC","created_at":")" +
        at.ToString() + "\"";
    // Without a player the event has no user fields at all, which is how a capture that names
    // nobody looks in the answer.
    if (!player.empty())
      event += R"(,"user_id":")" + player + R"(","user_info":{"name":")" + name +
               R"(","avatar":"avatar_lantern"})";
    return event + "}";
  }
  // Searches from the newest request back, since requests of other kinds may have been sent in
  // between. An answered request stays in the list, so a non-null result does not prove that a new
  // one was sent; a test has to compare it with the earlier one.
  net::TaskPtr LastChronicleRequest() {
    for (auto it = requests.sent.rbegin(); it != requests.sent.rend(); ++it)
      if ((*it)->ShortUrl.find("/chronicle_events") != std::string::npos) return *it;
    return nullptr;
  }
  std::vector<CastleOwnerHistoryUIItem*> Rows() {
    std::vector<CastleOwnerHistoryUIItem*> rows;
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      if (auto* item = const_cast<CastleOwnerHistoryUIItem*>(node.GetComponent<CastleOwnerHistoryUIItem>()))
        rows.push_back(item);
    });
    return rows;
  }
  // Returns the first active row whose capture line contains the words, or null. Words shared by
  // several rows give whichever comes first in the walk, so callers should pick words that only
  // one row has.
  CastleOwnerHistoryUIItem* RowSaying(const std::string& words) {
    for (CastleOwnerHistoryUIItem* row : Rows())
      if (Text(row->_capturedText).find(words) != std::string::npos) return row;
    return nullptr;
  }

  NetworkingRealmRequests realmRequests;
};

TEST_P(CastleChronicleTest, TheFirstPageShowsTheHoldsAndAScrollAsksForOlderOnes) {
  CastlesView* view = Open();
  ASSERT_NE(view, nullptr);
  view->_mainRoot->OnHistoryClick.Dispatch();
  ui.Frames(2);
  net::TaskPtr first = LastChronicleRequest();
  ASSERT_NE(first, nullptr);
  // The first page is asked for with a count alone. The absence of ref_event_id is what makes it
  // the newest page.
  EXPECT_EQ(generic::WriteJson(first->Params), R"({"count":-10})");
  EXPECT_EQ(view->CurrentState.state, CastlesState::Main) << "the overview stays until the page came";

  // The current king has held the throne 47 hours; the one before for eight days; the first capture
  // names nobody.
  requests.Answer(first, "{\"chronicle_events\":[" +
                             Event(3, 47, "p-3", "Ysolde Ashenveil of the Hollow Marches") + "," +
                             Event(2, 47 + 8 * 24, "p-2", "Brannoc Grimhollow, Warden of the Ninth Gate") +
                             "," + Event(1, 47 + 8 * 24 + 5, "", "") + "]}");
  // The holds follow from the gaps between captures. Event 3 is the last one and has run for 47
  // hours, event 2 lasted 8 * 24 = 192 hours until event 3, and event 1 lasted 5 hours until event
  // 2.
  ui.Frames(3);
  EXPECT_EQ(view->CurrentState.state, CastlesState::History);
  ui::LoadedUIList* list = view->_historyRoot->List();
  ASSERT_NE(list, nullptr);
  std::map<std::int32_t, std::int32_t> kinds;
  // The spinner's row is of another type, so the cast skips it. Keying by id keeps the comparison
  // independent of the order of the rows.
  for (const auto& row : list->Datas())
    if (auto* hold = dynamic_cast<const CastleHistoryInfo*>(row.get()))
      kinds[hold->Data->Id] = hold->GetPrefabType();
  // Event 1 names nobody and gets kind 0, event 2 with its eight days gets kind 1, and event 3,
  // running for less than two days, gets kind 2.
  EXPECT_EQ(kinds, (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(list->Datas().size(), 4u) << "and one spinner row";

  CastleOwnerHistoryUIItem* current = RowSaying("is a temporary king");
  ASSERT_NE(current, nullptr);
  EXPECT_NE(Text(current->_capturedText).find("Ysolde Ashenveil of the Hollow Marches [WSC]"),
            std::string::npos);
  // 47 hours are one day and 23 hours.
  EXPECT_EQ(Text(current->_timeText), "1d\u00a023h");
  CastleOwnerHistoryUIItem* king = RowSaying("Took the throne on");
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(Text(king->_playerName), "Brannoc Grimhollow, Warden of the Ninth Gate [WSC]");
  EXPECT_EQ(Text(king->_timeText), "8d\u00a000h");
  Look("castles_chronicle");

  // The running hold counts on and stays a small row, which no tap opens.
  clock.now = clock.now + generic::TimeSpan::FromSeconds(3600);
  // No new page has come; the frames alone let the running row read the clock again. One hour more
  // makes 48, shown as two days and no hours.
  ui.Frames(2);
  EXPECT_EQ(Text(current->_timeText), "2d\u00a000h");
  EXPECT_EQ(current->GetPrefabType(), CastleHistoryInfo::SmallType);
  EXPECT_EQ(Text(king->_timeText), "8d\u00a000h") << "a finished hold keeps its length";
  ASSERT_EQ(current->_mainButton.Get(), nullptr) << "a small row has nothing to tap";

  // A scroll asks for what came before the oldest capture, and shows it no sooner than a second later.
  generic::ManualRoutineClock routineClock;
  generic::SetRoutineClock(&routineClock);
  // Stands in for the scroll by calling the mediator directly. The request that results must refer
  // to event 1, the oldest one held.
  mediator.History.RequestLogs(DateTime::MaxValue());
  ui.Frames(1);
  net::TaskPtr older = LastChronicleRequest();
  // If nothing new had been sent, the search would find the first request again, so this proves
  // that a second one exists.
  ASSERT_NE(older, first);
  EXPECT_EQ(generic::WriteJson(older->Params), R"({"count":-10,"ref_event_id":1})");
  requests.Answer(older, "{\"chronicle_events\":[" + Event(0, 47 + 8 * 24 + 30, "p-7", "Old Mag") + "]}");
  // The answer is already in, but only half a second has passed. The next step of 0.6 brings the
  // total to 1.1, past the one-second pause, and the older hold joins the list: four holds and the
  // spinner.
  routineClock.Advance(0.5);
  ui.Frames(2);
  EXPECT_EQ(list->Datas().size(), 4u) << "the older page waits out the pause";
  routineClock.Advance(0.6);
  ui.Frames(2);
  generic::SetRoutineClock(nullptr);
  EXPECT_EQ(list->Datas().size(), 5u);
  // The older capture was 269 hours ago and the next one, event 1, 244 hours ago, which leaves the
  // 25 hours.
  ASSERT_NE(RowSaying("Old Mag [WSC] was a temporary king"), nullptr)
      << "held 25 hours until the next capture";

  // A tap on a long hold opens its king's profile.
  ASSERT_NE(king->_mainButton.Get(), nullptr);
  king->_mainButton->onClick.Listeners.Dispatch();
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::Castles));
}

TEST_P(CastleChronicleTest, AFailedPageStillOpensTheChronicleAndBackReturnsToTheOverview) {
  CastlesView* view = Open();
  ASSERT_NE(view, nullptr);
  view->_mainRoot->OnHistoryClick.Dispatch();
  ui.Frames(2);
  ASSERT_NE(LastChronicleRequest(), nullptr);
  // The request fails instead of being answered, and the chronicle still has to open, or the
  // player would be left on the overview with no reaction to the tap.
  requests.FailTask(LastChronicleRequest());
  ui.Frames(3);
  EXPECT_EQ(view->CurrentState.state, CastlesState::History);
  ASSERT_EQ(view->_historyRoot->List()->Datas().size(), 2u)
      << "the line that says there is no king yet, and the spinner, to ask again";
  EXPECT_EQ(view->_historyRoot->List()->Indexes().front()->GetPrefabType(), ui::PrefabEmptyIndex);
  // The failed page leaves an entry with no events in it, so the later page has something to merge
  // into.
  ASSERT_EQ(mediator.History.Logs.size(), 1u);
  EXPECT_EQ(mediator.History.Logs[0].second->Count(), 0u) << "an empty chronicle is held";

  // The next page merges into it; reopening after back asks for the newest page only.
  view->_historyRoot->OnBackClick.Dispatch();
  EXPECT_EQ(view->CurrentState.state, CastlesState::Main);
  EXPECT_FALSE(Shown(&view->_historyRoot->OwnerNode()));
  view->_mainRoot->OnHistoryClick.Dispatch();
  ui.Frames(2);
  // Nothing is held yet, so there is no oldest event to refer to, and the request is the same as
  // the very first one.
  EXPECT_EQ(generic::WriteJson(LastChronicleRequest()->Params), R"({"count":-10})");
  requests.Answer(LastChronicleRequest(), "{\"chronicle_events\":[" + Event(4, 100, "p-4", "Quill") + "]}");
  ui.Frames(3);
  // Read from the same entry as before: the page was added to the empty chronicle instead of
  // starting another one.
  EXPECT_EQ(mediator.History.Logs[0].second->Count(), 1u);
  EXPECT_EQ(view->CurrentState.state, CastlesState::History);
}

// Only the king's leader and admins raise the shield: its refusal leaves the rows and the realm as they
// were, a 403 being the news of a kick for the clan's profile and any other refusal told, with the game
// going on; a lost connection stops it.
TEST_P(CastleChronicleTest, ARefusedShieldKeepsTheRowsAndIsToldOrTheNewsOfAKick) {
  // The base fixture leaves these two unset, because only raising a shield uses them. They have to
  // be in place before the row's button is dispatched.
  mediator.RealmRequests = &realmRequests;
  mediator.NetworkingNotifier = &networking;
  realm.realm.DarkCastleShield =
      model::CastleShieldData{clock.now + generic::TimeSpan::FromSeconds(3725), std::nullopt};
  CastlesView* view = Open(model::ICastlesMediator::ShieldPopup);
  ASSERT_NE(view, nullptr);
  CastlesUIShieldRoot* row = view->_shieldPopup->_shield.Get();
  ASSERT_NE(row, nullptr);
  std::vector<std::int32_t> refused;
  // The handler is kept in a variable because the same one must be passed to Unsubscribe at the
  // end. It writes to a local vector, so it may not stay subscribed after the test returns.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        refused.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  std::vector<std::int32_t> told;
  const auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  // Each status takes one of three ways out: 403 goes to the clan route's event, 409 and 500 to
  // the general refusal, and 0, meaning no answer came, stops the game. Running them in one loop
  // also shows that the button still sends a new request after each failure.
  for (const std::int32_t status : {403, 409, 500, 0}) {
    row->SetupShield.Dispatch();
    ui.Frames(2);
    ASSERT_FALSE(requests.sent.empty());
    net::TaskPtr shield = requests.sent.back();
    ASSERT_NE(shield->ShortUrl.find("/shield"), std::string::npos);
    auto failure = shield->MakeException("refused");
    // The status is set on the exception before the task fails with it, as it is what the handlers
    // use to tell the cases apart.
    failure.StatusCode = status;
    shield->Fail(failure);
    // Fail stores the error and DispatchFailed passes it on, so both are needed, in this order,
    // before the frames run.
    shield->DispatchFailed();
    ui.Frames(2);
    EXPECT_EQ(view->CurrentState.state, CastlesState::Shield) << status;
    EXPECT_EQ(realm.restores, 0) << status << ": the realm is stored only from a raised shield";
  }
  // Together with the next two checks this accounts for all four failures once each: one kick, two
  // refusals in the order they came, and one stop.
  EXPECT_EQ(refused, std::vector<std::int32_t>{403});
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 1) << "only the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

// Parameterised tests are tied to their own fixture class, so the derived fixture needs its sizes
// listed separately; the tests of CastlesScreenTest are not run again through it.
INSTANTIATE_TEST_SUITE_P(Screens, CastleChronicleTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

INSTANTIATE_TEST_SUITE_P(Screens, CastlesScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::realms

namespace orvik::features::realms {
namespace {

// These checks use the stage functions alone, on plain data and with no screen. They say which
// peaceful stage an entity is in as seen by one clan.
TEST(ClanBattleStatusStages, PeaceByKindOwnerCaptureAndParties) {
  auto castle = Castle(1, kKings);
  EXPECT_TRUE(ClanBattleStatus::IsEnemyStage(castle.get(), kOurs)) << "another clan's outpost in peace";
  EXPECT_FALSE(ClanBattleStatus::IsAllyStage(castle.get(), kOurs));
  // OwnerId still names the king's clan here. The flag alone makes the outpost count as an ally's
  // for the player's clan.
  castle->DarkCastleAddition->Captured = true;
  EXPECT_TRUE(ClanBattleStatus::IsAllyStage(castle.get(), kOurs))
      << "captured from the king: the attackers hold it";
  // An empty object is enough: what matters is that a battle is present, not what it holds.
  castle->Battle = generic::Json::MakeObject();
  EXPECT_FALSE(ClanBattleStatus::IsAllyStage(castle.get(), kOurs)) << "a battle is a siege";

  auto mine = std::make_shared<model::RealmEntityData>();
  mine->Id.ConfigId = model::MissionId::RealmConfigId;
  mine->Id.EntityType = RealmEntityType::ClanMine;
  // The mine has no owner, no sides and no battle, which makes it empty. The castle below has an
  // owner and does not count as empty.
  EXPECT_TRUE(ClanBattleStatus::IsEmptyStage(mine.get())) << "a mine without an owner";
  EXPECT_FALSE(ClanBattleStatus::IsEmptyStage(castle.get()));
}

}  // namespace
}  // namespace orvik::features::realms
