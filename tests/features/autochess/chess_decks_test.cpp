/*
 * Drives the squad mediator against real profiles and a recording request service. Each test
 * switches the current squad, then checks both the request that went out and what the decks
 * profile holds. Answers don't arrive by themselves: a test that needs a refusal fails the
 * recorded task by hand, which lets it look at the state before and after.
 */
#include <gtest/gtest.h>

#include "../battler/support/battler_world.h"
#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "features/autochess/lobby/chess_decks_mediator.h"
#include "features/battler/infos/battler_clicker_ui_former.h"
#include "features/support/service_fakes.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/battler/decks_profile.h"
#include "model/events/request_events.h"

namespace orvik::features::autochess {
namespace {

using generic::Json;

class ChessDecksTest : public ::testing::Test {
 protected:
  // Every dependency is registered before BuildUp, which fills the mediator from the container.
  // The fixture owns the instances as members, so a test can change or inspect the same objects
  // the mediator uses.
  ChessDecksTest() {
    container.RegisterInstance<model::IDecksProfile>(decks)
        .RegisterInstance<config::IBattlerConfig>(battler)
        .RegisterInstance<net::IRequestController>(requests)
        .RegisterInstance<model::IHeroesProfile>(heroes)
        .RegisterInstance<config::IChessConfig>(chess)
        .RegisterInstance<model::IHeroFrameRegistry>(frames)
        .RegisterInstance<model::IBattlerClickerUIFormer>(former)
        .RegisterInstance<localization::ILocalization>(texts)
        .RegisterInstance<framework::INotifier<model::INetworkingEvent>>(networking);
    container.BuildUp(mediator);
  }
  // Joins method and body into one string, such as PUT {"index":2,...}, so one comparison covers
  // both. Any method other than POST reads as PUT, and an index past the sent requests throws from
  // at().
  std::string Sent(std::size_t i) const {
    const auto& task = *requests.sent.at(i);
    return std::string(task.Method == net::HttpMethod::POST ? "POST " : "PUT ") +
           generic::WriteJson(task.Params);
  }

  model::DecksProfile decks;
  config::BattlerConfig battler;
  testing::FakeRequests requests;
  model::HeroesProfile heroes;
  config::ChessConfig chess;
  battler::testing::DefaultFrames frames;
  battler::BattlerClickerUIFormer former;
  battler::testing::KeyTexts texts;
  framework::Notifier<model::INetworkingEvent> networking;
  ChessDecksMediator mediator;
  // Last, so that it goes before the instances it holds.
  framework::Container container;
};

TEST_F(ChessDecksTest, ChoosingTheCurrentSquadSendsNothingAndAnotherIsSavedAsCurrent) {
  mediator.SwitchCurrentDeck(0);
  EXPECT_TRUE(requests.sent.empty());
  mediator.SwitchCurrentDeck(1);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(Sent(0), R"(POST {"index":1,"squad":[0,0,0,0,0,0]})") << "the default deck's first save";
  EXPECT_EQ(decks.ChessIndex(), 1);
  mediator.SwitchCurrentDeck(2);
  // The first save has already created the squads, so this one updates them with PUT.
  EXPECT_EQ(Sent(1), R"(PUT {"index":2,"squad":[0,0,0,0,0,0]})");
}

TEST_F(ChessDecksTest, ATabPastTheStoredSquadsIsAnEmptySquadThatSavingAdds) {
  model::ChessDeck stored =
      model::ChessDeck::Parse(generic::ParseJson(R"({"active_squad_no":0,"squads":[[7,8]]})"));
  // Leaves exactly one stored squad whatever number parsing produced, so tab 4 below lies past the
  // end.
  stored.Parties.resize(1);
  decks.RestoreChess(&stored);
  EXPECT_EQ(mediator.SquadAt(0), (std::vector<std::int32_t>{7, 8, 0, 0, 0, 0}));
  EXPECT_EQ(mediator.SquadAt(4), std::vector<std::int32_t>(6, 0)) << "no squad to copy: an empty one";
  mediator.SwitchCurrentDeck(4);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(Sent(0), R"(PUT {"index":4,"squad":[0,0,0,0,0,0]})");
  // Saving at index 4 needs 4 + 1 = 5 squads; the one already stored must keep its place and
  // content.
  ASSERT_EQ(decks.Chess().Parties.size(), 5u) << "saving extends the squads";
  EXPECT_EQ(decks.Chess().Parties[0], (std::vector<std::int32_t>{7, 8, 0, 0, 0, 0}));
}

// A save the server refuses is told and taken back: the squad, the current index and the first save's
// creation stand as before it, so that the next save creates the squads again; a lost connection
// still stops the game.
TEST_F(ChessDecksTest, ARefusedSaveIsToldAndLeavesTheSquadsAsTheyStood) {
  std::vector<std::int32_t> told;
  // Kept in a variable because the same handler has to be handed to Unsubscribe at the end; it
  // captures the local list by reference and must not outlive the test.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // Fails the latest request with the given status. The exception is built from the task itself,
  // then its status is overwritten before Fail records it and DispatchFailed passes it on.
  const auto refuse = [this](std::int32_t status) {
    const net::TaskPtr& task = requests.sent.back();
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  };
  // A copy taken before any save, so later changes to the profile can't alter what the loop
  // compares with.
  const model::ChessDeck stored = decks.Chess();
  // The second pass matters as much as the first: it sees POST again only if the refusal of 409
  // restored the just-created mark.
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    mediator.SwitchCurrentDeck(1);
    EXPECT_EQ(Sent(requests.sent.size() - 1), R"(POST {"index":1,"squad":[0,0,0,0,0,0]})");
    refuse(status);
    EXPECT_EQ(decks.ChessIndex(), stored.CurrentParty);
    EXPECT_EQ(decks.Chess().Parties, stored.Parties);
    EXPECT_TRUE(decks.Chess().JustCreated);
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 0);

  mediator.SwitchCurrentDeck(1);
  // Status 0 plays the lost connection, which has to raise the stop count from 0 to 1, unlike the
  // two refusals above.
  refuse(0);
  EXPECT_EQ(requests.stops, 1);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

}  // namespace
}  // namespace orvik::features::autochess
