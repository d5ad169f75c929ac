// The game's chat channels on the backend's chats: which channel an id names, who may read it, and
// who may write in it through the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "local_server/server/route_table.h"

namespace orvik::local_server::game::chat {

// What the first-run game's chat channels' ids begin with: the channels of no realm yet.
inline constexpr std::string_view kFirstRunChatPrefix = "REALM_0_";

enum class Channel : std::uint8_t { None, Common, Local, Clan, ClanLeaders };

struct ChannelOf {
  Channel kind = Channel::None;
  std::string clanId;      // the clan of a clan channel
  std::int32_t realm = 0;  // the realm of a realm's channel; 0 for a clan's and the first-run game's
};

// The channel of a chat id: a realm's prefix and "GLOBAL", "CLANS" or one of its local chats, each
// realm of the group with channels of its own, or "CL-" and a clan id; the first-run game's "REALM_0_"
// with "GLOBAL" or a local chat too.
ChannelOf ParseChannel(RouteContext& context, const std::string& chatId);
// Whether the backend's direct posts must leave the chat alone: any id shaped like a game channel,
// of this realm or another, holds records that only the game server writes.
bool IsGameChannel(const std::string& chatId);
// A realm's channels only for its players, clan channels only for the clan's members, the leaders'
// channel only for the realm's leaders and admins. `account` is a player of a realm or a login, whose
// realm is the one it plays on.
bool MayRead(RouteContext& context, const std::string& account, const ChannelOf& channel);

}  // namespace orvik::local_server::game::chat
