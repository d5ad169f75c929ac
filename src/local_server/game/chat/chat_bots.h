// The world's bots talking in the chat channels: each channel's lines are drawn from the world's seed
// and the clock's time slots, and written lazily by the first read or post that comes after them.
#pragma once

#include <string>

#include "local_server/game/chat/chat_channels.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::chat {

void AddChatBotSchemas(RouteTable& routes);
// Writes the lines the bots have said in the channel up to the clock, once each.
void CatchUpBots(RouteContext& context, const std::string& chatId, const ChannelOf& channel);
// The chat record of a line of text, in the form every reader decodes: the sender's card under
// "playerinfo".
generic::Json TextRecord(const std::string& text, const std::string& userId, const std::string& nickname,
                         const std::string& clanName, const std::string& clanPrefix, std::int64_t level);

}  // namespace orvik::local_server::game::chat
