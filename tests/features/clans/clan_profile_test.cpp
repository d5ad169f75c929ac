// The clan profile from its shipped template: who may join, leave and see the last entrances, the
// member order and the sort that lasts per clan, the dropdown's entries, joining, leaving and the
// join wait; the bonus texts and the medal list; and the screen's look in both orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "config/ratings/weekly_rating_entries.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "features/clans/install.h"
#include "features/clans/profile/clan_info_panel.h"
#include "features/clans/profile/clan_profile_ui_mediator.h"
#include "features/clans/profile/clan_profile_ui_view.h"
#include "features/clans/profile/clans_player_ui_item.h"
#include "features/clans/profile/loot_rewards_helper.h"
#include "features/clans/requests/clan_requests.h"
#include "features/loot/install.h"
#include "features/loot/loot_ui_item.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/profile_helper.h"
#include "net/features/clan_json.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_time.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "ui/clans/clan_display_utils.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

using generic::DateTime;
using generic::TimeSpan;
using model::ClanRank;
using model::PlayersSortColumn;
using model::ViewType;

// Falls back to the current directory when ORVIK_SOURCE_DIR is unset, so the tests then find their
// templates only if started from the source root.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Every id yields a realm, which is why GetConfig may dereference the result unchecked. NewbieMax
// is 50 for all of them, and the leaving test relies on that with its levels 49 and 50.
class Realms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t id) const override { return *FindConfig(id); }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
  std::optional<config::RealmConfig> FindConfig(std::int32_t id) const override {
    config::RealmConfig row;
    row.Id = id;
    row.NameKey = "REALM_" + std::to_string(id);
    row.NewbieMax = 50;
    row.ShowLocation = true;
    return row;
  }
};

// The shared language table behind the interface that mediators hold, with the name of a second realm,
// which the game's content does not have.
class SharedTexts final : public localization::ILocalization {
 public:
  // Only Get knows the added name. HasKey, Format and Join go straight to the shared table, so
  // code that reaches the second realm's name through them would not see "Realm Two".
  std::string Get(std::string_view key) const override {
    return key == "REALM_2" ? "Realm Two" : Texts().Get(key);
  }
  bool HasKey(std::string_view key) const override { return Texts().HasKey(key); }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return Texts().Format(key, arguments);
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const override {
    std::string out;
    // The separator goes in only once something has been written, so the result never starts with
    // one.
    for (const auto& key : keys) out += (out.empty() ? "" : std::string(separator)) + Texts().Get(key);
    return out;
  }

 private:
  static const localization::Localization& Texts() { return localization::Localization::Shared(); }
};

// Gives one chain from period to icon: period 12, which Clan() writes into every reply, maps to
// rating 7, whose icon is "rating_coin". Other periods map to 0, which has no entry, so a test
// with another period gets null here.
class Ratings final : public config::IWeeklyRatingsConfig {
 public:
  std::shared_ptr<const config::WeeklyRatingEntry> GetRatingEntry(int32_t id) const override {
    if (id != 7) return nullptr;
    auto entry = std::make_shared<config::WeeklyRatingEntry>();
    entry->CurrencyIcon = "rating_coin";
    return entry;
  }
  int32_t GetRatingId(int32_t period) const override { return period == 12 ? 7 : 0; }
  std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>> GetRatingPlaceRewards(
      int32_t, bool, bool) const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>> GetRatingScoreRewards(
      int32_t, bool, bool) const override {
    return {};
  }
};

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
    // One entry without a picture comes back, whatever ids were asked for.
    return {{"", nullptr}};
  }
};

// Medals as items of their own ids; remembers the hints asked for.
class Medals final : public model::ILootDescriber {
 public:
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t id, bool, bool) override { hints.push_back(id); }
  // Recorded as -1 in the same list as the loot hints, so a test reads one list to learn what a
  // click on a medal asked for.
  void ShowDeadClanMedal() override { hints.push_back(-1); }
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t, generic::Quad, bool) override {
    return nullptr;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>& datas,
                                                                config::LootType) override {
    std::vector<std::shared_ptr<model::LootUIItemData>> items;
    for (const auto& data : datas) {
      auto item = std::make_shared<model::LootUIItemData>();
      // All negative ids fold into -1, the number that also marks the dead clan's hint above.
      // Other ids pass through unchanged.
      item->Id = data.Id() < 0 ? -1 : data.Id();
      // The remainder keeps the names within art_0 to art_29: medal 301 gives art_1, and a
      // negative id counts as 0 and gives art_0.
      item->Icon = "art_" + std::to_string(std::max(0, data.Id()) % 30);
      items.push_back(item);
    }
    return items;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
  std::vector<std::int32_t> hints;
};

// Joining is refused with a lock while `lockedUntil` is set, else it places the player; leaving
// clears him.
class ClanServer final : public INetworkingClanRequests {
 public:
  std::shared_ptr<ClanTask> RequestClanInfo(const std::string&,
                                            std::shared_ptr<model::ClanBonusInfo>) override {
    // No bonus reply comes from here; LooksRight hands the bonus straight to the view instead.
    return nullptr;
  }
  generic::Steps SendKickFromClanRequest(std::string) override { co_return; }
  generic::Steps SendLeaveClanRequest() override {
    // Counted before the clan is cleared, so the leaving test can tell that pressing the button
    // sent nothing until the popup was answered.
    ++leaves;
    user->clan.reset();
    co_return;
  }
  // The id and the callback are taken by value because this is a coroutine: its frame keeps its
  // own copies, which stay valid even if the body goes on after the caller's arguments are gone.
  generic::Steps SendJoinClanRequest(std::string clanId, std::function<void(DateTime)> failTime) override {
    // Noted before the lock is looked at, so a refused attempt is listed as well.
    joined.push_back(clanId);
    if (lockedUntil) {
      // The callback receives the moment at which the lock ends, not the time left; turning it
      // into a wait is up to the caller.
      failTime(*lockedUntil);
    } else {
      user->Join(model::ClanPrivacy::Any, ClanRank::Member);
    }
    co_return;
  }
  generic::Steps TryJoinNewbieClan() override { co_return; }
  std::shared_ptr<ClanTask> CreateClanRequest(const model::IClan&, std::int32_t) override { return nullptr; }
  std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan&) override { return nullptr; }
  std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string&, ClanRank) override {
    return nullptr;
  }
  // Not owned. SetUp points it at the fixture's user, and it must be set before a join or leave
  // runs, since both dereference it.
  testing::FakeUser* user = nullptr;
  // Stays in force for later joins until a test clears it.
  std::optional<DateTime> lockedUntil;
  std::vector<std::string> joined;
  int leaves = 0;
};

// The first node of that name under `root`, at any depth.
platform::Node* Deep(const platform::Node& root, std::string_view name) {
  // Depth first: a child is compared before its own subtree, and that subtree before the next
  // sibling. The root itself is never a match, and inactive nodes are found too, so callers check
  // visibility themselves.
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// One member of the reply as JSON, with the id doubling as the name. The scores derive from
// science so that columns differ: science 9 gives influence 91 and rating 18, so influence sorts
// opposite to science while rating sorts like it. The id is pasted in unescaped and must hold no
// quotes.
std::string Member(const std::string& id, int rank, int science, bool newbie = false, int siege = 0) {
  return R"({"id":")" + id + R"(","name":")" + id + R"(","avatar_url":"","clan_role":)" +
         std::to_string(rank) + R"(,"newbie":)" + (newbie ? "true" : "false") + R"(,"science":)" +
         std::to_string(science) + R"(,"influence":)" + std::to_string(100 - science) +
         R"(,"last_seen_at":"2026-04-01T09:00:00Z")" + R"(,"scores":{"current":{"boss_siege":)" +
         std::to_string(siege) + R"(,"rating":)" + std::to_string(science * 2) + "}}}";
}

// The size is a template parameter so that the same setup serves portrait and landscape; a width
// above the height selects the side-screen slot.
template <int Width, int Height>
class ProfileFixture : public ::testing::Test {
 public:
  // The order matters: component types are registered and the theme loaded before any template is
  // instantiated, and the mediator gets all its services before the first Open initializes it.
  void SetUp() override {
    ui::InstallUiComponents();
    loot::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    server.user = &user;
    mediator.RealmsConfig = &realmsConfig;
    mediator.WeeklyRatingsConfig = &ratings;
    mediator.ScreenManager = &screens;
    mediator.Localization = &sharedTexts;
    mediator.Spinner = &spinner;
    mediator.ClanRequests = &server;
    mediator.RoutineExecutor = &routines;
    mediator.ProfileHelper = &avatars;
    mediator.DateTimeProvider = &clock;
    mediator.LootDescriber = &medals;
    mediator.RealmsController = &realms;
    mediator.ProgressProfile = &level;
    mediator.UserProfile = &user;
    // A wide screen holds the side screen 640 wide beside the panel's tabs.
    const std::string slot = Width > Height
                                 ? R"(<Node id="slot" anchor="left-stretch" width="640" pos="112, 0"/>)"
                                 : R"(<Node id="slot" anchor="stretch"/>)";
    // The scaler's reference equals the host's screen size, so the layout is tested at the size
    // the fixture names.
    library.AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                         std::to_string(Width) + ", " + std::to_string(Height) + "\"/>" +
                                         slot + "</Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view = library.Instantiate("views/clan_profile_view", canvas.Find("slot"))
               .GetComponentInChildren<ClanProfileUIView>();
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    // Above both the clans' min_level of 5 and the realm's newbie limit of 50, so a test lowers
    // the level only when the level is what it examines.
    level.level = 60;
    Frames(1);
  }
  // Runs while the view and the fakes still exist; the fixture's members are destroyed only after
  // TearDown.
  void TearDown() override { mediator.Remove(); }
  // Each frame of the host is followed by one step of the routines, so a request that needs
  // several steps needs as many frames before its effect can be checked.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // The clan of the reply text, shown.
  void Open(const std::string& json) {
    // The same mediator is reused for every clan in a test, which is what lets a sort choice
    // outlive a reopening. The old state is removed first, and the data must be set before
    // Initialize shows it.
    mediator.Remove();
    mediator.SetData(net::ToClan(generic::ParseJson(json)));
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(2);
  }
  // The reply for clan "c1". The text in extra is inserted as it stands, so it must start with a
  // comma and not end with one. It follows the fixed keys and may repeat one: a second
  // "description" is expected to win over the default, as the medal test checks.
  static std::string Clan(const std::string& members, int privacy = 1, int realm = 1, int maxUsers = 20,
                          const std::string& extra = "") {
    return R"({"id":"c1","name":"Delvers","prefix":"DLV","privacy":)" + std::to_string(privacy) +
           R"(,"realm_id":)" + std::to_string(realm) + R"(,"max_users":)" + std::to_string(maxUsers) +
           R"(,"min_level":5,"country":"DEU","created_at":"2026-03-02T10:00:00Z","ratings_period":12,)"
           R"("description":"Deep below we go.")" +
           extra + R"(,"members_info":[)" + members + "]}";
  }
  std::vector<ClansPlayerUIItem*> Rows() {
    auto rows = view->OwnerNode().GetComponentsInChildren<ClansPlayerUIItem>();
    // Rows that are not active are left out, then the rest are put in the order of their data
    // index, so tests compare the order of the data and not that of the nodes in the tree.
    std::erase_if(rows, [](ClansPlayerUIItem* row) { return !row->OwnerNode().ActiveInHierarchy(); });
    std::stable_sort(rows.begin(), rows.end(),
                     [](auto* a, auto* b) { return a->DataIndex() < b->DataIndex(); });
    return rows;
  }
  std::vector<std::string> RowIds() {
    std::vector<std::string> ids;
    for (ClansPlayerUIItem* row : Rows()) ids.push_back(row->PlayerId());
    return ids;
  }
  // A missing part fails the test and also yields an empty text, so a check that expects an empty
  // text cannot pass unnoticed on a misspelled name.
  static std::string Text(const platform::Component* cell, const char* part) {
    platform::Node* node = Deep(cell->OwnerNode(), part);
    EXPECT_NE(node, nullptr) << part;
    return node ? std::string(node->GetComponent<platform::Label>()->Text()) : std::string();
  }
  // True only if the part and all its parents are active, so a button inside a hidden block counts
  // as hidden. Looks in the info panel alone, not in the popup or the rows.
  bool Shown(const char* part) {
    platform::Node* node = Deep(view->InfoPanel()->OwnerNode(), part);
    EXPECT_NE(node, nullptr) << part;
    return node != nullptr && node->ActiveInHierarchy();
  }
  // The assertion returns from this helper only; after a missing button the test itself runs on,
  // already marked as failed.
  void Press(const char* part) {
    platform::Node* node = Deep(view->InfoPanel()->OwnerNode(), part);
    ASSERT_NE(node, nullptr) << part;
    node->GetComponent<platform::Button>()->Press();
  }

  ui::testing::EnglishTexts texts;
  SharedTexts sharedTexts;
  // Declared before the library, which is built from this host's world. Members are constructed in
  // the order of declaration, so the two must not change places.
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  ui::testing::RecordingScreens screens;
  generic::RoutineRunner routines;
  features::testing::FakeServerClock clock;
  features::testing::FakeRealms realms{clock};
  testing::FakeUser user;
  testing::Level level;
  testing::Spinner spinner;
  Realms realmsConfig;
  Ratings ratings;
  NoAvatars avatars;
  Medals medals;
  ClanServer server;
  // Holds plain pointers to the fakes above. Being declared after them, it is destroyed before
  // them.
  ClanProfileUIMediator mediator;
  ClanProfileUIView* view = nullptr;
};

using ClanProfileTest = ProfileFixture<720, 1280>;

TEST_F(ClanProfileTest, JoinLeaveAndLastEntranceFollowTheRealmTheMembershipAndTheRank) {
  // The leader "me" and a plain member. With someone else in the clan the leader may not leave;
  // alone, he may.
  const std::string two = Member("me", 1, 5) + "," + Member("p2", 5, 3);
  struct Case {
    const char* what;
    std::string clan;
    std::optional<ClanRank> rank;  // in this clan
    int level;
    bool join, leave, online, realmLine;
  } cases[] = {
      {"an open clan of the realm", Clan(Member("p2", 1, 3)), std::nullopt, 60, true, false, false, false},
      {"a full clan", Clan(Member("p2", 1, 3), 1, 1, 1), std::nullopt, 60, false, false, false, false},
      {"a closed clan", Clan(Member("p2", 1, 3), 3), std::nullopt, 60, false, false, false, false},
      {"a clan above the player's level", Clan(Member("p2", 1, 3)), std::nullopt, 4, false, false, false,
       false},
      {"a clan of another realm", Clan(Member("p2", 1, 3), 1, 2), std::nullopt, 60, false, false, false,
       true},
      {"the leader of two", Clan(two), ClanRank::Leader, 60, false, false, true, false},
      {"the leader alone", Clan(Member("me", 1, 5)), ClanRank::Leader, 60, false, true, true, false},
      {"a member", Clan(two), ClanRank::Member, 60, false, true, false, false},
      {"an admin", Clan(two), ClanRank::Admin, 60, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the membership of the case before. A case without a rank then runs with a player who
    // is in no clan.
    user.clan.reset();
    if (c.rank) {
      user.Join(model::ClanPrivacy::Any, *c.rank);
      // Must equal the id in Clan(): it is what makes the joined clan the one on the screen.
      user.clan->ID = "c1";
    }
    level.level = c.level;
    Open(c.clan);
    EXPECT_EQ(Shown("_joinButton"), c.join);
    EXPECT_EQ(Shown("_leaveButton"), c.leave);
    EXPECT_EQ(Shown("_realmRoot"), c.realmLine);
    ASSERT_FALSE(Rows().empty());
    // The last entrance is text in each row rather than a part that is hidden, so it is the empty
    // text that shows the viewer may not see it. Only the leader and the admin see it here.
    EXPECT_EQ(Text(Rows().back(), "_online").empty(), !c.online);
    if (c.realmLine)
      EXPECT_EQ(Text(view->InfoPanel(), "_realmText"), "This clan belongs to the realm Realm Two");
  }
}

TEST_F(ClanProfileTest, MembersSortByRankThenByTheColumnChosenForTheClanWithNewbiesLast) {
  // The members come in mixed order, so no expected order equals the reply's. The novice "n" has
  // both the leader's rank and the highest science, 50, which would put him near the top by either
  // sort if novices did not go last.
  Open(Clan(Member("m", 5, 9) + "," + Member("a", 2, 1) + "," + Member("n", 1, 50, true) + "," +
            Member("l", 1, 2) + "," + Member("e", 4, 7) + "," + Member("w", 3, 7)));
  // The order of ranks is not that of their numbers: "e" with role 4 stands before "w" with role
  // 3.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"l", "a", "e", "w", "m", "n"}));
  EXPECT_EQ(Text(Rows().back(), "_statusText"), "Leader (Novice)");
  EXPECT_FALSE(Deep(Rows()[0]->OwnerNode(), "_ratingRoot")->ActiveSelf()) << "no column is shown by rank";

  view->InfoPanel()->PlayersSortChange.Dispatch(PlayersSortColumn::Science);
  Frames(1);
  // Science runs downwards: 9, then 7 for both "e" and "w", then 2 and 1, with the novice's 50
  // still at the end.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"m", "e", "w", "l", "a", "n"}))
      << "equal points ascend by id";
  EXPECT_EQ(Text(Rows()[0], "_ratingText"), "9");

  // The weekly rating shows the icon of the week's rating, known for the reply's period.
  view->InfoPanel()->PlayersSortChange.Dispatch(PlayersSortColumn::Rating);
  Frames(1);
  EXPECT_EQ(Deep(Rows()[0]->OwnerNode(), "_ratingType")->GetComponent<gui::ImageBind>()->SpriteName(),
            "rating_coin");

  // The choice lasts for the clan while the game runs.
  Open(Clan(Member("m", 5, 9) + "," + Member("a", 2, 1)));
  // The order below tells a kept choice from a lost one: by rating "m" leads with 18 against 2,
  // while by rank "a" would stand first.
  EXPECT_EQ(mediator.Sorting().at("c1"), PlayersSortColumn::Rating);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"m", "a"}));
}

TEST_F(ClanProfileTest, TheDropdownOffersOnlyTheCompetitionsTheClanHas) {
  // No competition: the dropdown is hidden, leaving the science and influence buttons.
  Open(Clan(Member("a", 1, 1)));
  EXPECT_TRUE(Shown("_sortBlockRoot"));
  EXPECT_FALSE(Shown("_ratingTypeDropdown"));
  EXPECT_TRUE(Shown("_scienceButton"));

  // Members' siege points do not offer sieges; the realm does. Chess points offer chess.
  CompetitionEnabled siege;
  siege.siege = true;
  auto offered = [](const CompetitionEnabled& comps) {
    std::vector<PlayersSortColumn> columns;
    for (const auto& item : ClanInfoPanel::OfferedItems(comps)) columns.push_back(item.first);
    return columns;
  };
  // Undefined is the entry that stands for sorting by rank and comes first. Enabling sieges adds
  // two columns, this week's and the previous week's.
  EXPECT_EQ(offered(siege),
            (std::vector<PlayersSortColumn>{PlayersSortColumn::Undefined, PlayersSortColumn::Siege,
                                            PlayersSortColumn::PrevWeekSiege}));
  // The second member is written by hand because Member() has no chess points. The reply gives him
  // no science or influence, so such gaps must be accepted.
  Open(Clan(Member("a", 1, 1) +
            R"(,{"id":"b","name":"b","clan_role":5,"scores":{"current":{"autochess":4}}})"));
  platform::Dropdown* dropdown = view->InfoPanel()->RatingTypeDropdown();
  ASSERT_TRUE(dropdown->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"By rank", "Autochess"}));

  // Choosing from it sorts; the science button resets it to its first entry.
  dropdown->SetValue(1);
  Frames(1);
  EXPECT_EQ(mediator.Sorting().at("c1"), PlayersSortColumn::Chess);
  // By rank "a" would lead, so this order shows that the dropdown's choice reached the list.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"b", "a"}));
  Press("_scienceButton");
  Frames(1);
  EXPECT_EQ(mediator.Sorting().at("c1"), PlayersSortColumn::Science);
  EXPECT_EQ(view->InfoPanel()->RatingTypeDropdown()->Value(), 0);
}

TEST_F(ClanProfileTest, LeavingAsksFirstOnlyPastTheRealmsNewbieLevelAndOpensTheClansMenu) {
  // The two sides of the realm's NewbieMax of 50: at 49 the player leaves at once, at 50 he is
  // asked first.
  for (int lvl : {49, 50}) {
    SCOPED_TRACE(lvl);
    level.level = lvl;
    // Needed in each round, because the fake server cleared the clan when the round before left
    // it.
    user.Join(model::ClanPrivacy::Any, ClanRank::Member);
    user.clan->ID = "c1";
    screens.opened.clear();
    Open(Clan(Member("me", 5, 1) + "," + Member("p2", 1, 1)));
    const int leaves = server.leaves;
    Press("_leaveButton");
    Frames(1);
    if (lvl == 50) {
      ASSERT_TRUE(view->InfoPopup()->IsShown());
      EXPECT_EQ(Text(view->InfoPopup(), "_infoText"),
                "Once you leave, you cannot join any clan for 24 hours.");
      EXPECT_EQ(server.leaves, leaves);
      Deep(view->InfoPopup()->OwnerNode(), "_infoYes")->GetComponent<platform::Button>()->Press();
    }
    // Gives the leave request and the change of screen time to finish. From here on both levels
    // must end alike: no popup, the clans menu opened once, and the spinner released.
    Frames(4);
    EXPECT_FALSE(view->InfoPopup()->IsShown());
    EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClansMenuView}));
    EXPECT_EQ(spinner.held, 0);
  }
  EXPECT_EQ(server.leaves, 2);
}

TEST_F(ClanProfileTest, AJoinReopensTheClanAndALockCountsDownTheWait) {
  Open(Clan(Member("p2", 1, 3)));
  Press("_joinButton");
  Frames(3);
  EXPECT_EQ(server.joined, (std::vector<std::string>{"c1"}));
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClanProfileView}));

  // The first join has placed the player in a clan, so he is taken out again to get the join
  // button back for the refused attempt.
  user.clan.reset();
  screens.opened.clear();
  server.lockedUntil = clock.now + TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3);
  Open(Clan(Member("p2", 1, 3)));
  Press("_joinButton");
  Frames(2);
  EXPECT_TRUE(screens.opened.empty());
  ClanProfileInfoPopup* popup = view->InfoPopup();
  ASSERT_TRUE(popup->IsShown());
  EXPECT_TRUE(popup->TimerRuns());
  // Hours are not carried over into days: 25 hours and 3 minutes read 25:03:00.
  EXPECT_EQ(ClanProfileInfoPopup::TimerText(TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3)), "25:03:00");
  const std::string before = Text(popup, "_infoTimer");
  // The countdown has already been running for some frames, so it may have passed into the next
  // second.
  EXPECT_TRUE(before == "25:03:00" || before == "25:02:59") << before;
  // Replaces the running countdown with one short enough to end within the frames below. It must
  // stop at zero without going negative, and closing the popup must clear its text.
  popup->ShowWaitJoin(TimeSpan::FromSeconds(0.5));
  Frames(60);
  EXPECT_EQ(Text(popup, "_infoTimer"), "00:00:00");
  EXPECT_FALSE(popup->TimerRuns());
  Deep(popup->OwnerNode(), "_infoOk")->GetComponent<platform::Button>()->Press();
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(Text(popup, "_infoTimer"), "");
}

TEST_F(ClanProfileTest, MedalsAndRowsOpenTheirHintOrPlayerAndPlayersTextStaysLiteral) {
  // Privacy 4 is a dead clan. The description carries color markup, which must appear as the
  // player typed it and not color the text.
  Open(Clan(Member("p2", 1, 3), 4, 1, 20, R"(,"description":"<color=red>ours</color>","medals":{"301":1})"));
  EXPECT_EQ(Text(view->InfoPanel(), "_clanDescriptionText"),
            ui::UIHelper::Literal("<color=red>ours</color>"));
  auto items = view->InfoPanel()->OwnerNode().GetComponentsInChildren<loot::LootUIItem>();
  ASSERT_FALSE(items.empty());
  items.back()->OnButtonClick();
  EXPECT_EQ(medals.hints.back(), -1) << "a dead clan's medal explains itself";
  Deep(Rows()[0]->OwnerNode(), "_background")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClanPlayerProfileView}));
}

TEST(ClanDisplay, BonusTexts) {
  using ui::clan_display::GetBonusMul;
  using ui::clan_display::GetBonusVal;
  // The digits past the second are cut off, not rounded: 12.3456 would round to 12.35.
  EXPECT_EQ(GetBonusVal(12.3456, model::ClanPrivacy::Any), "+12.34%");
  EXPECT_EQ(GetBonusVal(0, model::ClanPrivacy::Any), "-");
  // A dead clan's bonus counts as nothing: 0% in red, with the value it would have had in gray
  // beside it.
  EXPECT_EQ(GetBonusVal(5, model::ClanPrivacy::Dead), "<color=#ff0000>0%</color> <color=#aaa>(+5%)</color>");
  // A multiplier is shown as its gain over 1: (1.25 - 1) * 100 = 25. So 1 means no bonus and reads
  // "-", and 20001 gives 2,000,000, which is written in the short exponent form.
  EXPECT_EQ(GetBonusMul(1.25, model::ClanPrivacy::Any), "+25%");
  EXPECT_EQ(GetBonusMul(1, model::ClanPrivacy::Any), "-");
  EXPECT_EQ(GetBonusMul(20001, model::ClanPrivacy::Any), "+2.0E+6%");
}

TEST(ClanMemberRow, LastEntranceByHowLongAgo) {
  ui::testing::EnglishTexts texts;
  // A fixed moment, so the results do not depend on the day the test runs. Three hours earlier is
  // 09:00 on the same day; five days earlier falls in March and is shown as a date with its year.
  const DateTime now(2026, 4, 1, 12, 0);
  EXPECT_EQ(ClansPlayerUIItem::GetOnlineText(DateTime::MinValue(), now),
            "Last seen : Three weeks ago or more");
  EXPECT_EQ(ClansPlayerUIItem::GetOnlineText(now - TimeSpan::FromHours(3), now), "Last seen : Today");
  EXPECT_NE(ClansPlayerUIItem::GetOnlineText(now - TimeSpan::FromDays(5), now).find("2026"),
            std::string::npos);
}

// Shared by both orientations. The long names and large numbers are there to strain the layout,
// and the caller must have made sure of a GL context, since the picture is really rendered.
template <int W, int H>
void LooksRight(ProfileFixture<W, H>& f, const char* name) {
  std::string members = Member("Ironclad Wardens of the Deepest Hollow", 1, 12) + "," + Member("me", 2, 3);
  // Eight more members make ten, which fills the clan's limit of 10. Their roles cycle through 3,
  // 4 and 5, and the last one is a novice, so the longer status text is tried as well.
  for (int i = 0; i < 8; ++i)
    members += "," + Member("Delver number " + std::to_string(i), 3 + i % 3, i, i == 7);
  f.user.Join(model::ClanPrivacy::Any, ClanRank::Admin);
  f.user.clan->ID = "c1";
  f.Open(f.Clan(
      members, 1, 1, 10,
      R"(,"name":"The Ironclad Wardens of the Deepest Hollow","emblem":"1_2_3_4","influence_points":1250400,)"
      R"("science_points":98000,"medals":{"5":1,"9":1},)"
      R"("description":"We delve every night and share every find. Officers keep the sieges; the rest of )"
      R"(us keep the lanterns lit. Be kind, be loud, be there on siege day.")"));
  // Set after Open, as the fake server sends no bonus. The scroller is then updated so that the
  // list takes it in before the frames that lead to the capture.
  f.view->SetClanBonus(model::ClanBonusInfo{.DPSBonus = 12.5, .GoldBonus = 1.4, .SoulsBonus = 3});
  f.view->UpdateScroller(true);
  platform::Renderer renderer;
  f.Frames(3);
  auto image =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), name);
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << name;
  // Only labels that are visible are checked; text in hidden parts may be longer than its box.
  for (platform::Label* label : f.view->OwnerNode().template GetComponentsInChildren<platform::Label>()) {
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  }
}

TEST_F(ClanProfileTest, TheProfileShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "clan_profile_portrait");
}

using ClanProfileLandscapeTest = ProfileFixture<1280, 720>;

TEST_F(ClanProfileLandscapeTest, TheProfileShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "clan_profile_landscape");
}

// The clan's cell is as tall as what it shows: its height is reckoned before the list has laid the new
// cell out, with the description as wide as its column, so no band stands empty below the sort.
TEST_F(ClanProfileTest, TheClansCellEndsUnderItsSortRowWithNoEmptyBand) {
  user.Join(model::ClanPrivacy::Any, ClanRank::Leader);
  user.clan->ID = "c1";
  Open(Clan(Member("me", 1, 5)));
  Frames(3);
  const platform::Rect cell = platform::RectTransform::Of(view->InfoPanel()->OwnerNode()).WorldBounds();
  const platform::Rect sort =
      platform::RectTransform::Of(*Deep(view->InfoPanel()->OwnerNode(), "_sortBlockRoot")).WorldBounds();
  // Guards the division below, and fails outright if the cell was never laid out.
  ASSERT_GT(cell.height, 0);
  // The gap between the lower edges of the cell and the sort row may take up less than 4% of the
  // cell: for a cell 500 high, under 20.
  EXPECT_LT((sort.y - cell.y) / cell.height, 0.04F) << "below the sort row: " << sort.y - cell.y;
}

TEST_F(ClanProfileTest, TheMedalListHidesWhatItNoLongerShowsAndGrowsOnlyWhenShort) {
  auto medalsOf = [](int n) {
    std::string list = R"(,"medals":{)";
    // For n = 2 the list reads "300":1,"301":1. The ids start at 300 and never repeat, so n is
    // also the number of medals.
    for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + "\"" + std::to_string(300 + i) + "\":1";
    return list + "}";
  };
  // Hidden items must be counted too, as the test is about whether they are kept for reuse.
  auto items = [this] {
    return view->InfoPanel()->OwnerNode().GetComponentsInChildren<loot::LootUIItem>(
        platform::Search::IncludeInactive);
  };
  // Looks at each item's own flag, not at its parents, so the count does not depend on whether the
  // block around the items is shown.
  auto shown = [&] {
    auto all = items();
    return std::count_if(all.begin(), all.end(), [](auto* item) { return item->OwnerNode().ActiveSelf(); });
  };
  Open(Clan(Member("a", 1, 1), 1, 1, 20, medalsOf(5)));
  EXPECT_EQ(items().size(), 5U);
  Open(Clan(Member("a", 1, 1), 1, 1, 20, medalsOf(3)));
  // Going from five medals to three keeps all five items and hides two. Going on to six shows
  // those again and creates only one more.
  EXPECT_EQ(items().size(), 5U);
  EXPECT_EQ(shown(), 3);
  Open(Clan(Member("a", 1, 1), 1, 1, 20, medalsOf(6)));
  EXPECT_EQ(items().size(), 6U);
  EXPECT_EQ(shown(), 6);
  Open(Clan(Member("a", 1, 1)));
  EXPECT_FALSE(Shown("_rewardsRoot"));
}

}  // namespace
}  // namespace orvik::features::clans
