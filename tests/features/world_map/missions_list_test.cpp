#include <gtest/gtest.h>

#include "features/heroes/hero_slot_items.h"
#include "features/heroes/install.h"
#include "features/world_map/install.h"
#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/missions/show_missions_list_popup_command.h"
#include "missions_fixture.h"
#include "model/events/ui_events.h"
#include "model/realm/realm_entities_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::world_map {
namespace {

using config::MissionCompletionState;
using model::MissionId;

constexpr const char* kOurs = "22222222-2222-4222-8222-222222222222";
constexpr const char* kTheirs = "11111111-1111-4111-8111-111111111111";
const MissionId kMineId{MissionId::RealmConfigId, "44444444-0000-8000-8000-000000000000",
                        config::RealmEntityType::ClanMine, false};

model::ClanBaseData Clan(const std::string& id, const std::string& name) {
  model::ClanBaseData clan;
  clan.ID = id;
  clan.Name = name;
  clan.Prefix = "TAG";
  clan.Privacy = model::ClanPrivacy::Any;
  return clan;
}

// The player's clan's mine, held by `owner` (none: nobody), with the sides given as clan id and seconds
// held, closing at `finish`.
std::shared_ptr<const model::RealmEntityData> Mine(std::optional<std::string> owner,
                                                   std::vector<std::pair<std::string, std::int64_t>> sides,
                                                   generic::DateTime finish) {
  auto mine = std::make_shared<model::RealmEntityData>();
  mine->Id = kMineId;
  mine->OwnerId = std::move(owner);
  mine->Irrelevant = false;
  for (const auto& [id, seconds] : sides)
    mine->Sides.push_back(model::RealmSide::Create(
        Clan(id, id == kOurs ? "Lanterns of the Long Night" : "Iron Crown"), seconds, 100, 0));
  model::ClanMineEntityData addition;
  addition.FinishTime = finish;
  mine->ClanMineAddition = addition;
  return mine;
}

// The player's clan's mines as the realm has sent them, if it has.
class Entities final : public model::IRealmEntitiesController {
 public:
  Entity Search(const MissionId& id) const override { return mine && mine->Id == id ? mine : nullptr; }
  std::vector<Entity> SelfEntities(config::RealmEntityType type) const override {
    if (type == config::RealmEntityType::ClanMine && mine) return {mine};
    return {};
  }
  void Request(config::RealmEntityType) override {}
  void RequestForce(config::RealmEntityType) override { ++forced; }
  void Request(const MissionId&) override {}
  bool SelfClanMinesRequested() const override { return requested; }
  const model::LairPrivateData* Private(const MissionId&) const override { return nullptr; }
  generic::Steps RequestLogs(MissionId, bool, std::function<void(const model::EntityBattleLog*)>) override {
    co_return;
  }
  bool HasUnwatchedLogs(const MissionId&) const override { return false; }
  void RestoreLairTimeline(std::optional<model::CastleShieldData>) override {}
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return none; }
  void Action(const MissionId&, std::int32_t) override {}
  generic::DateTime LairsLastRequest() const override { return generic::DateTime(); }

  Entity mine;
  bool requested = false;
  int forced = 0;
  std::optional<model::CastleShieldData> none;
};

struct EntityAsked : generic::Tracked {
  std::vector<MissionId> ids;
  void OnEntity(MissionId id) { ids.push_back(std::move(id)); }
};

class MissionsListTest : public ::testing::TestWithParam<bool>, public testing::MissionsWorld {
 protected:
  MissionsListTest() : ui(GetParam()) {
    heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
  }
  void SetUp() override {
    ui.Start();
    Wire();
    controller.LootPopups = nullptr;
  }
  void TearDown() override { controller.OnDispose(); }

  std::shared_ptr<ShowMissionsListPopupCommand> Command() {
    auto command = std::make_shared<ShowMissionsListPopupCommand>();
    command->HeroesConfig = &roster.heroes;
    command->MissionsController = &controller;
    command->PopupManager = ui.popups;
    command->DateTimeProvider = &clock;
    command->MissionsNotifier = &missionEvents;
    command->GlobalNotifier = &globalEvents;
    command->UserProfile = &user;
    command->RoutineExecutor = &ui.routines;
    command->RealmsController = &realms;
    command->MinesHelper = &helper;
    command->MissionsConfig = &missions;
    return command;
  }
  MissionListUIPopup* List() { return dynamic_cast<MissionListUIPopup*>(ui.popups->OpenedPopup()); }
  std::vector<std::int32_t> Shown() {
    std::vector<std::int32_t> ids;
    for (const MissionArgs& row : List()->Rows())
      ids.push_back(row.MissionInfo ? row.MissionInfo->ID().ConfigId : 0);
    return ids;
  }
  MineListItem* Row(int index) { return dynamic_cast<MineListItem*>(List()->_list->ActiveCell(index)); }
  void Capture(const std::string& name) {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }

  ui::testing::UiFixture ui;
  ui::testing::EnglishTexts texts;
};

TEST_P(MissionsListTest, TheListShowsTheOpenMinesRichestFirstAndFollowsTheirChanges) {
  auto command = Command();
  command->Execute();
  ui.Frames(2);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{3, 2, 1}));
  // The perfect miner brings both bulk buttons: nothing is finished yet, so only the send is on.
  EXPECT_TRUE(List()->_sendButton->OwnerNode().ActiveSelf());
  EXPECT_TRUE(List()->_sendButton->Interactable());
  EXPECT_FALSE(List()->_lootButton->Interactable());

  // A mine's button opens its popup over the list; sending from it shows the heroes on the row.
  Row(1)->_sendButton->Press();
  ui.Frames(2);
  auto* popup = dynamic_cast<MissionUIPopup*>(ui.popups->OpenedPopup());
  ASSERT_NE(popup, nullptr);
  for (std::int32_t id : {2, 3, 4, 5}) popup->OnIdleHeroClick(id);
  popup->_sendButton->Press();
  ui.Frames(3);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->Rows()[1].MissionInfo->State(), MissionCompletionState::InProgress);
  ASSERT_NE(Row(1), nullptr);
  EXPECT_TRUE(Row(1)->_inProgressRoot->ActiveSelf());
  EXPECT_EQ(Row(1)->_slot0->Index, 2);
  Capture("missions_list");

  // The seven heroes left make one group for the bulk send, which takes the richest free mine; once
  // the time is over the collect takes both.
  List()->_sendButton->Press();
  ui.Frames(3);
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(3)), MissionCompletionState::InProgress);
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(1)), MissionCompletionState::Idle);
  EXPECT_FALSE(List()->_sendButton->Interactable());
  clock.now = clock.now.AddSeconds(10800);
  command->ExecuteUpdate();
  ui.Frames(2);
  EXPECT_TRUE(List()->_lootButton->Interactable());
  EXPECT_TRUE(Row(0)->_finishedRoot->ActiveSelf());
  List()->_lootButton->Press();
  ui.Frames(2);
  EXPECT_TRUE(heroes.ActiveMissions().empty());
  ASSERT_FALSE(loot.issued.empty());
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(12 + 30));
}

TEST_P(MissionsListTest, WithoutAPerfectMinerThereAreNoBulkButtons) {
  heroes.RemoveHero(14);
  auto command = Command();
  command->Execute();
  ui.Frames(2);
  ASSERT_NE(List(), nullptr);
  EXPECT_FALSE(List()->_sendButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(List()->_lootButton->OwnerNode().ActiveSelf());
  List()->_backButton->Press();
  ui.Frames(2);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
}

TEST_P(MissionsListTest, TheClanMineLeadsTheListWithBothClansTheirSharesAndItsCountdown) {
  Entities entities;
  realms.clanMinesEnabled = true;
  user.ClanData().Clan = Clan(kOurs, "Lanterns of the Long Night");
  controller.RealmEntitiesController = &entities;
  framework::Notifier<model::IUIEvent> uiEvents;
  EntityAsked asked;
  uiEvents.Subscribe<model::UIEvents::ShowEntityPopup>(&asked, &EntityAsked::OnEntity);
  ui::testing::RecordingScreens screens;
  auto command = Command();
  command->RealmEntitiesController = &entities;
  command->UINotifier = &uiEvents;
  command->ScreenManager = &screens;

  // Until the clan's mines have come the list starts with their row, turning while they are asked for.
  command->Execute();
  ui.Frames(2);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(entities.forced, 1);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{0, 3, 2, 1}));
  auto* waiting = dynamic_cast<ClanMineEmptyListItem*>(List()->_list->ActiveCell(0));
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->_spinner->ActiveSelf());
  ASSERT_TRUE(waiting->_asking) << "the waiting mark has its line";
  EXPECT_TRUE(waiting->_asking->ActiveSelf()) << "the waiting mark says what it waits for";
  EXPECT_FALSE(waiting->_noMines->ActiveSelf());
  const float turned = waiting->_spinner->LocalEulerAngles().z;
  ui.Frames(3);
  EXPECT_NE(waiting->_spinner->LocalEulerAngles().z, turned) << "the waiting mark turns";
  // Come, and none there: the row says so.
  entities.requested = true;
  command->ExecuteUpdate();
  ui.Frames(2);
  waiting = dynamic_cast<ClanMineEmptyListItem*>(List()->_list->ActiveCell(0));
  ASSERT_NE(waiting, nullptr);
  EXPECT_FALSE(waiting->_spinner->ActiveSelf());
  EXPECT_FALSE(waiting->_asking->ActiveSelf());
  EXPECT_TRUE(waiting->_noMines->ActiveSelf());

  // The other clan holds the mine; we held it half a day of the 500 shards a day, they an hour.
  entities.mine = Mine(kTheirs, {{kTheirs, 3600}, {kOurs, 43200}}, clock.now.AddSeconds(5400));
  command->ExecuteUpdate();
  ui.Frames(2);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{MissionId::RealmConfigId, 3, 2, 1}));
  auto* row = dynamic_cast<ClanMineListItem*>(List()->_list->ActiveCell(0));
  ASSERT_NE(row, nullptr);
  if (GetParam()) {
    // Across the wide screen the rows stand two a line, the clan mine's as tall as a mine's, each side's
    // name beside its emblem's button.
    EXPECT_EQ(List()->CellSize(*List()->_list, 0), List()->CellSize(*List()->_list, 1));
  } else {
    EXPECT_EQ(List()->CellSize(*List()->_list, 0), 372);
  }
  // Each side's name stands clear of its emblem's button: under it in the tall list, beside it in the
  // wide one, not across its frame.
  for (const auto* side : {&row->_ownClan, &row->_opponentClan}) {
    const platform::Rect name = platform::RectTransform::Of((*side)->_name->OwnerNode()).WorldBounds();
    const platform::Rect emblem = platform::RectTransform::Of((*side)->_button->OwnerNode()).WorldBounds();
    if (GetParam())
      EXPECT_GE(name.x, emblem.Right() - 1) << (*side)->_name->Text();
    else
      EXPECT_LE(name.y + name.height, emblem.y) << (*side)->_name->Text();
  }
  EXPECT_EQ(row->_title->Text(), "Clan Mine");
  EXPECT_EQ(row->_ownClan->_name->Text(), "Lanterns of the Long Night");
  EXPECT_EQ(row->_ownClan->_reward->Text().find("250"), std::string("Earned: ").size());
  EXPECT_EQ(row->_opponentClan->_name->Text(), "Iron Crown");
  EXPECT_NE(row->_opponentClan->_reward->Text().find("21"), std::string::npos);
  EXPECT_FALSE(row->_ownClan->_ownerElements[0]->ActiveSelf());
  EXPECT_TRUE(row->_opponentClan->_ownerElements[0]->ActiveSelf());
  EXPECT_EQ(row->_timer->Text().rfind("Closes in 1", 0), 0u) << row->_timer->Text();
  EXPECT_TRUE(row->_infoButton->OwnerNode().ActiveSelf());
  Capture("missions_list_clan_mine");

  // Once the mine has closed its countdown goes, with the button to it.
  List()->UpdateTimers(clock.now.AddSeconds(5401));
  EXPECT_EQ(row->_timer->Text(), "");
  EXPECT_FALSE(row->_infoButton->OwnerNode().ActiveSelf());
  List()->UpdateTimers(clock.now);

  // A clan opens its profile and the mine its own screen, each closing the list.
  row->_opponentClan->_button->Press();
  ui.Frames(2);
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::ClanProfileView}));
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
  command->Execute();
  ui.Frames(2);
  row = dynamic_cast<ClanMineListItem*>(List()->_list->ActiveCell(0));
  ASSERT_NE(row, nullptr);
  row->_infoButton->Press();
  ui.Frames(2);
  EXPECT_EQ(asked.ids, (std::vector<MissionId>{kMineId}));
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);

  // A mine that nobody holds crowns the side that is missing; a side never seen shows no reward.
  entities.mine = Mine(std::nullopt, {{kOurs, -1}}, clock.now.AddSeconds(60));
  command->Execute();
  ui.Frames(2);
  row = dynamic_cast<ClanMineListItem*>(List()->_list->ActiveCell(0));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->_ownClan->_ownerElements[0]->ActiveSelf());
  EXPECT_TRUE(row->_opponentClan->_ownerElements[0]->ActiveSelf());
  EXPECT_EQ(row->_ownClan->_reward->Text(), "");
  EXPECT_EQ(row->_opponentClan->_name->Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Orientations, MissionsListTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::world_map
