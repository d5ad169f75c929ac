/*
 * Asks the queue for a token and, in the reply's handler, runs SwitchToChessCommand with it, so
 * the switch starts after the reply and not inside Execute.
 */
#include "features/autochess/commands/start_chess_match_command.h"

#include "features/autochess/commands/chess_mode_commands.h"
#include "features/autochess/requests/chess_requests.h"
#include "framework/core/facade.h"
#include "model/events/networking_chess_events.h"
#include "model/players/user_profile.h"
#include "net/requests/request_controller.h"

namespace orvik::features::autochess {

void StartChessMatchCommand::Execute() {
  // The room knows the player by the account's id, which is a GUID.
  const std::optional<ostrel::Guid> player = ostrel::Guid::TryParse(UserProfile->Id());
  // An account id that does not parse as a GUID ends the command silently, before any request is
  // made.
  if (!player) return;
  auto task = NetworkingChessRequests::RequestChessQueueToken(false, std::nullopt, false);
  // The handler captures these pointers and the id by value, not this command.
  framework::ICommandRunner* runner = CommandRunner;
  framework::INotifier<model::INetworkingEvent>* notifier = NetworkingNotifier;
  const ostrel::Guid id = *player;
  task->Process = [runner, notifier, id](const model::ChessQueueToken& token) {
    notifier->Notify<model::NetworkingChessEvents::RestoreChessToken>(token.Id);
    auto in = std::make_shared<SwitchToChessCommand>();
    // The empty address makes SwitchToChessCommand ask the bootstrap's match server for one.
    runner->ExecuteCommand(*in, model::ChessConnectData{token, std::nullopt}, id, std::nullopt);
    return true;
  };
  net::Send(task, *RequestController, net::RequestSpinner::Show);
}

}  // namespace orvik::features::autochess
