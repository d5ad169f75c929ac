#include <algorithm>
#include <charconv>
#include <cstdint>
#include <regex>

#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/backend/chat_rules.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/player_text.h"

namespace orvik::local_server::backend {

using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS chats (friendly_id TEXT PRIMARY KEY, subject TEXT, is_private INTEGER NOT NULL DEFAULT 0,
  created_at TEXT, updated_at TEXT);
CREATE TABLE IF NOT EXISTS chat_messages (seq INTEGER PRIMARY KEY AUTOINCREMENT, chat_id TEXT NOT NULL,
  uid TEXT NOT NULL, account_uid TEXT NOT NULL, message TEXT NOT NULL, created_at TEXT NOT NULL,
  expires_at INTEGER, UNIQUE (chat_id, uid));
CREATE INDEX IF NOT EXISTS chat_messages_by_time ON chat_messages (chat_id, created_at, account_uid);
CREATE INDEX IF NOT EXISTS chat_messages_by_sender ON chat_messages (account_uid, created_at);
CREATE INDEX IF NOT EXISTS chat_messages_by_seq ON chat_messages (chat_id, seq);
CREATE TABLE IF NOT EXISTS chat_speakers (chat_id TEXT NOT NULL, account_uid TEXT NOT NULL,
  last_at TEXT NOT NULL, PRIMARY KEY (chat_id, account_uid)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS chat_speakers_by_time ON chat_speakers (chat_id, last_at);
CREATE TABLE IF NOT EXISTS chat_speakers_found (id INTEGER PRIMARY KEY CHECK (id = 1));
CREATE TABLE IF NOT EXISTS chat_translations (chat_id TEXT NOT NULL, uid TEXT NOT NULL, locale TEXT NOT NULL,
  asked_at INTEGER NOT NULL, PRIMARY KEY (chat_id, uid, locale));
)SQL";

// A translation is ready this long after a reader first asked for the line in his locale; until then
// the line reads as pending.
constexpr std::int64_t kTranslationTicks = 5 * generic::TimeSpan::TicksPerSecond;
// The longest a line may be asked to stay, in seconds: ten years, far past any chat's use, and far
// inside what its ticks can hold.
constexpr std::int64_t kMostExpirySeconds = 10LL * 366 * 24 * 3600;
// The lines one account posts here: the game posts none (its channels go through the game server),
// and each is kept for years, so that a stranger's flood is held to what a person types.
const ClientRate kBackendLines{"backend_chat_lines", 60, generic::TimeSpan::FromMinutes(1)};
const ClientRate kBackendLinesADay{"backend_chat_lines_day", 1000, generic::TimeSpan::FromHours(24)};
// What the lines of one client address may hold, in kilobytes as written: one address registers a
// thousand and a half accounts in ten minutes, each with its own day of lines of up to 16 KB, which
// grew the store by gigabytes in minutes. Four accounts' whole day of the longest lines stay under it.
const ClientRate kBackendLineBytes{"backend_chat_kb", 16 << 10, generic::TimeSpan::FromMinutes(10)};
const ClientRate kBackendLineBytesADay{"backend_chat_kb_day", 64 << 10, generic::TimeSpan::FromHours(24)};

// Chat ids are short names; a chat comes into being the first time someone asks for it.
bool IsChatId(const std::string& id) {
  static const std::regex kPattern("[A-Za-z0-9_.-]{1,64}");
  return std::regex_match(id, kPattern);
}

// Each chat's speakers with the time of their latest line, kept with every line stored, so that the
// counts of who is about read one row a speaker rather than every line of the last minutes.
void NoteSpeaker(RouteContext& context, const std::string& chat, const std::string& account,
                 const std::string& when) {
  context.db
      .Prepare(
          "INSERT INTO chat_speakers (chat_id, account_uid, last_at) VALUES (?, ?, ?) ON CONFLICT (chat_id,"
          " account_uid) DO UPDATE SET last_at = max(last_at, excluded.last_at)")
      .Bind(1, chat)
      .Bind(2, account)
      .Bind(3, when)
      .Run();
}

// A store from before the speakers were kept finds them in its lines, once, and marks that it has: a
// store whose speakers are none later, every one of them forgotten as a player who is no more, does
// not find them again in the lines they left.
void FindSpeakers(Database& db, const generic::DateTime&) {
  if (db.Prepare("SELECT 1 FROM chat_speakers_found").Step()) return;
  // A store that kept its speakers before the mark found them then.
  if (!db.Prepare("SELECT 1 FROM chat_speakers LIMIT 1").Step())
    db.Exec(
        "INSERT INTO chat_speakers (chat_id, account_uid, last_at) SELECT chat_id, account_uid,"
        " MAX(created_at) FROM chat_messages GROUP BY chat_id, account_uid");
  db.Exec("INSERT INTO chat_speakers_found (id) VALUES (1)");
}

// The chat's record; one that nobody has posted to is answered as it would begin now, and stored only
// when `store` says so (a line posted to it), so that reading any name stores nothing.
Json ChatJson(RouteContext& context, const std::string& id, bool store = true) {
  auto chat = context.db.Prepare(
      "SELECT subject, is_private, created_at, updated_at FROM chats WHERE friendly_id = ?");
  chat.Bind(1, id);
  if (!chat.Step()) {
    std::string now = NowText(context);
    if (!store) {
      Json json = Json::MakeObject();
      json.Set("friendly_id", id);
      json.Set("subject", id);
      json.Set("is_private", false);
      json.Set("created_at", now);
      json.Set("updated_at", now);
      json.Set("nb_players_online", 0);
      return json;
    }
    context.db.Prepare("INSERT INTO chats (friendly_id, subject, created_at, updated_at) VALUES (?, ?, ?, ?)")
        .Bind(1, id)
        .Bind(2, id)
        .Bind(3, now)
        .Bind(4, now)
        .Run();
    return ChatJson(context, id);
  }
  Json json = Json::MakeObject();
  json.Set("friendly_id", id);
  json.Set("subject", chat.Text(0));
  json.Set("is_private", chat.Int(1) != 0);
  json.Set("created_at", chat.Text(2));
  json.Set("updated_at", chat.Text(3));
  auto online = context.db.Prepare("SELECT COUNT(*) FROM chat_speakers WHERE chat_id = ?");
  online.Bind(1, id);
  json.Set("nb_players_online", online.Step() ? online.Int(0) : 0);
  return json;
}

std::string RequireChat(const ServerRequest& request) {
  std::string id = request.matches.empty() ? std::string() : request.matches[0];
  if (!IsChatId(id)) throw RouteError{404, "No such chat", "not_found"};
  return id;
}

Json MessageJson(const Statement& row) {
  Json json = Json::MakeObject();
  json.Set("id", row.Text(0));
  json.Set("message", row.Text(1));
  json.Set("created_at", row.Text(2));
  json.Set("uid", row.Text(3));
  return json;
}

// Lines read in a locale carry their translation under "text": pending from the first ask, done with
// its text once the translation's time has come; a line the server cannot translate carries none.
void AddTranslation(Json& json, RouteContext& context, const ChatRules& rules, const std::string& chat,
                    const std::optional<std::string>& locale) {
  if (!locale || locale->empty() || !rules.translate) return;
  const Json& line = json;
  std::optional<Translation> translated = rules.translate(line["message"].AsString(), *locale);
  if (!translated) return;
  const std::string uid = line["id"].AsString();
  // Kept under the translation's language, never the locale as the reader wrote it: a reader who
  // names a new locale of the same language at every read would otherwise add a row a line each time.
  context.db
      .Prepare("INSERT OR IGNORE INTO chat_translations (chat_id, uid, locale, asked_at) VALUES (?, ?, ?, ?)")
      .Bind(1, chat)
      .Bind(2, uid)
      .Bind(3, translated->language)
      .Bind(4, NowTicks(context))
      .Run();
  auto asked = context.db.Prepare(
      "SELECT asked_at FROM chat_translations WHERE chat_id = ? AND uid = ? AND locale = ?");
  asked.Bind(1, chat).Bind(2, uid).Bind(3, translated->language);
  const bool done = asked.Step() && NowTicks(context) >= asked.Int(0) + kTranslationTicks;
  Json trans = Json::MakeObject();
  trans.Set("state", done ? "done" : "pending");
  if (done) trans.Set("text", std::move(translated->text));
  Json text = Json::MakeObject();
  text.Set("trans", std::move(trans));
  json.Set("text", std::move(text));
}

std::optional<std::int64_t> SeqOf(RouteContext& context, const std::string& chat,
                                  const std::optional<std::string>& id) {
  if (!id) return std::nullopt;
  auto found = context.db.Prepare("SELECT seq FROM chat_messages WHERE chat_id = ? AND uid = ?");
  found.Bind(1, chat).Bind(2, *id);
  if (!found.Step()) throw RouteError{404, "No such message", "not_found"};
  return found.Int(0);
}

// A chat that the rules keep from the caller answers as if it did not exist.
std::string ReadableChat(const ServerRequest& request, RouteContext& context, const ChatRules& rules) {
  std::string account = RequireAccount(request, context);
  std::string chat = RequireChat(request);
  if (rules.mayRead && !rules.mayRead(context, account, chat)) {
    throw RouteError{403, "This chat is not open to you", "forbidden"};
  }
  if (rules.beforeRead) rules.beforeRead(context, chat);
  return chat;
}

ServerResponse GetChat(const ServerRequest& request, RouteContext& context, const ChatRules& rules) {
  return ServerResponse::Json(ChatJson(context, ReadableChat(request, context, rules), false));
}

ServerResponse GetMessages(const ServerRequest& request, RouteContext& context, const ChatRules& rules) {
  std::string chat = ReadableChat(request, context, rules);
  const std::string reader = RequireAccount(request, context);
  auto hidden = [&](const Statement& row) {
    return rules.hides && rules.hides(context, reader, chat, row.Text(3));
  };
  std::int64_t now = NowTicks(context);
  const std::optional<std::string> locale = request.Query("locale");
  auto line = [&](const Statement& row) {
    Json json = MessageJson(row);
    AddTranslation(json, context, rules, chat, locale);
    return json;
  };
  Json list = Json::MakeArray();
  std::vector<std::string> ids = request.QueryAll("ids[]");
  if (!ids.empty()) {
    for (const auto& id : ids) {
      auto row = context.db.Prepare(
          "SELECT uid, message, created_at, account_uid FROM chat_messages WHERE chat_id = ? AND uid = ? "
          "AND (expires_at IS NULL OR expires_at > ?)");
      row.Bind(1, chat).Bind(2, id).Bind(3, now);
      if (row.Step() && !hidden(row)) list.Push(line(row));
    }
    return ServerResponse::Json(list);
  }
  // A whole number and nothing else: "12abc" or "1e3" is no limit, and one past any page reads the
  // largest page.
  std::int64_t limit = 20;
  if (auto text = request.Query("limit")) {
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), limit);
    if (error != std::errc() || end != text->data() + text->size())
      throw RouteError{400, "limit is not a number", "bad_request"};
  }
  if (limit < 1) throw RouteError{400, "limit must be positive", "bad_request"};
  const int page = static_cast<int>(std::min<std::int64_t>(limit, context.settings.chatPageSize));
  bool forward = request.Query("forward") == std::optional<std::string>("true");
  auto since = SeqOf(context, chat, request.Query("since"));
  auto before = SeqOf(context, chat, request.Query("before"));
  // Forward reads oldest first after "since"; backward reads newest first before "before".
  std::string sql =
      "SELECT uid, message, created_at, account_uid FROM chat_messages WHERE chat_id = ? "
      "AND (expires_at IS NULL OR expires_at > ?) AND seq > ? AND seq < ? ORDER BY seq " +
      std::string(forward ? "ASC" : "DESC") + " LIMIT ?";
  auto rows = context.db.Prepare(sql);
  rows.Bind(1, chat)
      .Bind(2, now)
      .Bind(3, since.value_or(0))
      .Bind(4, before.value_or(INT64_MAX))
      .Bind(5, page + 1);
  int count = 0;
  bool more = false;
  while (rows.Step()) {
    if (count == page) {
      more = true;
      break;
    }
    if (hidden(rows)) continue;
    list.Push(line(rows));
    ++count;
  }
  ServerResponse response = ServerResponse::Json(list);
  if (more && count < limit) response.headers.emplace_back("X-PARTIAL-CONTENT", "true");
  return response;
}

ServerResponse PostMessage(const ServerRequest& request, RouteContext& context, const ChatRules& rules) {
  std::string account = RequireAccount(request, context);
  std::string chat = RequireChat(request);
  // The game's channels carry records that only the game server writes.
  if (rules.mayPost && !rules.mayPost(context, account, chat)) {
    throw RouteError{403, "Lines of this chat are posted through the game", "forbidden"};
  }
  ChatJson(context, chat);
  const Json body = request.JsonBody();
  const std::string* uid = body["uid"].IfString();
  const std::string* message = body["message"].IfString();
  if (uid == nullptr || !IsGuid(*uid) || message == nullptr) {
    throw RouteError{400, "A message needs a uid and a text", "bad_request"};
  }
  RequirePlayerText(*message, player_text::kBackendChatMessage);
  auto existing =
      context.db.Prepare("SELECT account_uid, message FROM chat_messages WHERE chat_id = ? AND uid = ?");
  existing.Bind(1, chat).Bind(2, *uid);
  if (existing.Step()) {
    // The same message sent again (after a lost reply or a restart) is not stored twice.
    if (existing.Text(0) == account && existing.Text(1) == *message) {
      Json reply = Json::MakeObject();
      reply.Set("uid", *uid);
      return ServerResponse::Json(reply);
    }
    throw RouteError{409, "The message uid is taken", "collision"};
  }
  TakeClientRate(context, kBackendLines, account);
  TakeClientRate(context, kBackendLinesADay, account);
  const auto kilobytes = static_cast<std::int64_t>(message->size() / 1024 + 1);
  TakeAddressShare(context, kBackendLineBytes, request.address, account, kilobytes);
  TakeAddressShare(context, kBackendLineBytesADay, request.address, account, kilobytes);
  std::optional<std::int64_t> expires;
  // A line's expiry is whole seconds or none: any other value was taken as none, and the line kept
  // for ever.
  if (const Json* given = body.Find("expires_in"); given != nullptr && !given->IsNull()) {
    const std::int64_t* seconds = given->IfInt();
    if (seconds == nullptr || *seconds < 0 || *seconds > kMostExpirySeconds)
      throw RouteError{400, "A line stays between no time and ten years", "bad_request"};
    expires = NowTicks(context) + *seconds * generic::TimeSpan::TicksPerSecond;
  }
  auto insert = context.db.Prepare(
      "INSERT INTO chat_messages (chat_id, uid, account_uid, message, created_at, expires_at) VALUES (?, ?, "
      "?, ?, ?, ?)");
  insert.Bind(1, chat).Bind(2, *uid).Bind(3, account).Bind(4, *message).Bind(5, NowText(context));
  if (expires) {
    insert.Bind(6, *expires);
  } else {
    insert.BindNull(6);
  }
  insert.Run();
  NoteSpeaker(context, chat, account, NowText(context));
  context.db.Prepare("UPDATE chats SET updated_at = ? WHERE friendly_id = ?")
      .Bind(1, NowText(context))
      .Bind(2, chat)
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("uid", *uid);
  return ServerResponse::Json(reply, 201);
}

}  // namespace

void ForgetSpeaker(RouteContext& context, const std::string& account) {
  context.db.Prepare("DELETE FROM chat_speakers WHERE account_uid = ?").Bind(1, account).Run();
}

std::int64_t ChatSpeakersSince(RouteContext& context, const std::string& chat,
                               const generic::DateTime& since) {
  static const StatementText kSpeakers(
      "SELECT COUNT(*) FROM chat_speakers WHERE chat_id = ? AND last_at > ? AND account_uid <> ''");
  auto count = context.db.Prepare(kSpeakers);
  count.Bind(1, chat).Bind(2, TimeText(since));
  return count.Step() ? count.Int(0) : 0;
}

StoredLine StoreChatLine(RouteContext& context, const std::string& chat, const std::string& uid,
                         const std::string& account, const std::string& message,
                         std::optional<generic::DateTime> at) {
  ChatJson(context, chat);
  auto existing = context.db.Prepare("SELECT account_uid FROM chat_messages WHERE chat_id = ? AND uid = ?");
  existing.Bind(1, chat).Bind(2, uid);
  if (existing.Step()) {
    if (existing.Text(0) == account) return StoredLine::Repeated;
    throw RouteError{409, "The message uid is taken", "collision"};
  }
  const std::string when = at ? TimeText(*at) : NowText(context);
  context.db
      .Prepare(
          "INSERT INTO chat_messages (chat_id, uid, account_uid, message, created_at) VALUES (?, ?, ?, ?, ?)")
      .Bind(1, chat)
      .Bind(2, uid)
      .Bind(3, account)
      .Bind(4, message)
      .Bind(5, when)
      .Run();
  NoteSpeaker(context, chat, account, when);
  context.db.Prepare("UPDATE chats SET updated_at = ? WHERE friendly_id = ?")
      .Bind(1, NowText(context))
      .Bind(2, chat)
      .Run();
  return StoredLine::Added;
}

void InstallChatRoutes(RouteTable& routes) {
  std::shared_ptr<const ChatRules> rules = routes.Shared<ChatRules>();
  auto with = [rules](ServerResponse (*route)(const ServerRequest&, RouteContext&, const ChatRules&)) {
    return [rules, route](const ServerRequest& request, RouteContext& context) {
      return route(request, context, *rules);
    };
  };
  routes.AddSchema(kSchema)
      .AddMigration(FindSpeakers)
      .Add("GET", "/api/v2/chats/([^/]+)", with(GetChat))
      .Add("GET", "/api/v2/chats/([^/]+)/messages", with(GetMessages))
      .Add("POST", "/api/v2/chats/([^/]+)/messages", with(PostMessage))
      // A page of fifty of the widest lines is some 800 KB, made anew for each reader.
      .MakesCostlyReplies("GET", "/api/v2/chats/([^/]+)/messages");
}

}  // namespace orvik::local_server::backend
