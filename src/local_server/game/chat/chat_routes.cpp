// A player's line reaches a channel only through POST "/chat_messages": the server checks that the
// player may write there, cleans the text and writes the record with the card of the account that
// sent it, so that no client can speak for another or forge a notice.
#include "local_server/game/chat/chat_routes.h"

#include <stdexcept>

#include "config/networking/networking_config.h"
#include "generic/text/string_extensions.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/chat_rules.h"
#include "local_server/game/chat/chat_bots.h"
#include "local_server/game/chat/chat_channels.h"
#include "local_server/game/chat/chat_phrases.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/player_text.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/news_kinds.h"

namespace orvik::local_server::game::chat {

using generic::Json;

namespace {

// The longest line, in the UTF-16 units the client counts.
constexpr std::size_t kMaxUnits = 500;
constexpr std::int64_t kMinGapTicks = generic::TimeSpan::TicksPerSecond;
// Who counts as online in a channel: those who spoke there lately.
constexpr std::int64_t kOnlineTicks = 15 * 60 * generic::TimeSpan::TicksPerSecond;
// What the lines of one client address may keep, in bytes of their records as stored, whatever its
// accounts: each account's line a second of the longest text, times the accounts one address holds,
// kept lines of some 3 KB each that nothing expires, 380 KB a second from 120 accounts. A person's
// lines are a few hundred bytes every few seconds, so a machine's players stay far under it. Once it is
// spent it is divided among the address's players (`TakeAddressShare`): a stranger's 120 fresh accounts
// spent it and refused an honest player's lines beside them before.
const ClientRate kGameLineBytes{"game_chat_bytes", 8 << 20, generic::TimeSpan::FromMinutes(10)};
const ClientRate kGameLineBytesADay{"game_chat_bytes_day", 32 << 20, generic::TimeSpan::FromHours(24)};

std::size_t Utf16Units(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string Cleaned(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '<' && c != '>') out.push_back(c);
  }
  return out;
}

config::ChatType TypeOf(Channel kind) {
  switch (kind) {
    case Channel::Common:
      return config::ChatType::Common;
    case Channel::Local:
      return config::ChatType::Local;
    case Channel::Clan:
      return config::ChatType::Clan;
    case Channel::ClanLeaders:
      return config::ChatType::ClanLeaders;
    case Channel::None:
      break;
  }
  return config::ChatType::Current;
}

// The restriction of a channel as the client reads it: the reached level it needs.
bool LevelAllows(RouteContext& context, Channel kind, std::int64_t level) {
  // The rule of the writer's realm, by which his game tells him what he may write in.
  const auto& restrictions =
      GameData::Of(context).Networking().GetChatRestrictions(realm::CallerRealmRow(context).chatsRule);
  auto found = restrictions.find(TypeOf(kind));
  if (found == restrictions.end()) return false;
  return level >= found->second.first;
}

// A line of the player's with the card the server keeps of them: their name, level and clan.
Json OwnRecord(RouteContext& context, const std::string& account, const PlayerRecord& player,
               const std::string& text) {
  std::string clanName;
  std::string clanPrefix;
  model::ClanRank realmRole = model::ClanRank::Unknown;
  if (auto membership = world::MembershipOf(context, account)) {
    if (auto clan = world::FindClan(context, membership->clanId)) {
      clanName = clan->name;
      clanPrefix = clan->prefix;
    }
    // The ruling clan's members speak as the king's own, its leader as the king.
    if (membership->clanId == realm::LoadThrone(context).king) realmRole = membership->rank;
  }
  Json record = TextRecord(text, account, player.name, clanName, clanPrefix, player.maxReachedLevel);
  if (realmRole != model::ClanRank::Unknown) record.Set("realm_role", static_cast<std::int32_t>(realmRole));
  return record;
}

Json PostLine(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const std::string* chatId = body["chat_id"].IfString();
  const std::string* text = body["message"].IfString();
  const std::string* uid = body["uid"].IfString();
  if (chatId == nullptr || text == nullptr || uid == nullptr || !backend::IsGuid(*uid)) {
    Refuse(400, "A line needs a chat, a text and a uid");
  }
  const ChannelOf channel = ParseChannel(context, *chatId);
  if (channel.kind == Channel::None) NotFound("No such chat");
  if (!MayRead(context, call.accountUid, channel)) Forbidden("This chat is not open to you");
  const PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  if (!LevelAllows(context, channel.kind, player.maxReachedLevel))
    Forbidden("Your level is too low for this chat");
  const std::string line = Cleaned(*text);
  if (generic::IsBlank(line)) Refuse(400, "The line is empty");
  RequirePlayerText(line, player_text::kChatLine);
  if (Utf16Units(line) > kMaxUnits) Refuse(400, "The line is too long");

  auto existing = context.db.Prepare("SELECT account_uid FROM chat_messages WHERE chat_id = ? AND uid = ?");
  existing.Bind(1, *chatId).Bind(2, *uid);
  if (existing.Step()) {
    // A line sent again after a lost reply is kept once.
    if (existing.Text(0) != call.accountUid) Conflict("The line's uid is taken");
    Json reply = Json::MakeObject();
    reply.Set("uid", *uid);
    return reply;
  }
  RequireLineGap(context, call.accountUid);
  const std::string written = generic::WriteJson(OwnRecord(context, call.accountUid, player, line));
  const auto bytes = static_cast<std::int64_t>(written.size());
  TakeAddressShare(context, kGameLineBytes, request.address, call.loginUid, bytes);
  TakeAddressShare(context, kGameLineBytesADay, request.address, call.loginUid, bytes);
  // The bots' lines of the time before go in first, so that the channel's order follows the clock.
  CatchUpBots(context, *chatId, channel);
  backend::StoreChatLine(context, *chatId, *uid, call.accountUid, written);
  Json reply = Json::MakeObject();
  reply.Set("uid", *uid);
  return reply;
}

std::int64_t OnlineIn(RouteContext& context, const std::string& chatId) {
  auto since = generic::DateTime(std::max<std::int64_t>(backend::NowTicks(context) - kOnlineTicks, 0));
  return backend::ChatSpeakersSince(context, chatId, since);
}

// Every reply says how many are about in the player's channels.
void AddOnline(Json& reply, RouteContext& context, const GameCall& call) {
  const RealmRow* own = realm::ServedRealms(context).Find(realm::RealmOf(context, call.accountUid));
  const RealmRow& realm = own != nullptr ? *own : realm::ServedRealms(context).home;
  Json online = Json::MakeObject();
  online.Set("global", OnlineIn(context, realm.chatPrefix + "GLOBAL"));
  std::int64_t local = 0;
  for (const std::string& name : realm.customChats)
    local = std::max(local, OnlineIn(context, realm.chatPrefix + name));
  online.Set("local", local);
  std::int64_t members = 0;
  std::int64_t leaders = 0;
  if (auto membership = world::MembershipOf(context, call.accountUid)) {
    members = OnlineIn(context, "CL-" + membership->clanId);
    leaders = OnlineIn(context, realm.chatPrefix + "CLANS");
  }
  online.Set("clan_members", members);
  online.Set("clan_leaders", leaders);
  reply.Set("online", std::move(online));
}

}  // namespace

std::optional<std::string> ClanChannelOf(RouteContext& context, const std::string& account) {
  auto membership = world::MembershipOf(context, account);
  if (!membership) return std::nullopt;
  return "CL-" + membership->clanId;
}

void StoreCard(RouteContext& context, const std::string& chatId, const std::string& account,
               const Json& record) {
  const Json* type = record.Find("type");
  const std::string kind = type != nullptr && type->IsString() ? type->AsString() : "";
  if (!world::IsWrittenKind(world::NewsTable::Chat, kind))
    throw std::invalid_argument("No card is of the kind " + kind);
  backend::StoreChatLine(context, chatId, backend::NewGuid(), account, generic::WriteJson(record));
}

void RequireLineGap(RouteContext& context, const std::string& account) {
  auto latest = context.db.Prepare("SELECT MAX(created_at) FROM chat_messages WHERE account_uid = ?");
  latest.Bind(1, account);
  if (latest.Step() && !latest.IsNull(0)) {
    auto last = generic::DateTime::TryParse(latest.Text(0));
    if (last && (context.clock.UtcNow() - *last).Ticks() < kMinGapTicks) Refuse(429, "One line a second");
  }
}

void PostPlayerCard(RouteContext& context, const std::string& account, const std::string& chatId,
                    const std::string& type, Json fields) {
  const ChannelOf channel = ParseChannel(context, chatId);
  if (channel.kind != Channel::None) CatchUpBots(context, chatId, channel);
  Json record = OwnRecord(context, account, LoadOrCreatePlayer(context, account), "");
  record.Set("type", type);
  for (auto& [key, value] : fields.AsObject()) record.Set(key, value);
  StoreCard(context, chatId, account, record);
}

void PostClanNews(RouteContext& context, const std::string& account, const std::string& type,
                  std::int64_t id) {
  const std::optional<std::string> clanChat = ClanChannelOf(context, account);
  if (!clanChat) return;
  Json fields = Json::MakeObject();
  fields.Set("text", std::to_string(id));
  PostPlayerCard(context, account, *clanChat, type, std::move(fields));
}

void PostRitual(RouteContext& context, const std::string& account, const std::string& type,
                std::int64_t souls, std::int64_t level) {
  const std::optional<std::string> clanChat = ClanChannelOf(context, account);
  if (!clanChat) return;
  Json fields = Json::MakeObject();
  fields.Set("souls", souls);
  fields.Set("level", level);
  PostPlayerCard(context, account, *clanChat, type, std::move(fields));
}

void InstallChatRoutes(GameRoutes& routes) {
  AddChatBotSchemas(routes.Table());
  auto rules = routes.Table().Shared<backend::ChatRules>();
  rules->mayRead = [](RouteContext& context, const std::string& account, const std::string& chat) {
    const ChannelOf channel = ParseChannel(context, chat);
    return channel.kind == Channel::None || MayRead(context, account, channel);
  };
  rules->mayPost = [](RouteContext&, const std::string&, const std::string& chat) {
    return !IsGameChannel(chat);
  };
  rules->beforeRead = [](RouteContext& context, const std::string& chat) {
    const ChannelOf channel = ParseChannel(context, chat);
    if (channel.kind != Channel::None) CatchUpBots(context, chat, channel);
  };
  // A player's blacklist keeps the blocked from the open channels, never from the clan's own.
  rules->hides = [](RouteContext& context, const std::string& account, const std::string& chat,
                    const std::string& sender) {
    return !chat.starts_with("CL-") && IsBlocked(context, account, sender);
  };
  rules->translate = [](const std::string& record,
                        const std::string& locale) -> std::optional<backend::Translation> {
    std::optional<std::string> text = TranslatedRecord(record, locale);
    if (!text) return std::nullopt;
    return backend::Translation{LanguageOf(locale), std::move(*text)};
  };
  routes.Add("POST", "/api/chat_messages/?", Access::Session, PostLine).AddReplyKeys(AddOnline);
}

}  // namespace orvik::local_server::game::chat
