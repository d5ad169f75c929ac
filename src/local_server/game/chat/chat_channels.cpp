/*
 * Turns a chat id into the channel it names and decides who may read that channel. ParseChannel
 * tries the clan prefix, then the served realms' prefixes, then the first-run prefix, and the
 * kind, clan and realm it fills in are what MayRead judges by. IsGameChannel looks at the id's
 * text alone, so it needs no context.
 */
#include "local_server/game/chat/chat_channels.h"

#include <algorithm>

#include "local_server/game/game_data.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/world/clan_members.h"

namespace orvik::local_server::game::chat {

namespace {

constexpr std::string_view kClanPrefix = "CL-";
constexpr std::string_view kCommon = "GLOBAL";
constexpr std::string_view kLeaders = "CLANS";
constexpr std::string_view kLocalPrefix = "LOCAL_";
// The first-run game reads the channels of no realm yet, whose common and local channels the world's
// bots talk in as in a realm's.
constexpr std::string_view kFirstRunPrefix = kFirstRunChatPrefix;

}  // namespace

ChannelOf ParseChannel(RouteContext& context, const std::string& chatId) {
  // Tested before any realm, and the clan's existence is not checked: "CL-7" gives clan "7", while
  // a bare "CL-" names no channel.
  if (chatId.starts_with(kClanPrefix)) {
    std::string clan = chatId.substr(kClanPrefix.size());
    if (clan.empty()) return {};
    return {Channel::Clan, std::move(clan)};
  }
  // The realm whose prefix the id begins with, the longest where one prefix begins another.
  const RealmRow* realm = nullptr;
  // With prefixes "A_" and "A_B_", the id "A_B_GLOBAL" must go to the second, since the first
  // would leave "B_GLOBAL" as the name. An empty prefix is skipped because every id begins with
  // it.
  for (const RealmRow& row : realm::ServedRealms(context).realms)
    if (!row.chatPrefix.empty() && chatId.starts_with(row.chatPrefix) &&
        (realm == nullptr || row.chatPrefix.size() > realm->chatPrefix.size()))
      realm = &row;
  if (realm == nullptr) {
    if (!chatId.starts_with(kFirstRunPrefix)) return {};
    const std::string name = chatId.substr(kFirstRunPrefix.size());
    if (name == kCommon) return {Channel::Common, {}};
    const RealmRow& home = realm::ServedRealms(context).home;
    // The binary search needs customChats in ascending order; in an unsorted list it could miss a
    // name that is there.
    if (std::ranges::binary_search(home.customChats, name)) return {Channel::Local, {}};
    return {};
  }
  const std::string name = chatId.substr(realm->chatPrefix.size());
  if (name == kCommon) return {Channel::Common, {}, realm->id};
  if (name == kLeaders) return {Channel::ClanLeaders, {}, realm->id};
  if (std::ranges::binary_search(realm->customChats, name)) return {Channel::Local, {}, realm->id};
  return {};
}

// Wider than ParseChannel: "xGLOBAL" passes here even if no realm has the prefix "x".
bool IsGameChannel(const std::string& chatId) {
  return chatId.starts_with(kClanPrefix) || chatId.ends_with(kCommon) || chatId.ends_with(kLeaders) ||
         chatId.find(kLocalPrefix) != std::string::npos;
}

bool MayRead(RouteContext& context, const std::string& account, const ChannelOf& channel) {
  if (channel.realm != 0) {
    // A login reads as the player of the realm it plays on.
    const std::int32_t realm = realm::LoginOf(context, account) == account
                                   ? realm::ActiveRealm(context, account)
                                   : realm::RealmOf(context, account);
    if (realm != channel.realm) return false;
  }
  switch (channel.kind) {
    case Channel::Common:
    case Channel::Local:
      return true;
    case Channel::Clan: {
      auto membership = world::MembershipOf(context, account);
      return membership && membership->clanId == channel.clanId;
    }
    case Channel::ClanLeaders: {
      // Leaders and admins of any clan share this channel, so no clan id is compared.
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
