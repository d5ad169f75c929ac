/*
 * Follows one networking failure through HandleNetworkingError and compares the whole list of
 * actions it sets off, in order. Handle() fills the actions with lambdas that write to a log, and
 * plays the player by calling the popup's close callback once the handler has returned. A list
 * ending in "continue" means the game resumes, while update, maintenance, ban and deletion end the
 * list without it.
 */
#include "app/errors/networking_error_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvik::app {
namespace {

// Runs one failure and writes down every action it led to.
std::vector<std::string> Handle(const model::NetworkingException* exception,
                                model::BanReason reason = model::BanReason::Rules) {
  std::vector<std::string> log;
  // The popup's close callback is held back until the handler returns, as a player would close it
  // later; outcomes without a popup leave it empty.
  std::function<void()> closePopup;
  NetworkingErrorActions actions;
  actions.StopGame = [&](const model::StopArgs& args) { log.push_back("stop " + args.reason); };
  actions.ContinueGame = [&] { log.push_back("continue"); };
  actions.ShowAccountDeleted = [&](const model::BanData&) { log.push_back("deleted"); };
  actions.ShowBan = [&](const model::BanData&) { log.push_back("ban"); };
  actions.ShowUpdateClient = [&](const model::NetworkingException&) { log.push_back("update"); };
  actions.UpdateInProgress = [&](const model::NetworkingException&) { log.push_back("maintenance"); };
  // The first string is left out of the log, so these tests do not hold it to a value.
  actions.ShowMessage = [&](const std::string&, const std::string& text, const std::string& button,
                            std::function<void()> onClosed) {
    log.push_back("popup " + text + " " + button);
    closePopup = std::move(onClosed);
  };
  actions.ShowRefusal = [&](const std::string& words, std::function<void()> onClosed) {
    log.push_back("refusal " + words);
    closePopup = std::move(onClosed);
  };
  // The ban's reason comes from the test and not from the failure, so the 494 cases can pick each
  // kind of deletion.
  actions.ParseBan = [reason](const model::NetworkingException&) {
    model::BanData ban;
    ban.Reason = reason;
    return ban;
  };
  HandleNetworkingError(exception, actions);
  if (closePopup) closePopup();
  return log;
}

model::NetworkingException Failure(int status) {
  return model::NetworkingException("failed", {}, "url", status);
}

TEST(NetworkingErrorFlow, EachStatusLeadsToItsOwnWayBack) {
  using V = std::vector<std::string>;
  auto e = [](int s) { return Failure(s); };
  auto f500 = e(500), f0 = e(0), f491 = e(491), f440 = e(440), f490 = e(490), f521 = e(521), f451 = e(451),
       f494 = e(494);
  EXPECT_EQ(Handle(&f500),
            (V{"stop NetEx_InternalServerError", "popup POPUP_NO_SERVER_CONNECTION RECONNECT", "continue"}));
  EXPECT_EQ(Handle(&f0), (V{"stop NetEx_0", "popup POPUP_NO_SERVER_CONNECTION RECONNECT", "continue"}));
  EXPECT_EQ(Handle(&f491), (V{"stop NetEx_491", "popup POPUP_ANOTHER_DEVICE RECONNECT", "continue"}));
  // 440 reconnects at once: no popup is logged, so "continue" comes from the handler itself and
  // not from a close callback.
  EXPECT_EQ(Handle(&f440), (V{"stop NetEx_440", "continue"}));
  EXPECT_EQ(Handle(&f490), (V{"stop NetEx_490", "update"}));
  EXPECT_EQ(Handle(&f521), (V{"stop NetEx_521", "maintenance"}));
  // 451 runs with the default reason, Rules, and leads to the ban notice; the 494 cases pass the
  // two deletion reasons and lead to the deleted account's.
  EXPECT_EQ(Handle(&f451), (V{"stop NetEx_UnavailableForLegalReasons", "ban"}));
  EXPECT_EQ(Handle(&f494, model::BanReason::AccDeleted), (V{"stop NetEx_494", "deleted"}));
  EXPECT_EQ(Handle(&f494, model::BanReason::PrepareToDelete), (V{"stop NetEx_494", "deleted"}));
}

// A refusal the server explained gets the refusal's popup, with the server's reason handed on for the log,
// and its button still reconnects; a failure with no words of the server's, or from another device, keeps
// the no-connection texts.
TEST(NetworkingErrorFlow, ARefusalIsToldApartFromNoConnection) {
  using V = std::vector<std::string>;
  auto refused = Failure(409);
  refused.ServerErrorMessage = "The hero of card 7 is not the player's to send";
  EXPECT_EQ(Handle(&refused),
            (V{"stop NetEx_Conflict", "refusal The hero of card 7 is not the player's to send", "continue"}));
  auto unexplained = Failure(409);
  // Only the name of the status, the same word as in NetEx_Conflict, so it counts as no
  // explanation.
  unexplained.ServerErrorMessage = "Conflict";
  EXPECT_EQ(Handle(&unexplained),
            (V{"stop NetEx_Conflict", "popup POPUP_NO_SERVER_CONNECTION RECONNECT", "continue"}));
  auto elsewhere = Failure(491);
  elsewhere.ServerErrorMessage = "Signed in on another device";
  EXPECT_EQ(Handle(&elsewhere), (V{"stop NetEx_491", "popup POPUP_ANOTHER_DEVICE RECONNECT", "continue"}));
  // Words sent with a 500 do not make it a refusal: the player still reads the no-connection text.
  auto broken = Failure(500);
  broken.ServerErrorMessage = "The store is down";
  EXPECT_EQ(Handle(&broken),
            (V{"stop NetEx_InternalServerError", "popup POPUP_NO_SERVER_CONNECTION RECONNECT", "continue"}));
}

TEST(NetworkingErrorFlow, AFailureWithoutAnExceptionStillShowsTheReconnectPopup) {
  // With null there is no status to name, so the stop reason becomes NetExUnknown.
  EXPECT_EQ(Handle(nullptr),
            (std::vector<std::string>{"stop NetExUnknown", "popup POPUP_NO_SERVER_CONNECTION RECONNECT",
                                      "continue"}));
}

}  // namespace
}  // namespace orvik::app
