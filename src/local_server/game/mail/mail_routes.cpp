// The mail routes. A letter is reached only by its recipient; its attachments are granted once, when
// the recipient deletes it (the client reports taking a letter only as its deletion), and never for a
// favourite, which cannot be deleted. Letters that players write spend their attachments from the
// writer in the same request, after every check has passed.
#include "local_server/game/mail/mail_routes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "config/constants/global_config.h"
#include "config/loot/loot_config.h"
#include "generic/text/utf8.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/player_text.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/world_ids.h"
#include "model/players/clan_permissions.h"

namespace orvik::local_server::game::mail {

using generic::DateTime;
using generic::Json;
using world::LetterState;

namespace {

constexpr std::int64_t kMaxAttachment = 1'000'000'000;
// The longest id a letter of the store may have (the store's ids are GUIDs).
constexpr std::size_t kMaxLetterId = 64;

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void AddMailSchemas(RouteTable& routes) {
  // What each player sent: a private letter names the recipient's letter, whose state it shows; a
  // clan letter is kept whole, once, however many members it went to.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS mail_sent (id TEXT PRIMARY KEY, sender TEXT NOT NULL, kind TEXT NOT NULL,"
      " body TEXT NOT NULL, items TEXT, thread_id TEXT NOT NULL, created_at INTEGER NOT NULL,"
      " seq INTEGER NOT NULL)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS mail_sent_sender ON mail_sent (sender, seq)");
  // The number of the last letter each player has been shown in its mail list: letters numbered
  // after it are new.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS mail_seen (account_uid TEXT PRIMARY KEY, seq INTEGER NOT NULL)");
}

// A store of before kept the time of each player's last fetch, and letters made after it were new:
// the mark becomes the number of the last letter made by then, and the times go.
void SeenFromFetchTimes(Database& db, const generic::DateTime&) {
  if (!db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'mail_fetches'").Step())
    return;
  db.Exec(
      "INSERT OR IGNORE INTO mail_seen (account_uid, seq) SELECT f.player, COALESCE((SELECT MAX(l.seq)"
      " FROM world_letters AS l WHERE l.recipient = f.player AND l.created_at <= f.at), 0)"
      " FROM mail_fetches AS f");
  db.Exec("DROP TABLE mail_fetches");
}

std::int64_t SeenMark(RouteContext& context, const std::string& player) {
  static const StatementText kSeen("SELECT seq FROM mail_seen WHERE account_uid = ?");
  auto seen = context.db.Prepare(kSeen);
  seen.Bind(1, player);
  return seen.Step() ? seen.Int(0) : 0;
}

// The number of the player's newest unread letter that has not expired, or 0: what a list that shows
// every letter marks as seen.
std::int64_t NewestUnread(RouteContext& context, const std::string& player) {
  auto newest = context.db.Prepare(
      "SELECT MAX(seq) FROM world_letters WHERE recipient = ? AND state = ?"
      " AND (expires_at IS NULL OR expires_at > ?)");
  newest.Bind(1, player)
      .Bind(2, static_cast<std::int64_t>(LetterState::Unread))
      .Bind(3, backend::NowTicks(context));
  return newest.Step() ? newest.Int(0) : 0;
}

// The counts under "mail": the unread letters, and those of them numbered after the last one the
// player was shown, which the game shows on its badge before it loads them.
Json MailCounts(RouteContext& context, const std::string& player, std::int64_t seen) {
  static const StatementText kFresh(
      "SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND seq > ? AND state = ?"
      " AND (expires_at IS NULL OR expires_at > ?)");
  auto fresh = context.db.Prepare(kFresh);
  fresh.Bind(1, player)
      .Bind(2, seen)
      .Bind(3, static_cast<std::int64_t>(LetterState::Unread))
      .Bind(4, backend::NowTicks(context));
  fresh.Step();
  Json counts = Json::MakeObject();
  counts.Set("unread", world::CountLetters(context, player, LetterState::Unread));
  counts.Set("new", fresh.Int(0));
  return counts;
}

// Every reply carries the mail's counts. The mail list gives its own, as of the mark it sets, which
// a read leaves to the writer and so does not find in the store yet.
void AddMailCounts(const world::LetterSources& sources, Json& reply, RouteContext& context,
                   const GameCall& call) {
  if (reply.Contains("mail")) return;
  sources.BringUp(context, call.accountUid);
  reply.Set("mail", MailCounts(context, call.accountUid, SeenMark(context, call.accountUid)));
}

std::optional<DateTime> Since(const ServerRequest& request) {
  auto text = request.Query("since");
  if (!text) return std::nullopt;
  const std::optional<std::int64_t> read = WholeNumber(*text);
  if (!read) Refuse(400, "The query's since is not a number");
  const std::int64_t seconds = *read;
  if (seconds < 1) return std::nullopt;
  return DateTime::FromUnixSeconds(std::min<std::int64_t>(seconds, 253'402'300'799));
}

// The letters the player sent, newest first and at most as many as an inbox lists, each as its
// recipient's letter shows now.
void SentLetters(RouteContext& context, const std::string& sender, Json& sent, Json& clanSent) {
  auto rows = context.db.Prepare(
      "SELECT id, kind, body, items, thread_id, created_at FROM mail_sent WHERE sender = ? ORDER BY seq "
      "DESC LIMIT ?");
  rows.Bind(1, sender).Bind(2, static_cast<std::int64_t>(world::kMaxListedLetters));
  struct Row {
    std::string id, kind, body;
    std::optional<std::string> items;
    std::string thread;
    std::int64_t createdAt;
  };
  std::vector<Row> found;
  while (rows.Step())
    found.push_back({rows.Text(0), rows.Text(1), rows.Text(2), rows.OptText(3), rows.Text(4), rows.Int(5)});
  Json self;
  for (const Row& row : found) {
    if (row.kind == "private") {
      if (auto letter = world::LetterJson(context, row.id)) sent.Push(std::move(*letter));
      continue;
    }
    if (self.IsNull()) {
      // The writer's own record stands as the other party of a clan letter it sent.
      auto player = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
      player.Bind(1, sender);
      self = Json::MakeObject();
      self.Set("id", sender);
      self.Set("name", player.Step() ? player.Text(0) : std::string());
      self.Set("avatar_url", LoadAvatar(context, sender));
      self.Set("role", 0);
    }
    Json letter = Json::MakeObject();
    letter.Set("id", row.id);
    letter.Set("state", static_cast<std::int64_t>(LetterState::Read));
    letter.Set("type", "clan_mail");
    letter.Set("body", row.body);
    letter.Set("items", row.items ? generic::ParseJson(*row.items) : Json());
    letter.Set("thread_id", row.thread);
    letter.Set("created_at", backend::TimeText(DateTime(row.createdAt)));
    letter.Set("updated_at", backend::TimeText(DateTime(row.createdAt)));
    letter.Set("user", self);
    clanSent.Push(std::move(letter));
  }
}

// One player's mail list is made one at a time: a full box answers some 21 MB and its making holds
// several times that, so forty readers of one box at once took the server past 3 GB (and past the 5 GB
// it may use once warm), where one after another each holds its own alone. A list asked while another
// of the same player's is being made waits for it; the game asks one at a time.
class ListMakers {
 public:
  class Turn {
   public:
    Turn(ListMakers& makers, std::string player) : _makers(makers), _player(std::move(player)) {
      std::shared_ptr<std::mutex> turn;
      {
        std::lock_guard lock(_makers._mutex);
        auto& entry = _makers._turns[_player];
        if (!entry.turn) entry.turn = std::make_shared<std::mutex>();
        ++entry.waiting;
        turn = entry.turn;
      }
      _held = std::unique_lock(*turn);
      _turn = std::move(turn);
    }
    ~Turn() {
      _held.unlock();
      std::lock_guard lock(_makers._mutex);
      auto found = _makers._turns.find(_player);
      if (found != _makers._turns.end() && --found->second.waiting == 0) _makers._turns.erase(found);
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    ListMakers& _makers;
    std::string _player;
    std::shared_ptr<std::mutex> _turn;
    std::unique_lock<std::mutex> _held;
  };
  static ListMakers& Shared() {
    static ListMakers makers;
    return makers;
  }

 private:
  struct Entry {
    std::shared_ptr<std::mutex> turn;
    int waiting = 0;
  };
  std::mutex _mutex;
  std::map<std::string, Entry> _turns;
};

Json Messages(const world::LetterSources& sources, const ServerRequest& request, RouteContext& context,
              const GameCall& call) {
  const ListMakers::Turn turn(ListMakers::Shared(), call.accountUid);
  sources.BringUp(context, call.accountUid);
  // The list shows every letter, so each unread one is seen from now on. The mark only moves on, and
  // only when a letter has come since the last list: then the writer moves it, and the list itself
  // stays a read.
  std::int64_t seen = SeenMark(context, call.accountUid);
  if (const std::int64_t newest = NewestUnread(context, call.accountUid); newest > seen) {
    seen = newest;
    context.WriteAfterRead([player = call.accountUid, newest](Database& db) {
      db.Prepare(
            "INSERT INTO mail_seen (account_uid, seq) VALUES (?, ?)"
            " ON CONFLICT (account_uid) DO UPDATE SET seq = MAX(seq, excluded.seq)")
          .Bind(1, player)
          .Bind(2, newest)
          .Run();
    });
  }
  Json reply = Json::MakeObject();
  reply.Set("inbox", world::LettersOf(context, call.accountUid, Since(request)));
  Json sent = Json::MakeArray();
  Json clanSent = Json::MakeArray();
  SentLetters(context, call.accountUid, sent, clanSent);
  reply.Set("sent", std::move(sent));
  reply.Set("clan_sent", std::move(clanSent));
  reply.Set("mail", MailCounts(context, call.accountUid, seen));
  return reply;
}

world::StoredLetter OwnLetter(RouteContext& context, const GameCall& call, const std::string& id) {
  auto letter = world::FindLetter(context, call.accountUid, id);
  if (!letter) NotFound("No such letter");
  return *letter;
}

Json Read(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  world::StoredLetter letter = OwnLetter(context, call, request.matches.at(0));
  if (letter.state == LetterState::Unread)
    world::SetLetterState(context, call.accountUid, letter.id, LetterState::Read);
  return Json::MakeObject();
}

Json Mark(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  world::StoredLetter letter = OwnLetter(context, call, request.matches.at(0));
  const bool favourite = request.matches.at(1) == "mark";
  if (favourite && letter.state != LetterState::Favorite) {
    const std::int64_t limit = GameData::Of(context).Global().MaxFavLetters();
    if (world::CountLetters(context, call.accountUid, LetterState::Favorite) >= limit)
      Conflict("MAIL_RESTR_FAV");
    world::SetLetterState(context, call.accountUid, letter.id, LetterState::Favorite);
  } else if (!favourite && letter.state == LetterState::Favorite) {
    world::SetLetterState(context, call.accountUid, letter.id, LetterState::Read);
  }
  Json reply = Json::MakeObject();
  reply.Set("message", *world::LetterJson(context, letter.id));
  return reply;
}

// Deletes the letter and grants what it carries; a favourite is kept, and nothing is granted for it.
bool Take(RouteContext& context, const GameCall& call, const world::StoredLetter& letter) {
  if (letter.state == LetterState::Favorite) return false;
  world::SetLetterState(context, call.accountUid, letter.id, LetterState::Deleted);
  for (const auto& [loot, amount] : letter.items) GrantItem(context, call.accountUid, loot, amount);
  return true;
}

Json DestroyMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* ids = body.Find("ids");
  if (!ids || !ids->IsArray()) Refuse(400, "The request has no ids");
  if (ids->AsArray().size() > 1000) Refuse(400, "The request names too many letters");
  // Letters that are gone already (taken by an earlier batch, expired) are passed over: the client
  // has removed them from its mailbox either way.
  for (const Json& id : ids->AsArray()) {
    const std::string* text = id.IfString();
    if (!text) Refuse(400, "A letter id is not text");
    if (auto letter = world::FindLetter(context, call.accountUid, *text)) Take(context, call, *letter);
  }
  return Json::MakeObject();
}

Json DeleteThread(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string& thread = request.matches.at(0);
  auto letters = world::ThreadLetters(context, call.accountUid, thread);
  if (letters.empty()) NotFound("No such thread");
  for (const auto& letter : letters) Take(context, call, letter);
  return Json::MakeObject();
}

std::string ReadMessage(const Json& body) {
  const Json* value = body.Find("body");
  const std::string* text = value ? value->IfString() : nullptr;
  if (!text) Refuse(400, "The request has no body");
  RequirePlayerText(*text, player_text::kLetter);
  return *text;
}

// The attachments of the flat [id, count, id, count, ...] form, each an item that may be given away
// and counted once by id.
std::vector<std::pair<std::int32_t, std::int64_t>> ReadAttachments(RouteContext& context, const Json& body) {
  std::vector<std::pair<std::int32_t, std::int64_t>> items;
  const Json* value = body.Find("attachments");
  if (!value || value->IsNull()) return items;
  if (!value->IsArray() || value->AsArray().size() % 2 != 0) Refuse(400, "The attachments are not pairs");
  const auto& flat = value->AsArray();
  const config::ILootConfig& loot = GameData::Of(context).Loot();
  for (std::size_t i = 0; i < flat.size(); i += 2) {
    const std::int64_t* id = flat[i].IfInt();
    const std::int64_t* count = flat[i + 1].IfInt();
    if (!id || !count || *id < 0 || *id > INT32_MAX) Refuse(400, "An attachment is not an id and a count");
    if (*count == 0) continue;
    if (*count < 0 || *count > kMaxAttachment) Refuse(400, "An attachment's count is out of range");
    auto entry = loot[static_cast<std::int32_t>(*id)];
    if (!entry) Refuse(400, "No loot has the id " + std::to_string(*id));
    if (!entry->CanSend()) Conflict("The loot " + std::to_string(*id) + " may not be given away");
    auto same = std::ranges::find(items, static_cast<std::int32_t>(*id),
                                  &std::pair<std::int32_t, std::int64_t>::first);
    if (same != items.end()) {
      same->second = std::min(same->second + *count, kMaxAttachment);
    } else {
      items.emplace_back(static_cast<std::int32_t>(*id), *count);
    }
  }
  return items;
}

world::LetterParty Party(RouteContext& context, const std::string& id) {
  world::LetterParty party{id, {}, {}, 0};
  if (world::IsWorldVersion(id)) {
    if (auto bot = world::BotPopulation::Of(context).Find(id)) {
      party.name = bot->name;
      party.avatar = bot->avatar;
    }
    party.role = 1;
    return party;
  }
  auto player = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  player.Bind(1, id);
  if (player.Step()) party.name = player.Text(0);
  party.avatar = LoadAvatar(context, id);
  return party;
}

bool IsPlayer(RouteContext& context, const std::string& id) {
  auto player = context.db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
  player.Bind(1, id);
  return player.Step();
}

// The thread that an answer joins: the answered letter's, when the writer received or sent it;
// otherwise the answer starts a thread of its own.
std::string ThreadOf(RouteContext& context, const GameCall& call, const std::string& answered) {
  if (!answered.empty()) {
    if (auto letter = world::FindLetter(context, call.accountUid, answered);
        letter && !letter->threadId.empty())
      return letter->threadId;
    auto sent = context.db.Prepare("SELECT thread_id FROM mail_sent WHERE id = ? AND sender = ?");
    sent.Bind(1, answered).Bind(2, call.accountUid);
    if (sent.Step() && !sent.Text(0).empty()) return sent.Text(0);
  }
  return backend::NewGuid();
}

// Whether the player received the letter (in any state: an answer may come after the letter was
// taken) or sent it.
bool ReceivedOrSent(RouteContext& context, const std::string& player, const std::string& id) {
  static const StatementText kReceived("SELECT 1 FROM world_letters WHERE id = ? AND recipient = ?");
  auto received = context.db.Prepare(kReceived);
  received.Bind(1, id).Bind(2, player);
  if (received.Step()) return true;
  static const StatementText kSent("SELECT 1 FROM mail_sent WHERE id = ? AND sender = ?");
  auto sent = context.db.Prepare(kSent);
  sent.Bind(1, id).Bind(2, player);
  return sent.Step();
}

// The letter a new one answers: none, or the id of a letter the writer received or sent. The id
// reaches the recipient as it stands, so it is never text of the writer's own choosing.
std::string AnsweredId(RouteContext& context, const GameCall& call, const Json& body) {
  const Json* value = body.Find("in_reply_to");
  if (!value || value->IsNull()) return {};
  const std::string* text = value->IfString();
  if (!text) Refuse(400, "in_reply_to is not a letter id");
  if (text->empty()) return {};
  const bool idForm = text->size() <= kMaxLetterId && std::ranges::all_of(*text, [](char c) {
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
                      });
  if (!idForm) Refuse(400, "in_reply_to is not a letter id");
  if (!ReceivedOrSent(context, call.accountUid, *text)) NotFound("No such letter to answer");
  return *text;
}

// Loot goes with a letter only from a player whose influence has reached the game's threshold.
void RequireAttachInfluence(RouteContext& context, const GameCall& call,
                            const std::vector<std::pair<std::int32_t, std::int64_t>>& items) {
  if (items.empty()) return;
  const std::int64_t needed = GameData::Of(context).Global().InfluenceForAttach();
  if (clans::LoadMemberInfluence(context, call.accountUid).points < needed)
    Conflict("Attaching loot needs " + std::to_string(needed) + " influence");
}

void Spend(RouteContext& context, const GameCall& call,
           const std::vector<std::pair<std::int32_t, std::int64_t>>& items, std::int64_t recipients) {
  for (const auto& [loot, amount] : items) SpendItem(context, call.accountUid, loot, amount * recipients);
}

std::optional<std::string> ItemsText(const std::vector<std::pair<std::int32_t, std::int64_t>>& items) {
  if (items.empty()) return std::nullopt;
  Json json = Json::MakeObject();
  for (const auto& [loot, amount] : items) json.Set(std::to_string(loot), amount);
  return generic::WriteJson(json);
}

void KeepSent(RouteContext& context, const std::string& id, const GameCall& call, std::string_view kind,
              const Json& body, const std::vector<std::pair<std::int32_t, std::int64_t>>& items,
              const std::string& thread) {
  auto last = context.db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM mail_sent");
  last.Step();
  context.db
      .Prepare(
          "INSERT INTO mail_sent (id, sender, kind, body, items, thread_id, created_at, seq)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, id)
      .Bind(2, call.accountUid)
      .Bind(3, std::string(kind))
      .Bind(4, generic::WriteJson(body))
      .Bind(5, ItemsText(items))
      .Bind(6, thread)
      .Bind(7, backend::NowTicks(context))
      .Bind(8, last.Int(0) + 1)
      .Run();
}

// The letters one player may write in a day, over all recipients, and to one recipient: his share of
// that player's day. A friend writes a few; a flood stops at these, and never costs the recipient a
// letter of anyone else's (`world::HasRoomForLetter`).
const ClientRate kLettersADay{"letters_sent", 200, generic::TimeSpan::FromHours(24)};
const ClientRate kLettersToOneADay{"letters_to_one", 20, generic::TimeSpan::FromHours(24)};

// Counts a letter of the caller to each recipient against his rates; refused with 429 past them.
void TakeLetterRates(RouteContext& context, const GameCall& call,
                     const std::vector<std::string>& recipients) {
  TakeClientRate(context, kLettersADay, call.accountUid);
  for (const std::string& recipient : recipients)
    TakeClientRate(context, kLettersToOneADay, call.accountUid + ">" + recipient);
}

// What the letters of one client address may keep, in bytes of their texts as stored, whatever its
// accounts. The longest letter, 1,500 characters escaped as the store keeps them, is some 18 KB a
// copy, kept once for each recipient and once among the sent: a friend's whole day of the longest
// letters is some 8 MB. An address keeps two such days in ten minutes and eight in a day; a flood
// of fresh accounts grew the store by 22 MB a second before.
const ClientRate kLetterBytes{"letter_bytes", 16 << 20, generic::TimeSpan::FromMinutes(10)};
const ClientRate kLetterBytesADay{"letter_bytes_day", 64 << 20, generic::TimeSpan::FromHours(24)};

// Counts the bytes a letter's `copies` to recipients and its sent copy keep against the caller's
// address, divided among its players once spent (`TakeAddressShare`): a stranger's fresh accounts
// spent it and refused an honest player's next letter before. Refused with 429 past the caller's part.
void TakeLetterBytes(const ServerRequest& request, RouteContext& context, const GameCall& call,
                     const Json& body, std::size_t copies) {
  const auto bytes = static_cast<std::int64_t>(generic::WriteJson(body).size() * (copies + 1));
  TakeAddressShare(context, kLetterBytes, request.address, call.loginUid, bytes);
  TakeAddressShare(context, kLetterBytesADay, request.address, call.loginUid, bytes);
}

Json SendPrivate(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* to = body.Find("recipient_id");
  if (!to || !to->IfString()) Refuse(400, "The request has no recipient_id");
  const std::string recipient = Lowered(*to->IfString());
  const std::string text = ReadMessage(body);
  auto items = ReadAttachments(context, body);
  if (recipient == call.accountUid) Conflict("A letter goes to another player");
  // Bots read no mail, so a letter to one would be lost with its attachments.
  if (world::IsWorldVersion(recipient)) Conflict("This player receives no letters");
  if (!IsPlayer(context, recipient)) NotFound("No such player");
  // Nor does a deleted player, from his day.
  if (IsDeletedPlayer(context, recipient)) Conflict("This player receives no letters");
  // A player's blacklist keeps the blocked player's letters from him as it keeps his chat lines.
  if (chat::IsBlocked(context, recipient, call.accountUid)) Forbidden("blacklisted");
  if (!world::HasRoomForLetter(context, recipient, call.accountUid)) Conflict("The player's mailbox is full");
  RequireAttachInfluence(context, call, items);
  TakeLetterRates(context, call, {recipient});

  const std::string answered = AnsweredId(context, call, body);
  const std::string thread = ThreadOf(context, call, answered);
  world::Letter letter;
  letter.type = "private_mail";
  letter.body.Set("text", text);
  if (!answered.empty()) letter.body.Set("in_reply_to", answered);
  letter.items = items;
  letter.sender = Party(context, call.accountUid);
  letter.threadId = thread;
  TakeLetterBytes(request, context, call, letter.body, 1);
  Spend(context, call, items, 1);
  const std::string id = world::PostLetter(context, recipient, letter);
  KeepSent(context, id, call, "private", letter.body, items, thread);
  Json reply = Json::MakeObject();
  reply.Set("message", *world::LetterJson(context, id));
  return reply;
}

Json SendToClan(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string clanId = request.matches.at(0);
  Json body = ObjectBody(request);
  auto membership = world::MembershipOf(context, call.accountUid);
  if (!membership || Lowered(membership->clanId) != Lowered(clanId)) Forbidden("You are not of this clan");
  if (!model::user_permissions::CanSendClanLetter(membership->rank))
    Forbidden("Your rank may not write to the clan");
  const std::string text = ReadMessage(body);
  auto items = ReadAttachments(context, body);

  const Json* listed = body.Find("recipients");
  if (!listed || !listed->IsArray() || listed->AsArray().empty())
    Refuse(400, "The request has no recipients");
  std::map<std::string, model::ClanRank> members;
  for (const auto& member : world::ClanMembersOf(context, membership->clanId))
    members[Lowered(member.id)] = member.rank;
  std::vector<std::string> recipients;
  std::set<std::string> seen;
  for (const Json& id : listed->AsArray()) {
    const std::string* text = id.IfString();
    if (!text) Refuse(400, "A recipient is not an id");
    const std::string lowered = Lowered(*text);
    if (lowered == call.accountUid || !members.contains(lowered)) Conflict("A recipient is not of the clan");
    if (seen.insert(lowered).second) recipients.push_back(lowered);
  }
  for (const auto& id : recipients)
    if (!world::IsWorldVersion(id) && !world::HasRoomForLetter(context, id, call.accountUid))
      Conflict("A recipient's mailbox is full");

  Json named = Json::MakeArray();
  for (const auto& id : recipients) {
    world::LetterParty party = Party(context, id);
    Json entry = Json::MakeObject();
    entry.Set("id", id);
    entry.Set("name", party.name);
    entry.Set("role", party.role);
    named.Push(std::move(entry));
  }
  RequireAttachInfluence(context, call, items);
  TakeLetterRates(context, call, recipients);
  const std::string answered = AnsweredId(context, call, body);
  const std::string thread = ThreadOf(context, call, answered);
  world::Letter letter;
  letter.type = "clan_mail";
  letter.body.Set("text", text);
  letter.body.Set("recepients", named);
  if (!answered.empty()) letter.body.Set("in_reply_to", answered);
  letter.items = items;
  letter.sender = Party(context, call.accountUid);
  letter.threadId = thread;

  // Bots of an NPC clan read no mail: only the players among the recipients get a letter, and only
  // their attachments are spent.
  std::vector<std::pair<std::string, world::Letter>> letters;
  for (const auto& id : recipients)
    if (!world::IsWorldVersion(id)) letters.emplace_back(id, letter);
  TakeLetterBytes(request, context, call, letter.body, letters.size());
  Spend(context, call, items, static_cast<std::int64_t>(letters.size()));
  world::PostLetters(context, letters);
  KeepSent(context, backend::NewGuid(), call, "clan", letter.body, items, thread);
  return Json::MakeObject();
}

}  // namespace

void InstallMailRoutes(GameRoutes& routes) {
  AddMailSchemas(routes.Table());
  routes.Table().AddMigration(SeenFromFetchTimes);
  InstallWorldLetters(routes);
  std::shared_ptr<const world::LetterSources> sources = routes.Table().Shared<world::LetterSources>();
  routes.AddReplyKeys([sources](Json& reply, RouteContext& context, const GameCall& call) {
    AddMailCounts(*sources, reply, context, call);
  });
  const std::string letter = "/api/profile/messages/([0-9A-Za-z-]+)";
  routes
      .Add("GET", "/api/profile/messages/?", Access::Session,
           [sources](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return Messages(*sources, request, context, call);
           })
      .Add("POST", "/api/profile/messages/?", Access::Session, SendPrivate)
      .Add("DELETE", "/api/profile/messages/destroy_many/?", Access::Session, DestroyMany)
      .Add("PUT", letter + "/read/?", Access::Session, Read)
      .Add("PUT", letter + "/(mark|unmark)/?", Access::Session, Mark)
      .Add("DELETE", "/api/profile/message_threads/([0-9A-Za-z-]+)/?", Access::Session, DeleteThread)
      .Add("POST", "/api/clans/([0-9A-Za-z-]+)/clan_messages/?", Access::Session, SendToClan);
  // A full box answers some 21 MB, and its making holds several times that.
  routes.Table().MakesCostlyReplies("GET", "/api/profile/messages/?");
  InstallOperatorLetterRoutes(routes.Table());
}

}  // namespace orvik::local_server::game::mail
