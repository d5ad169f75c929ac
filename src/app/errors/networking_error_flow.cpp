/*
 * Maps one failed request to calls on the actions the caller supplies: the stop first, then one
 * way back picked by a switch on the status. An action left empty is skipped, so a caller may fill
 * in just the ones it needs. Statuses with no case of their own end in a popup whose closing runs
 * ContinueGame.
 */
#include "app/errors/networking_error_flow.h"

#include "app/wrappers/crash_reports.h"
#include "net/requests/request_builder.h"

namespace orvik::app {

namespace {

void ShowNoConnection(int status, const NetworkingErrorActions& actions) {
  if (!actions.ShowMessage) return;
  actions.ShowMessage("POPUP_ERROR_TITLE",
                      status == 491 ? "POPUP_ANOTHER_DEVICE" : "POPUP_NO_SERVER_CONNECTION", "RECONNECT",
                      [continueGame = actions.ContinueGame] {
                        // Runs when the popup closes, possibly long after `actions` is gone, so it
                        // holds its own copy of the callback.
                        if (continueGame) continueGame();
                      });
}

}  // namespace

void HandleNetworkingError(const model::NetworkingException* exception,
                           const NetworkingErrorActions& actions) {
  if (!exception) {
    if (actions.StopGame) actions.StopGame({"NetExUnknown", false});
    // A failure that carries nothing still stops the game, so the player needs the popup's button to
    // get back into it.
    ShowNoConnection(0, actions);
    return;
  }
  int status = exception->StatusCode;
  // Stopping comes before the switch, so even the immediate reconnect of 440 starts from a stopped
  // game.
  if (actions.StopGame) actions.StopGame({"NetEx_" + CrashlyticsWrapper::StatusName(status), false});
  switch (status) {
    case 440:
      if (actions.ContinueGame) actions.ContinueGame();
      return;
    case 451:
    case 494: {
      // Without a parser the default record decides the branch by its default Reason.
      model::BanData ban = actions.ParseBan ? actions.ParseBan(*exception) : model::BanData{};
      if (ban.Reason == model::BanReason::AccDeleted || ban.Reason == model::BanReason::PrepareToDelete) {
        if (actions.ShowAccountDeleted) actions.ShowAccountDeleted(ban);
      } else if (actions.ShowBan) {
        actions.ShowBan(ban);
      }
      return;
    }
    case 490:
      if (actions.ShowUpdateClient) actions.ShowUpdateClient(*exception);
      return;
    case 521:
      if (actions.UpdateInProgress) actions.UpdateInProgress(*exception);
      return;
    default:
      // A refusal the server explained is not a lost connection: the connection was there.
      if (status != 491 && actions.ShowRefusal) {
        // An empty result falls through to the no-connection popup below.
        if (auto words = net::ServerRefusal(*exception)) {
          actions.ShowRefusal(*words, [continueGame = actions.ContinueGame] {
            if (continueGame) continueGame();
          });
          return;
        }
      }
      ShowNoConnection(status, actions);
  }
}

}  // namespace orvik::app
