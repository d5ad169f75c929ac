// The siege history of a realm entity: the pages it asks for, the rows of one clan and of several,
// the attack and defence texts, the replay of a battle and the clan a row opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../support/service_fakes.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/install.h"
#include "generic/routines/routine_clock.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/networking_session_events.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/widgets/button.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::realms {
namespace {

using config::RealmEntityType;
using generic::DateTime;
using generic::TimeSpan;
using model::BattleProgress;

// The player's clan, given to the profile in the fixture. A siege whose attacker has this id reads
// as an attack, one by another clan as a defence.
constexpr const char* kOurs = "22222222-2222-4222-8222-222222222222";
constexpr const char* kTheirs = "11111111-1111-4111-8111-111111111111";

// The prefix is the same for all clans and appears in none of the expected texts, which use the
// name alone.
model::ClanBaseData Clan(const std::string& id, const std::string& name) {
  model::ClanBaseData clan;
  clan.ID = id;
  clan.Name = name;
  clan.Prefix = "TAG";
  clan.Privacy = model::ClanPrivacy::Any;
  return clan;
}

// The digit fills the first group of the guid: '3' gives 33333333-0000-8000-8000-000000000000.
// Logs are keyed by guid alone, so entities in one test need different digits even when their
// types differ.
model::MissionId Entity(RealmEntityType type, bool special, char digit) {
  return model::MissionId{model::MissionId::RealmConfigId,
                          std::string(8, digit) + "-0000-8000-8000-000000000000", type, special};
}

// The realm's entities with one siege log each, answered at once or held until the test answers.
class Entities final : public model::IRealmEntitiesController {
 public:
  // Gives nullptr for an id the test has not added, which is how the replay test gets its unknown
  // entity.
  Entity Search(const model::MissionId& id) const override {
    for (const auto& entity : entities)
      if (entity->Id == id) return entity;
    return nullptr;
  }
  std::vector<Entity> SelfEntities(RealmEntityType) const override { return {}; }
  void Request(RealmEntityType) override {}
  void RequestForce(RealmEntityType) override {}
  void Request(const model::MissionId&) override {}
  bool SelfClanMinesRequested() const override { return false; }
  const model::LairPrivateData* Private(const model::MissionId&) const override { return nullptr; }
  // `id` and `result` are taken by value because the coroutine may be suspended for many frames,
  // and references to the caller's arguments could dangle by then. `newLogs` is only recorded: the
  // answer is the whole log either way.
  generic::Steps RequestLogs(model::MissionId id, bool newLogs,
                             std::function<void(const model::EntityBattleLog*)> result) override {
    // Recorded before the hold, so a test can see a request that has not been answered yet.
    asked.push_back({id, newLogs});
    while (hold) co_yield generic::NextFrame();
    // Read after the hold ends, so a request may be told to fail while it waits. A null log is the
    // sign of failure.
    if (fail) {
      result(nullptr);
      co_return;
    }
    // Creates an empty log for an entity that has had no siege, so a successful answer is never
    // null. A std::map does not move its entries, so the pointer stays good when logs of other
    // entities are added.
    auto& log = logs.try_emplace(id.Guid(), id).first->second;
    result(&log);
  }
  bool HasUnwatchedLogs(const model::MissionId&) const override { return false; }
  void RestoreLairTimeline(std::optional<model::CastleShieldData>) override {}
  // Returns a reference, so the empty value has to be a member and not a temporary.
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return none; }
  void Action(const model::MissionId&, std::int32_t) override {}
  DateTime LairsLastRequest() const override { return DateTime(); }

  std::vector<std::shared_ptr<model::RealmEntityData>> entities;
  std::map<std::string, model::EntityBattleLog> logs;
  std::vector<std::pair<model::MissionId, bool>> asked;
  bool hold = false;
  bool fail = false;
  std::optional<model::CastleShieldData> none;
};

// Passes lookups to the shared localization, so the mediator and the expected strings in the tests
// draw on the same texts.
class Texts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return Shared().Get(key); }
  // A key whose text is empty counts as missing.
  bool HasKey(std::string_view key) const override { return !Shared().Get(key).empty(); }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return Shared().Format(key, arguments);
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const override {
    std::string joined;
    // The separator goes in once something has been joined, so an empty first text leaves no gap:
    // "", "a", "b" with ", " gives "a, b", while "a", "", "b" gives "a, , b".
    for (const std::string& key : keys) joined += (joined.empty() ? "" : std::string(separator)) + Get(key);
    return joined;
  }

 private:
  static const localization::Localization& Shared() { return localization::Localization::Shared(); }
};

// The mediator with its messages kept for the test instead of shown in popups.
class History final : public EntityBattlesHistoryMediator {
 public:
  std::vector<std::string> messages;

 protected:
  void ShowMessagePopup(const std::string& message) override { messages.push_back(message); }
};

// Wires the mediator by hand to a fake server clock, fake entities and the real castles view.
// Siege fills an entity's log, Open shows it, and then Rows reads the list's data while Cells
// reads what is drawn from it.
class EntityBattlesHistoryTest : public ::testing::Test {
 protected:
  // Everything the screen is built from is prepared here; SetUp starts the interface afterwards.
  EntityBattlesHistoryTest() : ui(false) {
    // The template names its components, so they must be registered before SetUp instantiates it.
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.library->AddSource("test/battles_canvas",
                          "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/>"
                          "<Use template=\"realms/castles_view\"/></Canvas>");
    // The profile receives its player through the session event below. It needs the notifier and
    // OnInjected first, since an event reaches only those already listening.
    user.NetworkingNotifier = &networking;
    user.OnInjected();
    model::Player player;
    player.ID = "me";
    player.RealmId = 7;
    player.Clan.emplace();
    player.Clan->ID = kOurs;
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    history.RoutineExecutor = &ui.routines;
    history.DateTimeProvider = &clock;
    history.RealmEntitiesController = &entities;
    history.UserProfile = &user;
    history.Localization = &localization;
    history.ActivateView.Please(true, generic::Handler<>::Closure(this, [this] { ++activations; }));
    // Both vectors grow together, so watched[i] and fromSteps[i] belong to the same call.
    history.WatchBattle = [this](const battler::RealmBattleData& data, std::int32_t step) {
      watched.push_back(data);
      fromSteps.push_back(step);
    };
    // Siege counts its times back from this fixed moment, so it has to be set before any siege is
    // made.
    clock.now = DateTime(2026, 4, 20, 12, 0);
    // Registered so that a click on a clan has a profile screen to open.
    ui.AddView(model::ViewType::ClanProfileView);
  }
  void SetUp() override {
    ui.Start();
    history.ScreenManager = ui.screens;
    platform::Node& root = ui.library->Instantiate("test/battles_canvas", nullptr);
    // Inactive nodes are searched too, so the view is found whether or not the template starts out
    // shown.
    view = root.GetComponentInChildren<CastlesView>(platform::Search::IncludeInactive);
    ASSERT_NE(view, nullptr);
    panel = view->_battlesRoot.Get();
    ASSERT_NE(panel, nullptr);
    // Connects the mediator to the panel; the destructor makes the matching call with false.
    history.Please(panel, true);
  }
  ~EntityBattlesHistoryTest() override {
    // The destructor body runs before any member is destroyed, so the panel and the notifier still
    // exist while the mediator and the profile let go of them.
    history.Please(panel, false);
    user.OnDispose();
  }

  // A finished siege that began `hoursAgo` and lasted `minutes`, won or lost, by `attackers` (the first
  // also the attacker).
  void Siege(const model::MissionId& id, double hoursAgo, int minutes, bool success,
             std::vector<model::ClanBaseData> attackers, BattleProgress state = BattleProgress::Finished) {
    model::EntityBattleHistoryData siege;
    // The id comes from the age in tenths of an hour: 2 gives "s20" and, below, the battle id
    // "b-s20". Two sieges of one entity less than a tenth apart could get the same id.
    siege.Id = "s" + std::to_string(static_cast<int>(hoursAgo * 10));
    siege.Success = success;
    siege.CreatedTime = clock.now - TimeSpan::FromSeconds(hoursAgo * 3600);
    siege.FinishedTime = siege.CreatedTime + TimeSpan::FromSeconds(minutes * 60.0);
    siege.State.Id = "b-" + siege.Id;
    siege.State.Steps = 42;
    siege.State.BtlState = state;
    // Must come before the move on the next line, which empties the vector. `attackers` needs at
    // least one clan, as front() of an empty vector is undefined.
    siege.Attacker = attackers.front();
    siege.BestAttackers = std::move(attackers);
    // May be called before or after the entity is opened: whichever of this and RequestLogs comes
    // first creates the log. A siege added later shows up at the next request.
    entities.logs.try_emplace(id.Guid(), id).first->second.Merge({siege});
  }
  std::vector<EntityBattleHistoryInfo*> Rows() {
    std::vector<EntityBattleHistoryInfo*> rows;
    // The list also holds the spinner, which the cast leaves out. The pointers belong to the list
    // and last only as long as it keeps those rows.
    for (const auto& row : panel->List()->Datas())
      if (auto* siege = dynamic_cast<EntityBattleHistoryInfo*>(row.get())) rows.push_back(siege);
    return rows;
  }
  std::vector<EntityBattlesHistoryUIItem*> Cells() {
    std::vector<EntityBattlesHistoryUIItem*> cells;
    // Walks active nodes only, so cells that are switched off are not counted. The walk hands out
    // const nodes, hence the const_cast, which lets tests press a cell's buttons.
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      if (auto* item =
              const_cast<EntityBattlesHistoryUIItem*>(node.GetComponent<EntityBattlesHistoryUIItem>());
          item && item->GetPrefabType() > 0)
        cells.push_back(item);
    });
    return cells;
  }
  EntityBattlesHistoryUIItem* CellSaying(const std::string& words) {
    // Matches any part of the raw text, colour tags included, and returns the first cell that
    // fits; cells without a description label are passed over.
    for (EntityBattlesHistoryUIItem* cell : Cells())
      if (cell->_description.Get() &&
          std::string(cell->_description->Text()).find(words) != std::string::npos)
        return cell;
    return nullptr;
  }
  void Open(const model::MissionId& id) {
    // The panel is told of the entity before its history is asked for. The frames then let the
    // request routine finish and the list build its cells.
    panel->Show(id);
    history.ShowHistory(id);
    ui.Frames(3);
  }

  // Declared first, so it is built before the interface and outlives it.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeServerClock clock;
  model::UserProfile user;
  Entities entities;
  Texts localization;
  // Declared after the services it points to, so it is destroyed before them.
  History history;
  // Both pointers lead into the tree made in SetUp, which the interface owns.
  CastlesView* view = nullptr;
  EntityBattlesUIHistoryRoot* panel = nullptr;
  int activations = 0;
  std::vector<battler::RealmBattleData> watched;
  std::vector<std::int32_t> fromSteps;
};

TEST_F(EntityBattlesHistoryTest, AttackAndDefenceTextsTheTimersAndTheColours) {
  const model::MissionId outpost = Entity(RealmEntityType::DarkCastle, false, '3');
  // Two sieges by the player's clan, one won and one lost, and one by strangers cover both attack
  // texts and a defence text.
  Siege(outpost, 2, 95, true, {Clan(kOurs, "Lanterns of the Long Night")});
  Siege(outpost, 5, 20, false, {Clan(kOurs, "Lanterns of the Long Night")});
  Siege(outpost, 30, 61, true, {Clan(kTheirs, "Iron Crown")});
  Open(outpost);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(entities.asked.size(), 1u);
  EXPECT_TRUE(entities.asked[0].second) << "opening asks for the newest sieges";
  EXPECT_EQ(std::string(panel->_description->Text()),
            localization::Localization::Shared().Get(EntityBattlesUIHistoryRoot::AvanpostKey));
  ASSERT_EQ(Rows().size(), 3u);
  // Three sieges and one more entry.
  EXPECT_EQ(panel->List()->Datas().size(), 4u) << "and the spinner";

  // The defence text also has "took it" in it, so the search includes "Your clan" and the name to
  // find the right row.
  EntityBattlesHistoryUIItem* won =
      CellSaying("Your clan <color=white>Lanterns of the Long Night</color> took it");
  ASSERT_NE(won, nullptr);
  // 42 is the step count Siege gives every battle, and 95 minutes become 01h 35m. The hours and
  // minutes are parted by a no-break space, so a plain space would not match.
  EXPECT_EQ(std::string(won->_timers->Text()),
            "Steps: <color=#FFFFFFFF>42</color> Lasted: <color=#FFFFFFFF>01h\u00a035m</color>");
  ASSERT_NE(CellSaying("Your clan <color=white>Lanterns of the Long Night</color> was driven back"), nullptr);
  ASSERT_NE(CellSaying("<color=white>Iron Crown</color> took it by storm"), nullptr)
      << "another clan's siege reads as defence";
  EXPECT_EQ(CellSaying("Your clan <color=white>Iron Crown</color>"), nullptr);
  EXPECT_EQ(won->GetPrefabType(), EntityBattleHistoryInfo::SingleType);
  ASSERT_NE(won->_replayButton.Get(), nullptr);
  EXPECT_TRUE(won->_replayButton->OwnerNode().ActiveSelf());

  // The picture is taken only where a window could be made; the checks above hold without one.
  if (platform::testing::SharedWindow()) {
    platform::Renderer renderer;
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), "entity_battles_history_portrait");
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(ui.host.GetWorld()), std::vector<std::string>{})
        << "entity_battles_history_portrait";
  }
}

TEST_F(EntityBattlesHistoryTest, ALairSiegeOfManyClansNamesThemAllAndOpensEach) {
  const model::MissionId lair = Entity(RealmEntityType::Lair, false, '5');
  // Three best attackers make a row of many clans; the siege after it has one and stays a single
  // row although it is at a lair too.
  Siege(lair, 3, 10, true, {Clan(kTheirs, "Iron Crown"), Clan("c2", "Ash Wardens"), Clan("c3", "Moss Kin")});
  Siege(lair, 4, 10, false, {Clan(kTheirs, "Iron Crown")});
  Open(lair);
  ASSERT_EQ(Rows().size(), 2u);
  EntityBattlesHistoryUIItem* many = CellSaying("slew the beast");
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(
      std::string(many->_description->Text()),
      "<color=white>Iron Crown</color>, <color=white>Ash Wardens</color>, <color=white>Moss Kin</color> "
      "slew the beast");
  EXPECT_EQ(many->GetPrefabType(), EntityBattleHistoryInfo::ManyType);
  // Two buttons for three clans: the first clan has none in this list, so index 0 is the second
  // clan, Ash Wardens.
  ASSERT_EQ(many->_clans.size(), 2u);
  EXPECT_TRUE(many->_clans[0]->OwnerNode().ActiveSelf());
  EXPECT_TRUE(many->_clans[1]->OwnerNode().ActiveSelf());
  // The words after the name are needed, as Iron Crown is named in the other row as well.
  EntityBattlesHistoryUIItem* single = CellSaying("Iron Crown</color> was driven back");
  ASSERT_NE(single, nullptr) << "one best attacker at a lair is a row of one clan";
  EXPECT_EQ(single->GetPrefabType(), EntityBattleHistoryInfo::SingleType);

  // The second clan's button opens that clan's profile.
  many->_clans[0]->onClick.Listeners.Dispatch();
  // The click asks for a screen, which needs frames to become active.
  ui.Frames(2);
  EXPECT_TRUE(ui.screens->ViewActive(model::ViewType::ClanProfileView));
}

TEST_F(EntityBattlesHistoryTest, AReplayOpensTheBattleFromItsFirstStepUnlessItHasExpired) {
  auto mine = std::make_shared<model::RealmEntityData>();
  mine->Id = Entity(RealmEntityType::ClanMine, false, '4');
  // Ownership decides the side: the player's clan holds this mine, so the replay names it as
  // defender and leaves the attacker empty.
  mine->OwnerId = kOurs;
  entities.entities.push_back(mine);
  Siege(mine->Id, 2, 10, false, {Clan(kTheirs, "Iron Crown")});
  Siege(mine->Id, 6, 10, true, {Clan(kTheirs, "Iron Crown")}, BattleProgress::Expired);
  Open(mine->Id);
  ASSERT_EQ(Rows().size(), 2u);
  // Both rows are pressed, and each takes its own path: the expired siege gives a message, the
  // finished one reaches WatchBattle.
  for (EntityBattleHistoryInfo* row : Rows()) row->ShowBattle();
  ASSERT_EQ(history.messages.size(), 1u);
  EXPECT_EQ(history.messages[0], "This battle can no longer be watched.");
  ASSERT_EQ(watched.size(), 1u) << "the expired one opens nothing";
  // Steps count from 1, so this is the beginning of the battle.
  EXPECT_EQ(fromSteps[0], 1);
  const battler::RealmBattleData& data = watched[0];
  // The siege of two hours ago, so the finished one and not "b-s60", which has expired.
  EXPECT_EQ(data.BattleId, "b-s20");
  EXPECT_EQ(data.RealmId, 7);
  EXPECT_EQ(data.DefendersId, std::optional<std::string>(kOurs)) << "the player's clan owns the mine";
  EXPECT_FALSE(data.AttackersId);

  // Without a way to show the battle, only the expired siege keeps its replay button.
  history.WatchBattle = nullptr;
  // A different entity, so its rows are made afresh after WatchBattle was cleared.
  const model::MissionId other = Entity(RealmEntityType::ClanMine, false, '8');
  Siege(other, 2, 10, false, {Clan(kTheirs, "Iron Crown")});
  Siege(other, 6, 10, true, {Clan(kTheirs, "Iron Crown")}, BattleProgress::Expired);
  Open(other);
  std::vector<bool> replays;
  for (EntityBattlesHistoryUIItem* cell : Cells())
    replays.push_back(cell->_replayButton->OwnerNode().ActiveSelf());
  // The order in which the world visits cells is not part of the test. Sorted, false comes before
  // true, so the expected pair means that exactly one of the two cells shows its button.
  std::sort(replays.begin(), replays.end());
  EXPECT_EQ(replays, (std::vector<bool>{false, true}));

  // Of an entity the controller does not know, the realm is unknown and the player attacks.
  const battler::RealmBattleData unknown =
      (history.EntityID = Entity(RealmEntityType::ClanMine, false, '9'), history.BattleData("b-1"));
  // No entity with digit '9' was added, so Search gives nullptr. The result is -1 even though the
  // player has realm 7.
  EXPECT_EQ(unknown.RealmId, -1);
  EXPECT_EQ(unknown.AttackersId, std::optional<std::string>(kOurs));
  EXPECT_FALSE(unknown.DefendersId);
}

TEST_F(EntityBattlesHistoryTest, ReopeningKeepsTheRowsAnotherEntityStartsEmptyAndOlderPagesWait) {
  const model::MissionId main = Entity(RealmEntityType::DarkCastle, true, '1');
  const model::MissionId mine = Entity(RealmEntityType::ClanMine, false, '4');
  Siege(main, 2, 10, true, {Clan(kTheirs, "Iron Crown")});
  Open(main);
  ASSERT_EQ(Rows().size(), 1u);
  // Newer than the siege already listed, and added while the entity's rows are on the panel.
  Siege(main, 1, 10, true, {Clan(kTheirs, "Iron Crown")});
  Open(main);
  EXPECT_EQ(Rows().size(), 2u) << "the same entity keeps its rows and adds the new one";
  Siege(mine, 1, 10, true, {Clan(kTheirs, "Iron Crown")});
  Open(mine);
  EXPECT_EQ(Rows().size(), 1u) << "another entity starts from an empty list";

  // An older page is shown no sooner than a second after it was asked for.
  generic::ManualRoutineClock routineClock;
  // From here routine time stands still until Advance, so frames pass without bringing the end of
  // the one-second wait nearer.
  generic::SetRoutineClock(&routineClock);
  Siege(mine, 40, 10, false, {Clan(kTheirs, "Iron Crown")});
  // Asks for a page directly, not through ShowHistory, which asks for the newest sieges.
  history.RequestLogs(DateTime::MaxValue());
  ui.Frames(2);
  EXPECT_FALSE(entities.asked.back().second) << "the page before the oldest";
  // The fake has already answered by now, so it is the wait that holds the row back.
  EXPECT_EQ(Rows().size(), 1u);
  // Just over the second the page has to wait.
  routineClock.Advance(1.1);
  ui.Frames(2);
  // The clock is a local of this test, so the global pointer must be cleared before it goes out of
  // scope.
  generic::SetRoutineClock(nullptr);
  EXPECT_EQ(Rows().size(), 2u);

  // A failed page adds only the spinner; back stops a page still on its way.
  entities.fail = true;
  history.ShowHistory(mine);
  ui.Frames(2);
  // The failure neither adds a siege nor removes the two already there.
  EXPECT_EQ(Rows().size(), 2u);
  entities.fail = false;
  entities.hold = true;
  // Taken before the held request starts, so an activation by that request would show as a
  // difference.
  const int before = activations;
  history.ShowHistory(mine);
  // One frame is enough for the request to start and stop at the hold, so that back finds it
  // unfinished.
  ui.Frames(1);
  panel->OnBackClick.Dispatch();
  // Lifting the hold gives the request its chance: had back not stopped it, the next three frames
  // would let it finish and activate the view.
  entities.hold = false;
  ui.Frames(3);
  EXPECT_EQ(activations, before) << "a stopped page does not switch the screen";
}

}  // namespace
}  // namespace orvik::features::realms
