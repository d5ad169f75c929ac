/*
 * Runs the blacklist requests as routines that wait frame by frame for the reply, so the game goes
 * on meanwhile. The show command parses the reply into pairs of player and realm, hands them to
 * the mediator and only then opens the popup. The switch command changes one entry on the server
 * and sends the result out through BlockNotifier, which the screen and the chat listen to.
 */
#include "features/chat/blacklist/blacklist_commands.h"

#include "features/chat/blacklist/blacklist_view.h"
#include "generic/routines/routine_executor.h"
#include "model/events/player_blocking_events.h"
#include "model/json/dict_reads.h"
#include "model/players/player_kinds.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::chat {

using generic::Json;

BlockedPlayer ShowBlacklistCommand::ParseBlockedPlayer(const Json& data) {
  model::Player player;
  const model::PlayerBaseData base = model::PlayerBaseData::ParseBase(data);
  player.ID = base.ID;
  player.Name = base.Name;
  player.Avatar = base.Avatar;
  player.PlayerType = base.PlayerType;
  // The clan stays unset unless "clan" is an object; one without a prefix still sets it, with an
  // empty tag.
  if (const Json* clan = data.Find("clan"); clan && clan->IsObject()) {
    model::ClanBaseData tag;
    tag.Prefix = model::dict::GetText(*clan, "prefix").value_or("");
    player.Clan = tag;
  }
  return {player, model::dict::GetInt(data, "realm_id", 0)};
}

std::vector<BlockedPlayer> ShowBlacklistCommand::ParseList(const Json::Array& reply) {
  std::vector<BlockedPlayer> entries;
  for (const Json& element : reply) {
    // An element that is no object, or has no "blocked_user" object, is skipped, so it doesn't
    // cost the rest of the list.
    const Json* user = element.IsObject() ? element.Find("blocked_user") : nullptr;
    if (user != nullptr && user->IsObject()) entries.push_back(ParseBlockedPlayer(*user));
  }
  return entries;
}

void ShowBlacklistCommand::Execute() { RoutineExecutor->StartRoutine(Retained(ExecuteImpl())); }

generic::Steps ShowBlacklistCommand::ExecuteImpl() {
  auto task = std::make_shared<net::ArrayTask<std::vector<BlockedPlayer>>>(
      net::HttpMethod::GET, "/profile/blacklist", Json(), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json::Array& reply) -> std::optional<std::vector<BlockedPlayer>> {
        return ParseList(reply);
      });
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // Without a parsed list no popup opens, and the mediator keeps what it had.
  if (!task->Success() || !task->Result) co_return;
  // The list must be in place before the popup opens, because the mediator builds its rows from it
  // on initialization.
  BlacklistMediator->SetData(std::move(*task->Result));
  ScreenManager->ShowPopup(model::ViewType::BlacklistView);
}

void SwitchPlayerBlockingCommand::Execute(std::string playerId, bool block) {
  RoutineExecutor->StartRoutine(Retained(ExecuteRoutine(std::move(playerId), block)));
}

generic::Steps SwitchPlayerBlockingCommand::ExecuteRoutine(std::string playerId, bool block) {
  std::shared_ptr<net::RequestTask> task;
  if (block) {
    Json params = Json::MakeObject();
    params.Set("user_id", playerId);
    task = std::make_shared<net::RequestTask>(net::HttpMethod::POST, "/profile/blacklist", std::move(params));
  } else {
    // Unblocking names the player in the path, while blocking sends him in the body as "user_id".
    task = std::make_shared<net::RequestTask>(net::HttpMethod::DELETE,
                                              net::RequestPath("/profile/blacklist/{}", {playerId}));
  }
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (task->Success())
    BlockNotifier->Notify<model::PlayerBlockingEvents::PlayerBlockingChanged>(playerId, block);
}

}  // namespace orvik::features::chat
