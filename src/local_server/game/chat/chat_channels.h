// The game's chat channels on the backend's chats: which channel an id names, who may read it, and
// who may write in it through the game.
#pragma once

#include <cstdint>
#include <string>

#include "local_server/server/route_table.h"

namespace orvik::local_server::game::chat {

enum class Channel : std::uint8_t { None, Common, Local, Clan, ClanLeaders };

struct ChannelOf {
  Channel kind = Channel::None;
  std::string clanId;  // the clan of a clan channel
};

// The channel of a chat id of the realm: the realm's prefix and "GLOBAL", "CLANS" or one of its local
// chats, or "CL-" and a clan id; the first-run game's "REALM_0_" with "GLOBAL" or a local chat too.
ChannelOf ParseChannel(RouteContext& context, const std::string& chatId);
// Whether the backend's direct posts must leave the chat alone: any id shaped like a game channel,
// of this realm or another, holds records that only the game server writes.
bool IsGameChannel(const std::string& chatId);
// Clan channels only for the clan's members, the leaders' channel only for leaders and admins.
bool MayRead(RouteContext& context, const std::string& account, const ChannelOf& channel);

}  // namespace orvik::local_server::game::chat
