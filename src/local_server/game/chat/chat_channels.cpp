#include "local_server/game/chat/chat_channels.h"

#include <algorithm>

#include "local_server/game/game_data.h"
#include "local_server/world/clan_members.h"

namespace orvik::local_server::game::chat {

namespace {

constexpr std::string_view kClanPrefix = "CL-";
constexpr std::string_view kCommon = "GLOBAL";
constexpr std::string_view kLeaders = "CLANS";
constexpr std::string_view kLocalPrefix = "LOCAL_";
// The first-run game reads the channels of no realm yet, whose common and local channels the world's
// bots talk in as in a realm's.
constexpr std::string_view kFirstRunPrefix = "REALM_0_";

}  // namespace

ChannelOf ParseChannel(RouteContext& context, const std::string& chatId) {
  if (chatId.starts_with(kClanPrefix)) {
    std::string clan = chatId.substr(kClanPrefix.size());
    if (clan.empty()) return {};
    return {Channel::Clan, std::move(clan)};
  }
  const RealmRow& realm = GameData::Of(context).Realm();
  const bool firstRun = chatId.starts_with(kFirstRunPrefix) && !chatId.starts_with(realm.chatPrefix);
  if (!firstRun && !chatId.starts_with(realm.chatPrefix)) return {};
  const std::string name = chatId.substr(firstRun ? kFirstRunPrefix.size() : realm.chatPrefix.size());
  if (name == kCommon) return {Channel::Common, {}};
  if (name == kLeaders) return firstRun ? ChannelOf{} : ChannelOf{Channel::ClanLeaders, {}};
  if (std::ranges::binary_search(realm.customChats, name)) return {Channel::Local, {}};
  return {};
}

bool IsGameChannel(const std::string& chatId) {
  return chatId.starts_with(kClanPrefix) || chatId.ends_with(kCommon) || chatId.ends_with(kLeaders) ||
         chatId.find(kLocalPrefix) != std::string::npos;
}

bool MayRead(RouteContext& context, const std::string& account, const ChannelOf& channel) {
  switch (channel.kind) {
    case Channel::Common:
    case Channel::Local:
      return true;
    case Channel::Clan: {
      auto membership = world::MembershipOf(context, account);
      return membership && membership->clanId == channel.clanId;
    }
    case Channel::ClanLeaders: {
      auto membership = world::MembershipOf(context, account);
      return membership &&
             (membership->rank == model::ClanRank::Leader || membership->rank == model::ClanRank::Admin);
    }
    case Channel::None:
      break;
  }
  return false;
}

}  // namespace orvik::local_server::game::chat
