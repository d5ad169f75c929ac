// A player's profile from its shipped template: what the viewer sees and may do by realm, clan and
// rank; the rank picker with the clan's admin limit; kicking after the question; blocking; and the
// screen's look in both orientations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../core/support/shipped_game_data.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "config/achievements/achievements_config.h"
#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/heroes/heroes_config.h"
#include "config/realms/realms_config.h"
#include "config/titles/title_entry.h"
#include "features/clans/install.h"
#include "features/clans/player/clan_player_profile_ui_mediator.h"
#include "features/clans/player/clan_player_profile_ui_view.h"
#include "features/clans/player/clan_rank_picker.h"
#include "features/clans/requests/clan_requests.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/loot/install.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/clans/clan_profile.h"
#include "model/events/mail_events.h"
#include "model/events/player_blocking_events.h"
#include "model/events/request_events.h"
#include "model/events/ui_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/login_or_edit_profile_controller.h"
#include "model/players/player_records.h"
#include "model/players/profile_helper.h"
#include "model/realm/titles_service.h"
#include "net/features/clan_json.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

using generic::DateTime;
using model::ClanRank;
using model::ViewType;

// Without the variable the path is relative to the working directory, so the tests then have to be
// started from the source root.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Searches depth first: a child is compared before its own descendants, and the first match wins
// when a name occurs twice. The root itself is not compared, and hidden nodes are not filtered
// out, which lets a test find a part and then ask whether it is shown.
platform::Node* Deep(const platform::Node& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// Builds a row for whatever id is asked. The name key carries the id, so realm 2 gives "REALM_2",
// the one key `SharedTexts` answers itself.
class Realms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t id) const override {
    config::RealmConfig row;
    row.Id = id;
    row.NameKey = "REALM_" + std::to_string(id);
    row.ShowLocation = true;
    return row;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// The shared language table behind the mediators' interface, with a second realm's name.
class SharedTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override {
    return key == "REALM_2" ? "Realm Two" : Texts().Get(key);
  }
  bool HasKey(std::string_view key) const override { return Texts().HasKey(key); }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return Texts().Format(key, arguments);
  }
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }

 private:
  static const localization::Localization& Texts() { return localization::Localization::Shared(); }
};

// Stands for a game that knows no avatars: the lookups return null or empty values, and the screen
// has to cope with that.
class NoAvatars final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string&, bool) const override {
    return nullptr;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(const std::vector<std::string>&,
                                                                           bool, bool) const override {
    return {};
  }
};

// A player's title is the configured one his record names, as the realm's titles controller reads it.
class HeldTitles final : public model::ITitlesController {
 public:
  model::TitlesInfo GetInfos() const override { return {}; }
  std::optional<model::TitleInfo> GetInfo(const model::PlayerWithTitleData* player) const override {
    // The null test must come first, as the second half reads through the pointer. A player whose
    // record names another title, or none, gets no info, which the screen takes as an empty slot.
    if (player == nullptr || player->Title.ID != warden->ID) return std::nullopt;
    return model::TitleInfo{warden, *player, std::nullopt};
  }
  generic::Steps RequestTitles(std::function<void(const model::TitlesInfo*)>) override { co_return; }
  generic::Steps SetupTitle(std::int32_t, std::string) override { co_return; }
  // Built once for each controller and shared with the infos handed out. The name and description
  // borrow keys that the language table already has, so the held title reads "Realm titles: No one
  // holds this title" in the test further down.
  std::shared_ptr<config::TitleEntry> warden = [] {
    auto entry = std::make_shared<config::TitleEntry>();
    entry->ID = 1;
    entry->NameID = "TITLES_HEADER";
    entry->DescriptionID = "TITLES_NO_OWNER";
    entry->IconID = "title_warden";
    entry->Params = {};
    return entry;
  }();
};

// The clan requests as tasks for the fake controller to answer; kicks are counted.
class ClanServer final : public INetworkingClanRequests {
 public:
  // Nothing is sent here. The task carries the real `net::ToClan` conversion, so the JSON a test
  // answers with passes through the same parsing as a server reply.
  std::shared_ptr<ClanTask> RequestClanInfo(const std::string& id,
                                            std::shared_ptr<model::ClanBonusInfo>) override {
    return std::make_shared<ClanTask>(
        net::HttpMethod::GET, "/clans/" + id, generic::Json(), std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const generic::Json& reply) {
          return std::optional<std::shared_ptr<model::Clan>>(net::ToClan(reply));
        });
  }
  // The id is taken by value because a coroutine keeps its own copy of value parameters, while a
  // reference could outlive the caller's string.
  generic::Steps SendKickFromClanRequest(std::string id) override {
    kicked.push_back(id);
    co_return;
  }
  generic::Steps SendLeaveClanRequest() override {
    ++leaves;
    co_return;
  }
  generic::Steps SendJoinClanRequest(std::string, std::function<void(DateTime)>) override { co_return; }
  generic::Steps TryJoinNewbieClan() override { co_return; }
  std::shared_ptr<ClanTask> CreateClanRequest(const model::IClan&, std::int32_t) override { return nullptr; }
  std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan&) override { return nullptr; }
  // The path names clan c1 whatever clan the player is in, which fits the clan that `Viewer` and
  // `Player` use. The role is the rank's number, so Member gives {"role":5}.
  std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string& id,
                                                                ClanRank rank) override {
    auto task = std::make_shared<net::RequestTask>(net::HttpMethod::PUT, "/clans/c1/users/" + id);
    task->Params = generic::Json::MakeObject();
    task->Params.Set("role", static_cast<std::int32_t>(rank));
    return task;
  }
  std::vector<std::string> kicked;
  int leaves = 0;
};

// The screen size is a template parameter so that both orientations share one setup. The mediator
// is the real one, with its services filled in by hand, and the view comes from the shipped
// template; a test sets the fakes, calls `Show` and reads the screen by node name.
template <int Width, int Height>
class PlayerProfileFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ui::InstallUiComponents();
    loot::InstallComponents(platform::ComponentRegistry::Global());
    // The registry is global and outlives a single test, so the hero components may already be
    // there from an earlier one.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    // The theme and the art are loaded before any template is built.
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    mediator.UiNotifier = &uiEvents;
    mediator.BlockNotifier = &blocking;
    mediator.NetworkingNotifier = &networking;
    mediator.ScreenManager = &screens;
    mediator.LootDescriber = &medals;
    mediator.Localization = &sharedTexts;
    mediator.RealmsConfig = &realmsConfig;
    mediator.ProgressProfile = &level;
    mediator.UserProfile = &user;
    mediator.PopupManager = &popups;
    mediator.ClanRequests = &server;
    mediator.RoutineExecutor = &routines;
    mediator.ProfileHelper = &avatars;
    mediator.RealmsController = &realms;
    mediator.RequestController = &requests;
    mediator.DateTimeProvider = &clock;
    mediator.TitlesController = &titles;
    mediator.ClanProfile = &clanProfile;
    // The configs come from the shipped data, so hero ids and chess titles in the tests are the
    // game's own. The battler and achievements configs stay unset here, and a test that needs them
    // sets them itself.
    mediator.HeroesConfig = &core::testing::ShippedGameData::Get().Config<config::IHeroesConfig>();
    mediator.ChessConfig = &core::testing::ShippedGameData::Get().Config<config::IChessConfig>();
    // A wide screen puts the view in a column of 640 units at the left, a tall one lets it fill
    // the canvas.
    const std::string slot = Width > Height
                                 ? R"(<Node id="slot" anchor="left-stretch" width="640" pos="112, 0"/>)"
                                 : R"(<Node id="slot" anchor="stretch"/>)";
    // The scaler's reference is the size the host was created with, so the layout is tested at its
    // design size.
    library.AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                         std::to_string(Width) + ", " + std::to_string(Height) + "\"/>" +
                                         slot + "</Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view = library.Instantiate("views/clan_player_profile_view", canvas.Find("slot"))
               .GetComponentInChildren<ClanPlayerProfileUIView>();
    // A fatal failure in `SetUp` makes GoogleTest skip the test body, so the tests use `view`
    // without a check. `TearDown` still runs.
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    // The viewer's id has to match in both places. A profile made with `Player("me", ...)` is then
    // his own, and with any other id somebody else's.
    user.id = "me";
    user.player.ID = "me";
    Frames(1);
  }
  // Detaches the mediator while the notifiers, the services and the view still exist. `Remove`
  // must also work on a mediator that was not initialised, as `Show` calls it before the first
  // `Initialize`.
  void TearDown() override { mediator.Remove(); }
  // A frame is one host frame followed by one step of the running routines. An action that goes on
  // over several steps needs as many frames, which is why tests often add `Frames(2)` after a
  // press or an answer.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // The viewer in clan c1 with the rank.
  void Viewer(ClanRank rank) {
    // `Join` names another clan id, so it is replaced by c1, the clan that `Player` gives by
    // default. The copy into `player.Clan` comes last, otherwise it would keep the old id.
    user.Join(model::ClanPrivacy::Any, rank);
    user.clan->ID = "c1";
    user.player.Clan = user.clan;
  }
  void Show(const std::string& json) {
    // The mediator and the view are reused for each profile, so the former one is detached first.
    // The data is set before `Initialize`, and it goes through the real `Player::Parse`, so the
    // tests cover the field names of the JSON too.
    mediator.Remove();
    mediator.SetData(std::make_shared<model::Player>(model::Player::Parse(generic::ParseJson(json))));
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(2);
  }
  // Makes the server's JSON for one player. An empty `clan` leaves out `clan_info` altogether
  // instead of sending an empty one. `extra` is put before the closing brace, so it must start
  // with a comma. The id is inserted as it is and doubles as the name, so it must not contain
  // characters that JSON would need escaped.
  static std::string Player(const std::string& id, int rank, const std::string& clan = "c1", int realm = 1,
                            const std::string& extra = "") {
    std::string json =
        R"({"id":")" + id + R"(","name":")" + id + R"(","realm_id":)" + std::to_string(realm) +
        R"(,"country":"FIN","max_reached_level":212,"ascension_count":4,)"
        R"("influence":{"battles_fought":7,"battles_won":3},"last_seen_at":"2026-04-01T09:00:00Z")";
    if (!clan.empty())
      json += R"(,"clan_info":{"id":")" + clan + R"(","name":"Delvers","prefix":"DLV","clan_role":)" +
              std::to_string(rank) + R"(,"member_since":"2026-03-20T12:00:00Z"})";
    return json + extra + "}";
  }
  // True when the part and all its parents are active. A name that does not exist is reported as a
  // failure, so `EXPECT_FALSE(Shown(...))` cannot pass through a misspelt or renamed part.
  bool Shown(const char* part) {
    platform::Node* node = Deep(view->OwnerNode(), part);
    EXPECT_NE(node, nullptr) << part;
    return node != nullptr && node->ActiveInHierarchy();
  }
  // Returns the label's raw text with its colour tags, which the expected strings therefore spell
  // out.
  std::string Text(const char* part) {
    platform::Node* node = Deep(view->OwnerNode(), part);
    EXPECT_NE(node, nullptr) << part;
    return node ? std::string(node->GetComponent<platform::Label>()->Text()) : std::string();
  }
  // Calls the button directly, without a pointer or a hit test. The assertion leaves this helper
  // alone and not the test that called it, so a missing part is reported and the test runs on.
  void Press(const char* part) {
    platform::Node* node = Deep(view->OwnerNode(), part);
    ASSERT_NE(node, nullptr) << part;
    node->GetComponent<platform::Button>()->Press();
    Frames(1);
  }
  // The ranks come in the order of the nodes in the view. `ActiveSelf` asks whether the picker
  // offers the button, whether or not the picker itself is on screen.
  std::vector<ClanRank> RankButtons() {
    std::vector<ClanRank> ranks;
    for (auto* button : view->OwnerNode().GetComponentsInChildren<ClanRankButton>())
      if (button->OwnerNode().ActiveSelf()) ranks.push_back(button->Value);
    return ranks;
  }
  // Unknown means that no button is selected.
  ClanRank SelectedButton() {
    for (auto* button : view->OwnerNode().GetComponentsInChildren<ClanRankButton>())
      if (button->IsSelected()) return button->Value;
    return ClanRank::Unknown;
  }

  ui::testing::EnglishTexts texts;
  SharedTexts sharedTexts;
  // Fields are built from top to bottom and destroyed in reverse. The library needs the host's
  // world and the realms need the clock, so each stands after what it uses, and the mediator comes
  // after the services it points to.
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  framework::Notifier<model::IUIEvent> uiEvents;
  framework::Notifier<model::IPlayerBlockingEvent> blocking;
  framework::Notifier<model::INetworkingEvent> networking;
  ui::testing::RecordingScreens screens;
  generic::RoutineRunner routines;
  features::testing::FakeServerClock clock;
  features::testing::FakeRealms realms{clock};
  features::testing::FakeRequests requests;
  loot::testing::RecordingPopups popups;
  loot::testing::EveryLootDescriber medals;
  testing::FakeUser user;
  testing::Level level;
  Realms realmsConfig;
  NoAvatars avatars;
  ClanServer server;
  HeldTitles titles;
  model::ClanProfile clanProfile;
  ClanPlayerProfileUIMediator mediator;
  // Owned by the node it sits on, not by the fixture.
  ClanPlayerProfileUIView* view = nullptr;
};

using ClanPlayerProfileTest = PlayerProfileFixture<720, 1280>;

TEST_F(ClanPlayerProfileTest, WhatTheViewerSeesFollowsTheRealmTheClanAndBothRanks) {
  // Roles are the numbers of the JSON: 1 is the leader, 2 an admin, 5 a member. `manage` needs a
  // viewer of higher rank in the same clan and realm, `letters` needs another player of the same
  // realm.
  struct Case {
    const char* what;
    ClanRank viewer;
    std::string player;
    // `online` and `realmLine` describe the same label: it reads either "Last seen" with a time or
    // the name of the foreign realm, and it is hidden when neither applies.
    bool manage, online, letters, realmLine;
  } cases[] = {
      {"the leader on a member", ClanRank::Leader, Player("p2", 5), true, true, true, false},
      {"an admin on a warrior", ClanRank::Admin, Player("p2", 3), true, true, true, false},
      {"an admin on another admin", ClanRank::Admin, Player("p2", 2), false, true, true, false},
      {"an admin on the leader", ClanRank::Admin, Player("p2", 1), false, true, true, false},
      {"a member on a member", ClanRank::Member, Player("p2", 5), false, false, true, false},
      {"the leader on a player of another clan", ClanRank::Leader, Player("p2", 5, "c9"), false, false, true,
       false},
      {"the leader on a member of another realm", ClanRank::Leader, Player("p2", 5, "c1", 2), false, false,
       false, true},
      {"the leader on himself", ClanRank::Leader, Player("me", 1), false, true, false, false},
  };
  // The cases share one view, so a part left on by the case before would be caught here as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Viewer(c.viewer);
    Show(c.player);
    EXPECT_EQ(Shown("_kickButton"), c.manage);
    EXPECT_EQ(Shown("_promoteButton"), c.manage);
    EXPECT_EQ(Shown("_sendMsgGroup"), c.letters);
    const std::string online = Text("_onlineTimeText");
    // `rfind` with position 0 tests the start of the text, since the rest depends on the time.
    EXPECT_EQ(online.rfind("Last seen", 0) == 0, c.online) << online;
    if (c.realmLine) EXPECT_EQ(online, "Of the realm Realm Two");
    // Neither an empty line nor a row without buttons takes room in the column.
    EXPECT_EQ(Shown("_onlineTimeText"), c.online || c.realmLine);
    EXPECT_EQ(Deep(view->OwnerNode(), "_kickButton")->Parent()->ActiveSelf(), c.manage);
  }
  // These lines read the screen the last case left, the leader on himself, so a new case has to go
  // before that one. From 20 March noon to 1 April noon are 12 days, and 3 battles won of 7 are
  // 42.86 percent, shown as 42.9.
  EXPECT_EQ(Text("_titleText"), "My profile");
  EXPECT_EQ(Text("_clanRoleText"), "Rank: <color=#F0D48AFF>Leader</color>");
  EXPECT_EQ(Text("_daysInClan"), "Days in the clan: 12");
  EXPECT_EQ(Text("_pvpBattlesWonText"), "3 (42.9%)");
  // With no battles fought there is nothing to divide by, and the share is shown as zero.
  EXPECT_EQ(ClanPlayerProfileUIView::PvpText(0, 0), "0 (0.0%)");
}

TEST_F(ClanPlayerProfileTest, TheRankPickerOffersAdminOnlyToTheLeaderAndChecksTheAdminLimitFirst) {
  Viewer(ClanRank::Admin);
  Show(Player("p2", 5));
  Press("_promoteButton");
  auto* picker = view->SelectRankSubview();
  ASSERT_TRUE(picker->IsShown());
  // An admin may not hand out his own rank, so Admin is missing here, while the leader further
  // down gets four buttons.
  EXPECT_EQ(RankButtons(), (std::vector<ClanRank>{ClanRank::Elder, ClanRank::Warrior, ClanRank::Member}));
  EXPECT_EQ(SelectedButton(), ClanRank::Member);
  Press("_rankOk");
  ASSERT_EQ(requests.sent.size(), 1U) << "OK untouched hands back the current rank";
  // The rank is not admin, so the change goes out at once, without asking the clan for its
  // members.
  EXPECT_EQ(generic::WriteJson(requests.sent.back()->Params), R"({"role":5})");
  requests.Answer(requests.sent.back(), "{}");
  Frames(2);
  EXPECT_FALSE(picker->IsShown());

  Viewer(ClanRank::Leader);
  Show(Player("p2", 2));
  Press("_promoteButton");
  EXPECT_EQ(RankButtons().size(), 4U);
  EXPECT_EQ(SelectedButton(), ClanRank::Admin);

  // A member made admin: the clan is asked first; with three admins it is refused with nothing sent.
  Show(Player("p3", 5));
  Press("_promoteButton");
  // The first toggle is the admin rank, which the next check confirms.
  Deep(view->OwnerNode(), "_rank0")->GetComponent<platform::Toggle>()->SetIsOn(true);
  EXPECT_EQ(picker->SelectedRank, ClanRank::Admin);
  // `sent` keeps the requests of the whole test, so the checks count from here.
  const std::size_t before = requests.sent.size();
  Press("_rankOk");
  ASSERT_EQ(requests.sent.size(), before + 1);
  // The first request of an admin promotion fetches the clan; the change itself waits for the
  // answer.
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/clans/c1");
  // Three members with role 2 reach the limit, so after this answer the count of requests has to
  // stay as it was.
  requests.Answer(requests.sent.back(),
                  R"({"id":"c1","name":"Delvers","members_info":[)"
                  R"({"id":"a","clan_role":2},{"id":"b","clan_role":2},{"id":"c","clan_role":2}]})");
  Frames(2);
  EXPECT_EQ(requests.sent.size(), before + 1);
  ASSERT_EQ(popups.Count<ui::MessagePopup>(), 1U);
  EXPECT_EQ(popups.Args<ui::MessagePopupArgs>(0)->Text, "The clan already has three officers.");
  EXPECT_TRUE(picker->IsShown()) << "the refusal leaves the picker open";

  // With two admins the change goes through and the profile shows it.
  Press("_rankOk");
  // A single admin is listed here, below the limit, so this answer releases the change. The
  // promotion thus takes two requests, each with an answer of its own.
  requests.Answer(requests.sent.back(),
                  R"({"id":"c1","name":"Delvers","members_info":[{"id":"a","clan_role":2}]})");
  Frames(2);
  EXPECT_EQ(generic::WriteJson(requests.sent.back()->Params), R"({"role":2})");
  requests.Answer(requests.sent.back(), "{}");
  Frames(2);
  // The shown record takes the new rank once the change is answered, and the text and the picker
  // follow.
  EXPECT_EQ(mediator.Data()->Rank, ClanRank::Admin);
  EXPECT_EQ(Text("_clanRoleText"), "Rank: <color=#F0D48AFF>Officer</color>");
  EXPECT_FALSE(picker->IsShown());

  // Back drops the callback: a later OK of a reopened picker calls only the new one.
  Press("_promoteButton");
  Press("_rankBack");
  EXPECT_FALSE(picker->IsShown());
}

// A rank change refused because the clan changed while the screen stood open (he was sent away or
// lowered, 403 or 404) is news for the clan's profile to bring, not a failure that stops the game; the
// admins' limit (409) stops the requests as before. Nothing of the shown player changes.
TEST_F(ClanPlayerProfileTest, ARankChangeRefusedByTheClansChangeIsNewsAndNoStop) {
  int news = 0;
  // Kept in a variable because `Unsubscribe` at the end is given the same handler.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&news](std::shared_ptr<const model::NetworkingException>) { ++news; });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  Viewer(ClanRank::Leader);
  Show(Player("p2", 5));
  // 403 and 404 each raise the news event, which makes two, and 409 raises none but stops the
  // requests once.
  for (const int status : {403, 404, 409}) {
    Press("_promoteButton");
    // A rank other than admin, so OK sends the change directly and the last request is the one to
    // refuse. Had it been admin, that would be the request for the clan.
    Deep(view->OwnerNode(), "_rank2")->GetComponent<platform::Toggle>()->SetIsOn(true);
    Press("_rankOk");
    ASSERT_FALSE(requests.sent.empty());
    // The task makes its own exception and the test sets the status on it. `Fail` stores it and
    // `DispatchFailed` tells the listeners, in place of the `Answer` used for a good reply.
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    Frames(2);
    EXPECT_EQ(mediator.Data()->Rank, ClanRank::Member) << status;
  }
  EXPECT_EQ(news, 2);
  EXPECT_EQ(requests.stops, 1) << "the admins' limit";
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

TEST_F(ClanPlayerProfileTest, AKickAsksFirstThenReloadsThePlayerWithoutAClan) {
  Viewer(ClanRank::Leader);
  Show(Player("p2", 5));
  Press("_kickButton");
  ASSERT_TRUE(view->KickPopup()->IsShown());
  EXPECT_EQ(Text("_kickText"), "Remove p2 from the clan?");
  // The press on the kick button opens the question and sends nothing yet.
  EXPECT_TRUE(server.kicked.empty());
  Press("_kickOk");
  Frames(2);
  EXPECT_EQ(server.kicked, (std::vector<std::string>{"p2"}));
  // The player on screen loses his clan without a new profile from the server, and the view is
  // then opened again through the screen manager, which recorded that one opening.
  EXPECT_FALSE(mediator.Data()->Clan);
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClanPlayerProfileView}));
}

TEST_F(ClanPlayerProfileTest, BlockingAsksUnblockingDoesNotAndTheButtonFollowsTheChange) {
  std::vector<std::pair<std::string, bool>> asked;
  blocking.Subscribe<model::PlayerBlockingEvents::ChangePlayerBlocking>(
      generic::Handler<std::string, bool>::Closure(
          [&](std::string id, bool on) { asked.emplace_back(id, on); }));
  // Neither the viewer nor the player has a clan here: `Viewer` is not called and the empty clan
  // leaves `clan_info` out.
  Show(Player("p2", 5, ""));
  EXPECT_FALSE(Shown("_clanGroup"));
  Press("_blockBtn");
  ASSERT_EQ(popups.Count<ui::ConfirmationPopup>(), 1U);
  EXPECT_TRUE(asked.empty());
  // The popup manager records the popup without showing it, so the test presses Yes by calling the
  // action.
  popups.Args<ui::ConfirmationPopupArgs>(0)->OnConfirm();
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"p2", true}}));
  // The press only asks for the change. The button's text turns when this event says the block is
  // in force, and here the test sends it in place of the service that would.
  blocking.Notify<model::PlayerBlockingEvents::PlayerBlockingChanged>("p2", true);
  EXPECT_EQ(Text("_blockBtnText"), "Unblock");
  Press("_blockBtn");
  EXPECT_EQ(asked.back(), (std::pair<std::string, bool>{"p2", false}));
  // Still the one popup from blocking, so the second press asked nothing.
  EXPECT_EQ(popups.Count<ui::ConfirmationPopup>(), 1U);

  std::shared_ptr<const model::ShowSendLetterCommandDto> letter;
  uiEvents.Subscribe<model::UIEvents::ShowSendLetterView>(
      generic::Handler<std::shared_ptr<const model::ShowSendLetterCommandDto>>::Closure(
          [&](std::shared_ptr<const model::ShowSendLetterCommandDto> dto) { letter = std::move(dto); }));
  // A letter from the profile is addressed to this one player and is not one to the whole clan.
  Press("_sendMsgBtn");
  ASSERT_TRUE(letter);
  EXPECT_FALSE(letter->ClanLetter);
  EXPECT_EQ(letter->Recipients, (std::vector<std::string>{"p2"}));
}

TEST_F(ClanPlayerProfileTest, TheBattleButtonsOpenTheBattlerOnThePlayer) {
  std::vector<std::string> logs, trainings;
  uiEvents.Subscribe<model::UIEvents::ShowBattlesLogView>(
      generic::Handler<model::Player>::Closure([&](model::Player p) { logs.push_back(p.ID); }));
  uiEvents.Subscribe<model::UIEvents::ShowTrainingBtlPrepareView>(
      generic::Handler<model::Player>::Closure([&](model::Player p) { trainings.push_back(p.ID); }));
  Show(Player("p2", 5));
  // The JSON made by `Player` has no "has_defence", and a missing field counts as no defence. The
  // second profile adds it.
  EXPECT_FALSE(Shown("_trainBtlBtn")) << "no defence to train against";
  Show(Player("p3", 5, "c1", 1, R"(,"has_defence":true)"));
  ASSERT_TRUE(Shown("_trainBtlBtn"));
  Press("_trainBtlBtn");
  EXPECT_EQ(trainings, std::vector<std::string>{"p3"});
  // This test sets no battler config, so the button is not there to be pressed and its signal is
  // raised directly.
  view->ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Leagues);  // the league row needs a league config
  Frames(1);
  EXPECT_EQ(logs, std::vector<std::string>{"p3"});
}

TEST_F(ClanPlayerProfileTest, TheLeagueRowShowsTheLeaguePlaceAndPointsToAViewerPastLevel80) {
  // The league row needs this config as well as the realm's switch below.
  mediator.BattlerConfig = &core::testing::ShippedGameData::Get().Config<config::IBattlerConfig>();
  realms.leaguesEnabled = true;
  std::vector<std::string> logs;
  uiEvents.Subscribe<model::UIEvents::ShowBattlesLogView>(
      generic::Handler<model::Player>::Closure([&](model::Player p) { logs.push_back(p.ID); }));
  const std::string league = R"(,"battler_score_info":{"league_id":20,"rank":3,"points":140})";
  Viewer(ClanRank::Member);
  // 80 is the lowest level at which the row shows; the first case below takes 79 and expects it
  // hidden.
  level.level = 80;
  Show(Player("p2", 5, "c1", 1, league));
  ASSERT_TRUE(Shown("_battlerRoot"));
  EXPECT_EQ(Text("_battlerCurrentPlace"), "3");
  EXPECT_EQ(Text("_battlerCurrentRating"), "140");
  // Both names are looked up by the `league_id` of the JSON, the short one on the first line and
  // the full one on the second.
  EXPECT_EQ(Text("_battlerCurrentLeagueName"),
            sharedTexts.Get("BB_LEAGUE_20_SHORT") + "\n" + sharedTexts.Get("BB_LEAGUE_20"));
  Press("_battlerLogButton");
  EXPECT_EQ(logs, std::vector<std::string>{"p2"});

  // The row and the log button have separate conditions: for a player of another realm the league
  // stays visible, but his battles cannot be opened.
  struct Case {
    const char* what;
    int viewerLevel;
    std::string player;
    bool row, logButton;
  } cases[] = {
      {"a viewer below level 80", 79, Player("p2", 5, "c1", 1, league), false, false},
      {"a player of no league", 80, Player("p2", 5), false, false},
      {"a player of another realm", 80, Player("p2", 5, "c1", 2, league), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level.level = c.viewerLevel;
    Show(c.player);
    EXPECT_EQ(Shown("_battlerRoot"), c.row);
    EXPECT_EQ(Shown("_battlerLogButton"), c.logButton);
  }
}

TEST_F(ClanPlayerProfileTest, AHeldTitleCountsDownAndTheCrownedClansLeaderMayAwardAnEmptySlot) {
  Viewer(ClanRank::Member);
  Show(Player("p2", 5));
  EXPECT_FALSE(Shown("_playerTitle")) << "no title and no right to award one";

  // Marks the viewer's clan as the crowned one. The right to award needs this and the leader's
  // rank together, so a member still sees nothing.
  clanProfile.SetKingsSince(generic::DateTime(2026, 3, 1));
  Show(Player("p2", 5));
  EXPECT_FALSE(Shown("_playerTitle")) << "a member may not award titles";

  Viewer(ClanRank::Leader);
  // The title ends three seconds after noon, shortly after the fake clock's time, so it is still
  // held when the profile opens.
  Show(Player("p2", 5, "c1", 1, R"(,"realm_title":{"config_id":1,"expires_at":"2026-04-01T12:00:03Z"})"));
  EXPECT_TRUE(Shown("_titleAwarded"));
  EXPECT_FALSE(Shown("_titleAward"));
  const std::string held = Text("_titleDescription");
  // The time left follows inside a colour tag, so the text is compared only up to the start of
  // that tag.
  EXPECT_EQ(held.rfind("Realm titles: No one holds this title\nHeld for another <color=#", 0), 0u) << held;

  // The title runs out while the profile is open: the slot is empty again and offers the award.
  clock.now = clock.now + generic::TimeSpan::FromSeconds(4);
  Frames(90);
  EXPECT_FALSE(Shown("_titleAwarded"));
  EXPECT_TRUE(Shown("_titleAward"));

  std::string awardedTo;
  uiEvents.Subscribe<model::UIEvents::ShowTitlesMenu>(
      generic::Handler<std::string>::Closure([&](std::string id) { awardedTo = std::move(id); }));
  Press("_titleAwardButton");
  // The titles menu is opened for the player on screen and not for the viewer.
  EXPECT_EQ(awardedTo, "p2");

  // The viewer still leads the crowned clan, so the player's realm 2 is the one thing that hides
  // the slot.
  Show(Player("p2", 5, "c1", 2));
  EXPECT_FALSE(Shown("_playerTitle")) << "titles are awarded in the viewer's own realm only";
}

// Records the editor's openings and keeps the close action for the test to run.
struct Editor final : model::ILoginOrEditProfileController {
  // Opens nothing. The test changes the user and then calls `closed`, as if the player had
  // finished editing.
  void ShowEditProfile(std::function<void()> onClosed) override { closed = std::move(onClosed); }
  void ShowCreateProfile(std::function<void()>) override { ++creates; }
  void TakeBackLastEdit() override {
    // Calling an empty `std::function` throws, so a test that expects no rollback may leave this
    // unset.
    if (takeBack) takeBack();
  }
  std::function<void()> closed;
  std::function<void()> takeBack;
  int creates = 0;
};

TEST_F(ClanPlayerProfileTest, TheOwnProfileOpensTheEditorAndSendsWhatItChanged) {
  Editor editor;
  Show(Player("p2", 5, ""));
  EXPECT_FALSE(Shown("_editButton")) << "nobody edits another player's profile";
  // Set before `Show`, so the controller is in place when the own profile is set up.
  mediator.LoginOrEditProfileController = &editor;
  Show(Player("me", 5, ""));
  ASSERT_TRUE(Shown("_editButton"));
  Press("_editButton");
  ASSERT_TRUE(editor.closed);
  // The fake keeps name and id in one field, so the viewer's id changes too while the profile on
  // screen stays "me". Another `Show` of "me" after this would no longer be his own profile.
  user.id = "Vesper";  // the fake's nickname
  user.location = "GBR";
  const std::size_t before = requests.sent.size();
  // Closing the editor compares and sends at once, so the request is there without a frame in
  // between.
  editor.closed();
  ASSERT_EQ(requests.sent.size(), before + 1);
  EXPECT_EQ(requests.sent.back()->Method, net::HttpMethod::PUT);
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/profile");
  EXPECT_EQ(requests.sent.back()->Params["name"].AsString(), "Vesper");
  // The request has not been answered yet at this point.
  EXPECT_EQ(Text("_playerNameText"), "Vesper") << "the screen shows the new name at once";
  EXPECT_EQ(editor.creates, 0);

  // Refused, the edit is taken back and the screen shows the name the server keeps; the game goes on.
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // Stands for the controller's rollback: it restores the name the server kept, and the screen has
  // to read the name again after it.
  editor.takeBack = [this] { user.id = "Mordra"; };
  for (const int status : {409, 500}) {
    // The rollback of the pass before left "Mordra" here, so each pass makes the edit anew.
    user.id = "Vesper";
    editor.closed();
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    EXPECT_EQ(Text("_playerNameText"), "Mordra") << status;
  }
  // Both statuses arrive as a refusal and neither stops the requests, unlike the 409 of a rank
  // change.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 0) << "the game stays connected";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

// Heroes the profile lists: "best_heroes" from the server, in any order.
constexpr const char* BestHeroes =
    R"(,"best_heroes":[{"id":3,"dps":400,"level":40,"rarity":1},{"id":1,"dps":99999,"level":90},)"
    R"({"id":4,"dps":2500000,"level":60,"rarity":2,"stars":2},{"id":987654,"dps":7000,"level":5},)"
    R"({"id":2,"dps":400,"level":38}])";

TEST_F(ClanPlayerProfileTest, BestHeroesShowStrongestFirstAndOnlyDamageHeroesTheGameKnows) {
  Viewer(ClanRank::Member);
  // Of the five heroes sent, 1 is the clicking hero and 987654 is unknown. Left are 4 with
  // 2500000, then 3 and 2 with 400 each, 3 first because the server listed it first. Hero 1 has
  // more damage than 3, so leaving the filter out would change the order as well.
  Show(Player("p2", 5, "c1", 1, BestHeroes));
  ASSERT_TRUE(Shown("_bestHeroRoot"));
  // The clicking hero and an unknown id are left out; equal damage keeps the server's order.
  const std::vector<std::pair<const char*, std::string>> slots = {
      {"4", generic::BigNumber::ShortenToString(generic::Quad(2500000.0), false)},
      {"3", "400"},
      {"2", "400"}};
  // The view has five slots; the three heroes fill the first ones and the rest must be hidden.
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string slot = "_bestHero" + std::to_string(i);
    const std::string dps = "_bestHeroDps" + std::to_string(i);
    EXPECT_EQ(Shown(slot.c_str()), i < slots.size());
    if (i >= slots.size()) continue;
    auto* portrait = Deep(view->OwnerNode(), slot)->GetComponent<heroes::HeroPortrait>();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(Text(dps.c_str()), slots[i].second);
    // The figures of 3 and 2 are equal, so the portrait is what tells the two apart.
    EXPECT_EQ(portrait->_standIn.Get()->SpriteName(),
              heroes::HeroPortrait::StandInSprite(std::stoi(slots[i].first)));
  }

  // No heroes, or a player who is not a real one, hides the block; the clan figures never show.
  Show(Player("p2", 5));
  EXPECT_FALSE(Shown("_bestHeroRoot"));
  // The role 1 outside `clan_info` marks a character of the game. The heroes are sent all the
  // same, so it is the role that hides the block.
  Show(R"({"id":"npc1","name":"KEEPER","role":1,"realm_id":1)" + std::string(BestHeroes) + "}");
  EXPECT_FALSE(Shown("_bestHeroRoot"));
  EXPECT_FALSE(Shown("_scinfGroup"));
}

TEST_F(ClanPlayerProfileTest, TheAutochessBlockShowsOnceThePlayerReachedAScore) {
  Viewer(ClanRank::Member);
  // The score shown is `points`, and the reached score is `max_points`. Title and season come from
  // the shipped config and language table, so a change of that data shows up here.
  Show(Player("p2", 5, "c1", 1, R"(,"autochess_score_info":{"points":320,"rank":7,"max_points":410})"));
  ASSERT_TRUE(Shown("_chessRoot"));
  EXPECT_EQ(Text("_chessTitle"), "Warlord");
  EXPECT_EQ(Text("_chessScore"), "320");
  EXPECT_EQ(Text("_chessReachedScore"), "410");
  EXPECT_EQ(Text("_chessSeason"), "Season of Embers");
  // The block is present in the JSON but holds zeros, which counts as no score and hides it.
  Show(Player("p2", 5, "c1", 1, R"(,"autochess_score_info":{"points":0,"rank":0,"max_points":0})"));
  EXPECT_FALSE(Shown("_chessRoot"));
}

// The two orientations are different fixture types, so this is a free template that gets the
// fixture passed in. The `template` keyword in the calls below is needed because the type of `f`
// depends on the parameters.
template <int W, int H>
void LooksRight(PlayerProfileFixture<W, H>& f, const char* name) {
  f.Viewer(ClanRank::Leader);
  f.mediator.BattlerConfig = &core::testing::ShippedGameData::Get().Config<config::IBattlerConfig>();
  f.mediator.AchievementsConfig =
      &core::testing::ShippedGameData::Get().Config<config::IAchievementsConfig>();
  f.realms.leaguesEnabled = true;
  f.level.level = 120;
  // Fills each optional block at once, with a long name and large damage figures, so that the
  // layout is checked at its fullest.
  f.Show(f.Player(
      "Ironclad Warden of the Deepest Hollow", 4, "c1", 1,
      R"(,"medals":{"5":1,"9":1},"has_defence":true,)"
      R"("battler_score_info":{"league_id":20,"rank":3,"points":140},"badges":[1,2],)"
      R"("autochess_score_info":{"points":320,"rank":7,"max_points":410},)"
      R"("best_heroes":[{"id":3,"dps":400,"level":40,"rarity":1},{"id":4,"dps":2500000,"level":60},)"
      R"({"id":5,"dps":81000,"level":51},{"id":6,"dps":1200,"level":30},{"id":7,"dps":3e9,"level":88}],)"
      R"("realm_title":{"config_id":1,"expires_at":"2026-04-03T15:00:00Z"})"));
  platform::Renderer renderer;
  // Lets the layout and the texts settle before the picture is taken.
  f.Frames(3);
  auto image =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  // Leaves this helper only. As nothing follows the call in either test, that ends the test too.
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), name);
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << name;
  // The column's end: the medals and badges.
  f.view->OwnerNode().template GetComponentInChildren<platform::ScrollRect>()->SetNormalizedPosition({0, 0});
  // The scroll position has to reach the layout before the second capture.
  f.Frames(3);
  auto end =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(end.Ok()) << end.ErrorText();
  platform::testing::SaveForViewing(end.Value(), std::string(name) + "_end");
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{})
      << std::string(name) + "_end";
  // Takes in all active labels of the view, also those scrolled out of sight, and names the node
  // and its text on a failure. Hidden labels are passed over, as their size says nothing about the
  // screen.
  for (platform::Label* label : f.view->OwnerNode().template GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
}

TEST_F(ClanPlayerProfileTest, TheProfileShowsWithNothingClipped) {
  // Drawing needs a GL context. Without one the whole check is skipped, including the part on
  // overflowing labels, so a run that skips it says nothing about the layout.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "clan_player_profile_portrait");
}

using ClanPlayerProfileLandscapeTest = PlayerProfileFixture<1280, 720>;

// The same content in the column of 640 units at the left, where lines have less width than in
// portrait.
TEST_F(ClanPlayerProfileLandscapeTest, TheProfileShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "clan_player_profile_landscape");
}

}  // namespace
}  // namespace orvik::features::clans
