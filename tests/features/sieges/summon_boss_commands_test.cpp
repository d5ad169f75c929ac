// The summon items' commands: a siege summon spends its items only when the server summoned, and
// then shows the siege list, in place when it is open; a labyrinth summon spends one item and opens
// the labyrinth's main page; neither asks anything while its feature is closed in the realm.
#include "features/sieges/commands/summon_boss_commands.h"

#include <gtest/gtest.h>

#include "../../ui/support/screen_fakes.h"
#include "../loot/loot_fakes.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/events/siege_events.h"
#include "model/loot/loot_profile_data.h"
#include "model/players/user_profile.h"
#include "model/realm/labyrinth_data.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::sieges {
namespace {

using generic::Json;

class NoLoot final : public model::ILootProfile {
 public:
  bool CheckChanges() override { return false; }
  bool Can(config::LootType) const override { return true; }
  std::map<std::int32_t, generic::Quad> All(model::LootStorageType) const override { return {}; }
  generic::Quad Count(std::int32_t, model::LootStorageType) const override { return generic::Quad::Zero; }
  void Set(std::int32_t, generic::Quad, model::LootStorageType) override {}
  bool Has(std::int32_t, model::LootStorageType) const override { return false; }
  bool Any(model::LootStorageType) const override { return false; }
  bool HasPendingLoot() const override { return false; }
  void Restore(const model::LootProfileData*, bool) override {}
  void Restore(bool) override {}
};

// Tells the two ways of showing the list apart: listMode is what the command sets when it opens
// the screen, listsShown counts the calls made to a screen already open.
class SiegeScreen final : public IBossSiegeUIMediator {
 public:
  bool ShowListMode() const override { return listMode; }
  void SetShowListMode(bool value) override { listMode = value; }
  void SetRequestedSiege(std::shared_ptr<const model::SiegeFullData>) override {}
  void ShowSiegeList() override { ++listsShown; }
  bool listMode = false;
  int listsShown = 0;
};

// Counts the calls, so a test can see that the main page was asked for as well as the screen
// opened.
class LabyrinthScreen final : public ILabyrinthUIMediator {
 public:
  void ShowMain() override { ++mainShown; }
  int mainShown = 0;
};

// Only the labyrinth's summon is asked for; its reply is the run, read as present or not.
class LabyrinthSummons final : public INetworkingLabyrinthRequests {
 public:
  LabyrinthPtr Labyrinth() const override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> RequestLabyrinth() override { return nullptr; }
  std::shared_ptr<net::HashTask<model::ServerLootResult>> Consume() override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Select(std::int32_t) override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Start() override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Summon(std::int32_t lootId) override {
    Json params = Json::MakeObject();
    // An id of zero is left out of the parameters, so the request then names no item.
    if (lootId != 0) params.Set("loot_id", lootId);
    return std::make_shared<net::HashTask<LabyrinthPtr>>(
        net::HttpMethod::POST, "profile/labyrinth/summon", std::move(params),
        std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const Json& reply) -> std::optional<LabyrinthPtr> {
          // No labyrinth in the reply means no result at all; otherwise an empty run is enough,
          // since the command's tests look only at whether one came.
          if (!reply.Contains("labyrinth")) return std::nullopt;
          return std::make_shared<const model::LabyrinthData>();
        });
  }
  model::SiegeRefillData RefillData() const override { return {}; }
  const model::SiegeBaseDatas& ActiveSieges() const override { return _none; }
  std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string&) override { return nullptr; }
  std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string&) override { return nullptr; }
  std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() override { return nullptr; }
  std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool, const model::SiegeDeckSerializationData&) override {
    return nullptr;
  }
  std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string&, bool) override {
    return nullptr;
  }
  bool CanShowLabyrinth() const override { return true; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Save(std::int32_t, std::int64_t) override { return nullptr; }
  std::shared_ptr<net::HashTask<RefillPtr>> RefillAttacks(bool) override { return nullptr; }

 private:
  // ActiveSieges returns a reference, so the empty list has to be a member that lives as long as
  // this object.
  model::SiegeBaseDatas _none;
};

class SummonCommandsTest : public ::testing::Test {
 protected:
  // Both features start open, since a closed one would stop the command before it sends anything.
  // The stock is 12 of item 61 and 3 of item 62, the figures from which the tests count down.
  SummonCommandsTest() {
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    sieges.SiegeNotifier = &siegeEvents;
    sieges.OnlineController = &online;
    sieges.UserProfile = &profile;
    sieges.DateTimeProvider = &clock;
    sieges.LootProfile = &lootProfile;
    realms.siegesEnabled = true;
    realms.labyrinthEnabled = true;
    loot.held = {{61, 12}, {62, 3}};
  }
  // Runs before any member is destroyed, so the profile is disposed while the notifier it was
  // given still exists.
  ~SummonCommandsTest() override { profile.OnDispose(); }

  // Returns once the request is sent, not once the summon is over. The local pointer to the
  // command is gone by the time Answer runs, so the routine's work after the reply must not depend
  // on it.
  void Summon(int lootId, std::int64_t count) {
    auto command = std::make_shared<BossSiegeSummonCommand>();
    command->RoutineExecutor = &executor;
    command->Requests = &sieges;
    command->RequestController = &controller;
    command->RealmsController = &realms;
    command->LootHelper = &loot;
    // The command reads the fake member, while the siege requests hold the real profile; the two
    // are separate objects.
    command->UserProfile = &member;
    command->BossSiegeUIMediator = &siegeScreen;
    command->ScreenManager = &screens;
    command->PopupManager = &popups;
    command->NetworkingNotifier = &networking;
    command->Execute(lootId, count);
    Steps();
  }
  void SummonInLabyrinth(int lootId) {
    auto command = std::make_shared<LabyrinthSiegeSummonCommand>();
    // Unlike the siege command, this one is given the online controller: it looks at the
    // connection before it spends the item.
    command->OnlineController = &online;
    command->RoutineExecutor = &executor;
    command->Requests = &labyrinth;
    command->RequestController = &controller;
    command->RealmsController = &realms;
    command->LootHelper = &loot;
    command->UserProfile = &member;
    command->ScreenManager = &screens;
    command->LabyrinthUIMediator = &labyrinthScreen;
    command->NetworkingNotifier = &networking;
    command->Execute(lootId);
    Steps();
  }
  // A fixed number of steps, not a run to the end, because a routine that waits for its answer
  // would never finish. Four must be enough to reach the next wait; a routine with more stages
  // would need more.
  void Steps() {
    for (int i = 0; i < 4; ++i) executor.Step();
  }
  // Answers the last request sent, or fails it, and runs on.
  void Answer(const std::string& reply, bool fail = false) {
    // An ASSERT leaves only this helper, not the test that called it, so a missing request is
    // reported here and the test's later checks still run.
    ASSERT_FALSE(controller.sent.empty());
    if (fail)
      controller.FailTask(controller.sent.back());
    else
      controller.Answer(controller.sent.back(), reply);
    Steps();
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ISiegeEvent> siegeEvents;
  testing::FakeServerClock clock;
  // Built from the clock, which therefore has to be declared above it.
  testing::FakeRealms realms{clock};
  testing::FakeOnline online;
  testing::FakeMember member;
  testing::FakeRequests controller;
  NoLoot lootProfile;
  model::UserProfile profile;
  NetworkingSiegeRequests sieges;
  LabyrinthSummons labyrinth;
  loot::testing::HeldLoot loot;
  loot::testing::RecordingPopups popups;
  ui::testing::RecordingScreens screens;
  SiegeScreen siegeScreen;
  LabyrinthScreen labyrinthScreen;
  generic::RoutineRunner executor;
};

TEST_F(SummonCommandsTest, ASiegeSummonSpendsItsItemsOnceSummonedAndOpensTheSiegeList) {
  // Nine of the twelve held, so that a summon spending one item instead of the count asked for
  // would show in the stock.
  Summon(61, 9);
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "boss_sieges/sieges/summon");
  EXPECT_EQ(generic::WriteJson(controller.sent[0]->Params), R"({"loot_id":61,"count":9})");
  EXPECT_EQ(loot.held[61], 12) << "nothing spent before the server answers";
  Answer(R"({"status":200,"sieges":[]})");
  // 12 - 9 = 3. The empty sieges list does not matter; the status 200 is what counts as summoned.
  EXPECT_EQ(loot.held[61], 3);
  EXPECT_TRUE(siegeScreen.listMode);
  EXPECT_EQ(screens.opened, std::vector<model::ViewType>{model::ViewType::BossSiege});
  // The screen was opened in list mode, so its list must not also be asked for in place.
  EXPECT_EQ(siegeScreen.listsShown, 0);
  EXPECT_TRUE(popups.shown.empty());

  // With the siege screen current, its list is shown again in place.
  screens.current = model::ViewType::BossSiege;
  // Cleared so that the check below can prove that the in-place path leaves the mode alone.
  siegeScreen.listMode = false;
  Summon(61, 1);
  Answer(R"({"status":200,"sieges":[]})");
  // The stock runs on from the first summon: 3 - 1 = 2.
  EXPECT_EQ(loot.held[61], 2);
  EXPECT_EQ(siegeScreen.listsShown, 1);
  EXPECT_FALSE(siegeScreen.listMode);
  // Still the one opening from the first half of the test.
  EXPECT_EQ(screens.opened.size(), 1u) << "not pushed on the history again";
}

TEST_F(SummonCommandsTest, ASiegeSummonNotDoneSpendsNothing) {
  // The last column is the number of message popups expected. A refusal inside a good reply is
  // told by the command itself, a failed request is not, so it expects 0.
  const struct {
    const char* reply;
    bool fail;
    std::size_t popups;
  } cases[] = {
      {R"({"status":403,"sieges":[]})", false, 1},  // too many bosses held
      {R"({"sieges":[]})", false, 1},               // no status counts as a refusal
      {"", true, 0},                                // the request failed: its own handling shows it
  };
  for (const auto& c : cases) {
    // Popups pile up over the cases, so they are cleared for each count. The stock is not reset:
    // it has to read 12 every time, which would also show an item spent by an earlier case.
    popups.shown.clear();
    Summon(61, 2);
    Answer(c.reply, c.fail);
    EXPECT_EQ(loot.held[61], 12) << c.reply;
    EXPECT_EQ(popups.Count<ui::MessagePopup>(), c.popups) << c.reply;
    EXPECT_TRUE(screens.opened.empty());
  }
}

TEST_F(SummonCommandsTest, ALabyrinthSummonSpendsOneItemAndOpensTheMainPageWhileConnected) {
  SummonInLabyrinth(62);
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "profile/labyrinth/summon");
  // Only the item's id is sent, with no count, as a labyrinth summon takes one item at a time.
  EXPECT_EQ(generic::WriteJson(controller.sent[0]->Params), R"({"loot_id":62})");
  Answer(R"({"labyrinth":{}})");
  // 3 - 1 = 2, the stock that the rest of the test must leave untouched.
  EXPECT_EQ(loot.held[62], 2);
  EXPECT_EQ(screens.opened, std::vector<model::ViewType>{model::ViewType::Labyrinth});
  EXPECT_EQ(labyrinthScreen.mainShown, 1);

  SummonInLabyrinth(62);
  Answer("", true);
  // The connection goes before the summon, yet the request is still sent and answered well. It is
  // after the reply that the command must find itself offline and stop.
  online.connected = false;
  SummonInLabyrinth(62);
  Answer(R"({"labyrinth":{}})");
  // One check covers both attempts: either of them spending an item would leave fewer than 2.
  EXPECT_EQ(loot.held[62], 2) << "a failed summon and one found disconnected spend nothing";
  EXPECT_EQ(screens.opened.size(), 1u);
}

// A summon the server turns down (the boss held already, the item short, its fault) is told, spends
// nothing and opens nothing; a lost connection still stops the game.
TEST_F(SummonCommandsTest, ARefusedSummonIsToldAndSpendsNothing) {
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // Fails the last request with a chosen status, which Answer cannot do. The exception comes from
  // the task itself and only its status is changed, so the outcome depends on that number.
  const auto refuse = [&](std::int32_t status) {
    ASSERT_FALSE(controller.sent.empty());
    const net::TaskPtr& task = controller.sent.back();
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    // Fail only records the error; the handlers run here, and the steps after it let the waiting
    // routine see the end.
    task->DispatchFailed();
    Steps();
  };
  // Both commands meet each status, so a difference in how they treat one of them would show.
  for (std::int32_t status : {403, 409, 500}) {
    Summon(61, 2);
    refuse(status);
    SummonInLabyrinth(62);
    refuse(status);
  }
  // Each status appears twice, first from the siege summon and then from the labyrinth one, so no
  // refusal is lost or told twice.
  EXPECT_EQ(told, (std::vector<std::int32_t>{403, 403, 409, 409, 500, 500}));
  // Checked before the status 0 below, so that the single stop counted there can come only from
  // the lost connection.
  EXPECT_EQ(controller.stops, 0);
  EXPECT_EQ(loot.held[61], 12);
  EXPECT_EQ(loot.held[62], 3);
  EXPECT_TRUE(screens.opened.empty());
  Summon(61, 2);
  // Status 0 means that no answer came from the server. It is not a refusal, and it goes to the
  // controller's stop instead.
  refuse(0);
  EXPECT_EQ(controller.stops, 1);
  // The handler writes to a local of this test, and the notifier outlives it, so it is removed
  // before the test body ends.
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_F(SummonCommandsTest, NothingIsAskedWhileTheFeatureIsClosedInTheRealm) {
  realms.siegesEnabled = false;
  realms.labyrinthEnabled = false;
  Summon(61, 1);
  SummonInLabyrinth(62);
  // An empty list shows that the realm is checked before a request is made, not when its answer
  // comes.
  EXPECT_TRUE(controller.sent.empty());
  EXPECT_EQ(loot.held[61], 12);
  EXPECT_EQ(loot.held[62], 3);
}

}  // namespace
}  // namespace orvik::features::sieges
