// The game server's side of the chat: the channels' rules over the backend's chats, the players'
// lines posted through the game as records the server writes, the online counts every reply carries,
// and each player's blacklist.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/json/json.h"
#include "local_server/game/game_routes.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game::chat {

// The channel of the player's clan; none for a player outside a clan.
std::optional<std::string> ClanChannelOf(RouteContext& context, const std::string& account);
// Stores a card that the server writes into the channel, as the line of `account` (empty: the world's
// news). Throws std::invalid_argument for a card of a kind the server does not write
// (`world::kNewsKinds`): a fault of the caller, not of the player.
void StoreCard(RouteContext& context, const std::string& chatId, const std::string& account,
               const generic::Json& record);
// Refuses with 429 a line of the player's, his own or a card he asks the server to write, within a
// second of his last line in any channel.
void RequireLineGap(RouteContext& context, const std::string& account);
// Writes a card of `type` into the channel as the player's own line: the card's fields with the
// sender's card, written by the server alone.
void PostPlayerCard(RouteContext& context, const std::string& account, const std::string& chatId,
                    const std::string& type, generic::Json fields);
// Tells the player's clan, as his own line, of a hero that became his or a science his upgrade
// completed: a card of `type` ("heroact", "sciencecompl") whose text is the hero's or the science's
// id. A player outside a clan tells nobody.
void PostClanNews(RouteContext& context, const std::string& account, const std::string& type,
                  std::int64_t id);

// Tells the player's clan, as his own line, of a ritual he performed: a card of `type` ("darkritual",
// "lightritual") with the souls it moved and the level of the run he performed it at.
void PostRitual(RouteContext& context, const std::string& account, const std::string& type,
                std::int64_t souls, std::int64_t level);

void InstallChatRoutes(GameRoutes& routes);
void InstallBlacklistRoutes(GameRoutes& routes);
// Whether `owner` keeps `player` on his blacklist.
bool IsBlocked(RouteContext& context, const std::string& owner, const std::string& player);

}  // namespace orvik::local_server::game::chat
