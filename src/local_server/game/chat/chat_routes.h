// The game server's side of the chat: the channels' rules over the backend's chats, the players'
// lines posted through the game as records the server writes, the online counts every reply carries,
// and each player's blacklist.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::chat {

void InstallChatRoutes(GameRoutes& routes);
void InstallBlacklistRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::chat
