// The clan mine screen in the game's UI root: opened by the entity popup command, its panel with the
// player's share and the time left, waiting behind the spinner for a mine not yet loaded, closing when
// the mine does, and the clans its sides open.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../support/service_fakes.h"
#include "config/missions/missions_config.h"
#include "features/realms/install.h"
#include "features/realms/mines/clan_mine_mediator.h"
#include "features/realms/mines/clan_mine_view.h"
#include "features/realms/show_entity_popup_command.h"
#include "framework/events/notifier.h"
#include "model/events/missions_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/ui_events.h"
#include "model/players/user_profile.h"
#include "model/realm/castles_screen.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realm_entity_extensions.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::realms {
namespace {

using config::RealmEntityType;
using generic::DateTime;
using generic::TimeSpan;
using model::ViewType;
using Entity = std::shared_ptr<const model::RealmEntityData>;

// Drives the clan mine screen through a test UI root: a test fills the entity store, runs the
// popup command through Open, steps frames and reads the view's labels. The command, the mediator
// and the test share one store and one clock, so assigning entities.mine or clock.now changes what
// the screen finds when it next looks. News of a mine that arrives later travels through the
// missions notifier, which carries ids and not the mine itself. Wiring is split in two: the
// constructor prepares whatever does not need a running UI, and SetUp adds the pointers that exist
// after ui.Start.
constexpr const char* kOurs = "22222222-2222-4222-8222-222222222222";
// Owner of the mine built by Mine(). The fixture's player belongs to kOurs, which makes this clan
// the enemy side.
constexpr const char* kTheirs = "11111111-1111-4111-8111-111111111111";

model::ClanBaseData Clan(const std::string& id, const std::string& name, const std::string& tag) {
  model::ClanBaseData clan;
  clan.ID = id;
  clan.Name = name;
  clan.Prefix = tag;
  clan.Privacy = model::ClanPrivacy::Any;
  return clan;
}

// The store's Search compares ids for equality, so the mine, the Open calls and the
// MissionsChanged notification have to carry this same value.
const model::MissionId kMineId{model::MissionId::RealmConfigId, "44444444-0000-8000-8000-000000000000",
                               RealmEntityType::ClanMine, false};

// A mine held by the other clan, our clan having held it for `ourSeconds` before, closing at `finish`.
std::shared_ptr<model::RealmEntityData> Mine(std::int64_t ourSeconds, std::optional<DateTime> finish) {
  auto mine = std::make_shared<model::RealmEntityData>();
  mine->Id = kMineId;
  mine->OwnerId = kTheirs;
  mine->Irrelevant = false;
  // The owner's side is put first and ours second, with different seconds held, so a share worked
  // out from the wrong side would show another number.
  mine->Sides.push_back(model::RealmSide::Create(Clan(kTheirs, "Iron Crown", "IRC"), 3600, 900, 0));
  mine->Sides.push_back(
      model::RealmSide::Create(Clan(kOurs, "Lanterns of the Long Night", "LNT"), ourSeconds, 700, 0));
  model::ClanMineEntityData addition;
  addition.FinishTime = finish;
  mine->ClanMineAddition = addition;
  return mine;
}

// A store with room for one mine. Search returns it for an equal id, and SelfEntities for the
// ClanMine type, which is how the default id can lead to the player's first mine. While mine is
// null both come back empty, the state of a mine not yet loaded. A request by id is noted in asked
// and loads nothing, so the test has to set mine itself.
class Entities final : public model::IRealmEntitiesController {
 public:
  Entity Search(const model::MissionId& id) const override { return mine && mine->Id == id ? mine : nullptr; }
  std::vector<Entity> SelfEntities(RealmEntityType type) const override {
    if (type == RealmEntityType::ClanMine && mine) return {mine};
    return {};
  }
  void Request(RealmEntityType) override {}
  void RequestForce(RealmEntityType) override {}
  void Request(const model::MissionId& id) override { asked.push_back(id); }
  // The player's own mines count as already requested. With mine null the default id then leads to
  // the missions list, as the opener test expects.
  bool SelfClanMinesRequested() const override { return true; }
  const model::LairPrivateData* Private(const model::MissionId&) const override { return nullptr; }
  generic::Steps RequestLogs(model::MissionId, bool,
                             std::function<void(const model::EntityBattleLog*)>) override {
    // Makes the body a coroutine that ends at once without calling the callback; without it the
    // function would have no Steps to return.
    co_return;
  }
  bool HasUnwatchedLogs(const model::MissionId&) const override { return false; }
  void RestoreLairTimeline(std::optional<model::CastleShieldData>) override {}
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return none; }
  void Action(const model::MissionId&, std::int32_t) override {}
  DateTime LairsLastRequest() const override { return DateTime(); }

  Entity mine;
  std::vector<model::MissionId> asked;
  // LairTimelineData returns a reference, so the empty value has to be a member that outlives the
  // call.
  std::optional<model::CastleShieldData> none;
};

class Missions final : public config::IMissionsConfig {
 public:
  std::shared_ptr<const config::MissionEntry> GetEntry(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::MissionEntry>> GetAllMissions() const override { return {}; }
  std::vector<int32_t> GetMissions(int32_t) const override { return {}; }
  bool IsNewMissionAvailable(int32_t, int32_t) const override { return false; }
  const config::LootData& ClanMineTotalReward() const override { return total; }
  // The reward that shares are worked out from. With 200 here and 36 hours held the view shows
  // 300, one and a half times as much, so this total is no ceiling for a share.
  config::LootData total = config::LootData::Make(31, generic::Quad(200));
};

class Castles final : public model::ICastlesMediator {
 public:
  void SetPreloadIndex(std::int32_t) override {}
  void SetPreloadId(const model::MissionId& id) override { preloadId = id; }
  void SetOpenMapOnClose(bool) override {}
  // Empty until the command passes an id on to the castles screen, which is how a test tells that
  // route from the mine's.
  std::optional<model::MissionId> preloadId;
};

// Please binds an object together with a method pointer, so the counter needs a member function
// rather than a lambda.
struct ListOpened {
  int count = 0;
  void OnList() { ++count; }
};

class ClanMineScreenTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ClanMineScreenTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    // An EXPECT because the ASSERT macros return from the function, which GoogleTest does not
    // allow in a constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    user.NetworkingNotifier = &networking;
    // The notifier is set before this call and the player's data is sent after it, because a
    // notification reaches those who are listening at that moment.
    user.OnInjected();
    model::Player player;
    player.ID = "me";
    player.RealmId = 3;
    player.Clan.emplace();
    player.Clan->ID = kOurs;
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    mediator.MissionNotifier = &missions;
    mediator.Spinner = &ui.spinner;
    mediator.RoutineExecutor = &ui.routines;
    mediator.RealmEntitiesController = &entities;
    mediator.DateTimeProvider = &clock;
    mediator.MissionsConfig = &missionsConfig;
    mediator.UserProfile = &user;
    // The factory hands out the fixture's own mediator instead of making a new one, so a test can
    // read ClanMineId or set it before the view opens.
    ui.map.Add(ViewType::ClanMine,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
    ui.AddView(ViewType::ClanProfileView);
    ui.AddView(ViewType::Castles);
    // A fixed start from which finish times are counted. Time moves when a test assigns clock.now,
    // not when frames run.
    clock.now = DateTime(2026, 4, 20, 12, 0);
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    // Comes before the lines below, which copy ui.screens and ui.ui into the mediator and the
    // command.
    ui.Start();
    mediator.ScreenManager = ui.screens;
    mediator.UINotifier = ui.ui;
    // Counts requests for the missions list, where the screen's expiry and a default id without a
    // mine both lead.
    ui.ui->Please<model::UIEvents::ShowMissionsListPopup>(true, &list, &ListOpened::OnList);
    command.UINotifier = ui.ui;
    command.Mediator = &mediator;
    command.Castles = &castles;
    command.ScreenManager = ui.screens;
    command.RealmEntitiesController = &entities;
  }
  // Pairs with OnInjected. The body runs before the members are destroyed, so the networking
  // notifier still exists here.
  ~ClanMineScreenTest() override { user.OnDispose(); }

  // Runs the command as a tap would and gives the panel three frames to open. Null means the
  // ClanMine view is not active, the expected outcome for ids that lead elsewhere, so a caller
  // checks the result before reading the view.
  ClanMineView* Open(const model::MissionId& id) {
    command.Execute(id);
    ui.Frames(3);
    if (!ui.screens->ViewActive(ViewType::ClanMine)) return nullptr;
    return dynamic_cast<ClanMineView*>(ui.screens->GetView(ViewType::ClanMine));
  }
  // Does nothing without a shared window, so the picture and clipping checks run only where
  // rendering is available. With one it saves the capture under the name and screen size, then
  // looks for missing art and cut-off labels.
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(ui.host.GetWorld()), std::vector<std::string>{})
        << name + "_" + ui::testing::ScreenName(GetParam());
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      // The walk hands out const nodes, hence the cast before Overflows. ADD_FAILURE does not stop
      // the walk, so one run reports all the clipped labels with their paths.
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }
  static std::string Text(const generic::Ref<platform::Label>& label) {
    return label.Get() ? std::string(label->Text()) : std::string("<none>");
  }
  // A view can be open while its mine content is hidden, as during loading, so this looks at the
  // root's state in the hierarchy and not at the view alone. A null view counts as not shown.
  bool MineShown(ClanMineView* view) {
    return view && view->_clanMineRoot.Get() && view->_clanMineRoot->OwnerNode().ActiveInHierarchy();
  }

  // Declared ahead of ui, so the texts are in place before the UI is built and go after it.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::IMissionEvent> missions;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeServerClock clock;
  model::UserProfile user;
  Entities entities;
  Missions missionsConfig;
  Castles castles;
  ListOpened list;
  ClanMineMediator mediator;
  ShowEntityPopupCommand command;
};

TEST_P(ClanMineScreenTest, TheMineShowsTheShareOfThirtySixHoursAndTheTimeLeft) {
  entities.mine = Mine(36 * 3600, clock.now + TimeSpan::FromSeconds(5 * 3600 + 7 * 60 + 9));
  ClanMineView* view = Open(model::MissionId::Default());
  ASSERT_NE(view, nullptr) << "the default id opens the player's first clan mine";
  EXPECT_EQ(mediator.ClanMineId, kMineId);
  EXPECT_TRUE(MineShown(view));
  EXPECT_EQ(view->CurrentState, (CastlesStatePair{CastlesState::Main, 0}));
  EXPECT_EQ(Text(view->_clanMineRoot->_title), "Clan Mine");
  const std::string reward = Text(view->_allyReward);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test; what follows the number is the loot's sprite markup.
  EXPECT_EQ(reward.rfind("Your share so far: 300 ", 0), 0u) << reward;
  EXPECT_EQ(reward.find("@shard@"), std::string::npos) << "the tag became its sprite";
  // 18429 seconds are left: 18000 make 5 hours, 420 make 7 minutes and 9 remain. Minutes and
  // seconds are padded to two digits, hours are not.
  EXPECT_EQ(Text(view->_timerExpired), "5h 07m 09s");
  EXPECT_EQ(entities.asked, std::vector<model::MissionId>{kMineId}) << "the shown mine is asked for";
  Look("clan_mine");

  // A negative hold earns nothing; the clock counts down each frame.
  entities.mine = Mine(-1, clock.now + TimeSpan::FromSeconds(65));
  // Brings the reward text up to date at once, while the clock text is checked after the frame
  // below. There 65 seconds become 0 hours, 1 minute and 5 seconds.
  view->UpdateData();
  EXPECT_EQ(Text(view->_allyReward), "");
  ui.Frames(1);
  EXPECT_EQ(Text(view->_timerExpired), "0h 01m 05s");
}

TEST_P(ClanMineScreenTest, AnExpiredMineClosesTheScreenAndTheMissionsListOpens) {
  entities.mine = Mine(100, clock.now + TimeSpan::FromSeconds(30));
  ClanMineView* view = Open(kMineId);
  ASSERT_TRUE(MineShown(view));
  // One second past the finish time 30 seconds ahead. No notification is sent, so the screen has
  // to notice the expiry by itself while frames run.
  clock.now = clock.now + TimeSpan::FromSeconds(31);
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClanMine));
  EXPECT_GE(list.count, 1);
}

TEST_P(ClanMineScreenTest, AMineNotYetLoadedWaitsBehindTheSpinnerUntilItsUpdateComes) {
  ClanMineView* view = Open(kMineId);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(MineShown(view));
  EXPECT_TRUE(ui.spinner.IsActive());
  // The store is filled before the notification, since that message names the id and the mine has
  // to be found by a search.
  entities.mine = Mine(0, clock.now + TimeSpan::FromSeconds(3600));
  missions.Notify<model::MissionsEvents::MissionsChanged>(std::vector<model::MissionId>{kMineId});
  ui.Frames(3);
  EXPECT_TRUE(MineShown(view));
  EXPECT_FALSE(ui.spinner.IsActive());
}

TEST_P(ClanMineScreenTest, TheOpenerTellsMinesFromOtherIdsAndTheSidesOpenTheirClans) {
  // No mine of the player's own: the missions list instead.
  ASSERT_FALSE(ui.screens->ViewActive(ViewType::ClanMine));
  Open(model::MissionId::Default());
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClanMine));
  EXPECT_EQ(list.count, 1);
  // A mine of the player's own (not the realm's) matches nothing; a castle goes to the castles screen.
  Open(model::MissionId::ForMine(5));
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClanMine));
  const model::MissionId outpost{model::MissionId::RealmConfigId, "33333331-0000-8000-8000-000000000001",
                                 RealmEntityType::DarkCastle, false};
  Open(outpost);
  EXPECT_EQ(castles.preloadId, outpost);

  // A view that is opened for an id that is no clan mine is not bound.
  mediator.ClanMineId = outpost;
  // Opened directly and not through the command, which would have sent this castle id to the
  // castles screen. That leaves the mediator's own check of ClanMineId to be tested.
  ui.screens->OpenPanelByView(ViewType::ClanMine, {}, true, true);
  ui.Frames(2);
  auto* unbound = dynamic_cast<ClanMineView*>(ui.screens->GetView(ViewType::ClanMine));
  ASSERT_NE(unbound, nullptr);
  EXPECT_FALSE(unbound->RequestMine) << "nothing answers the view";
  EXPECT_FALSE(MineShown(unbound));
  // Closes the unbound view, so the Open below starts from a hidden screen and binds it for
  // kMineId.
  ui.screens->HideView(ViewType::ClanMine);

  entities.mine = Mine(0, clock.now + TimeSpan::FromSeconds(3600));
  ClanMineView* view = Open(kMineId);
  ASSERT_TRUE(MineShown(view));
  // The enemy side's blank id stands for its clan: the other clan's profile opens.
  view->_clanMineRoot->OnClanClick.Dispatch("", false);
  ui.Frames(2);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClanMine));
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::ClanProfileView));
}

// Runs each test in a landscape and a portrait size, and names it after the screen.
INSTANTIATE_TEST_SUITE_P(Screens, ClanMineScreenTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::realms
