#include "local_server/world/letter_store.h"

#include <stdexcept>
#include <vector>

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/news_kinds.h"
#include "local_server/world/world_ids.h"

namespace orvik::local_server::world {

using generic::Json;

namespace {

Json PartyJson(const LetterParty& party) {
  Json json = Json::MakeObject();
  json.Set("id", party.id);
  json.Set("name", party.name);
  json.Set("avatar_url", party.avatar);
  json.Set("role", party.role);
  return json;
}

Json Recipient(RouteContext& context, const std::string& id) {
  LetterParty party{id, {}, {}, 0};
  auto player = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  player.Bind(1, id);
  if (player.Step()) party.name = player.Text(0);
  party.avatar = game::LoadAvatar(context, id);
  Json json = PartyJson(party);
  game::ShowIfDeleted(json, context);
  return json;
}

std::string TimeText(std::int64_t ticks) { return backend::TimeText(generic::DateTime(ticks)); }

}  // namespace

void AddLetterSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_letters (id TEXT PRIMARY KEY, recipient TEXT NOT NULL,"
      " type TEXT NOT NULL, state INTEGER NOT NULL, body TEXT NOT NULL, items TEXT, thread_id TEXT NOT NULL,"
      " sender TEXT, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, expires_at INTEGER,"
      " seq INTEGER NOT NULL)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS world_letters_recipient ON world_letters (recipient, seq)");
  // The next number is read with every post.
  routes.AddSchema("CREATE INDEX IF NOT EXISTS world_letters_seq ON world_letters (seq)");
}

bool IsLetterType(std::string_view type) { return IsWrittenKind(NewsTable::Letter, type); }

namespace {

void Check(const Letter& letter) {
  if (!IsLetterType(letter.type)) throw std::invalid_argument("No letter is of the type " + letter.type);
  if (!letter.body.IsObject()) throw std::invalid_argument("A letter's body is an object");
  for (const auto& [loot, amount] : letter.items) {
    if (amount <= 0)
      throw std::invalid_argument("A letter attaches loot " + std::to_string(loot) + " of no amount");
  }
}

std::optional<std::string> ItemsText(const Letter& letter) {
  if (letter.items.empty()) return std::nullopt;
  Json items = Json::MakeObject();
  for (const auto& [loot, amount] : letter.items) {
    std::string key = std::to_string(loot);
    const Json* had = items.Find(key);
    items.Set(key, amount + (had && had->IfInt() ? *had->IfInt() : 0));
  }
  return generic::WriteJson(items);
}

// The letters of a recipient that count against `kMaxStoredLetters`: all but his favourites.
std::int64_t StoredCount(RouteContext& context, const std::string& recipient) {
  static const StatementText kCount("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND state <> 3");
  auto rows = context.db.Prepare(kCount);
  rows.Bind(1, recipient);
  rows.Step();
  return rows.Int(0);
}

// The recipient's letters that may go to make room for a letter from `?4` (a player's account, empty
// for the game), the first to go first: deleted or expired ones (what they carried was taken or is
// lost), then read ones, then for a player's letter his own unread ones, and for the game's letter
// the unread ones of whoever holds the most of them, the game itself counted as one who holds its
// own letters, then any unread one, the oldest first of each. A player's letter never makes another's
// unread letter go: a stranger's many accounts each holding a part of the box would push a friend's
// letters out one by one else; nor does the game's news, which a stranger's accounts make as they
// join and leave a player's clan, make a friend's letter go while more of it is the game's. Favourites
// and letters still carrying attachments are kept. `?1` the recipient, `?2` the letter just posted,
// `?3` now, `?5` how many. Each row says whether the letter is still one its reader has (read or
// unread), not one gone, and whether it is unread.
constexpr std::string_view kDroppable =
    "WITH top AS (SELECT COALESCE(json_extract(sender, '$.id'), '') AS who FROM world_letters"
    "  WHERE ?4 = '' AND recipient = ?1 AND id <> ?2 AND state = 1 AND items IS NULL"
    "  AND (expires_at IS NULL OR expires_at > ?3) GROUP BY who HAVING COUNT(*) > 1"
    "  ORDER BY COUNT(*) DESC, who LIMIT 1)"
    " SELECT id, state IN (1, 2) AND (expires_at IS NULL OR expires_at > ?3), state = 1 FROM world_letters"
    " WHERE recipient = ?1 AND id <> ?2 AND state <> 3"
    " AND (state = 4 OR items IS NULL OR (expires_at IS NOT NULL AND expires_at <= ?3))"
    " AND (state IN (2, 4) OR (expires_at IS NOT NULL AND expires_at <= ?3)"
    "  OR ?4 = '' OR json_extract(sender, '$.id') = ?4)"
    " ORDER BY CASE WHEN state = 4 OR (expires_at IS NOT NULL AND expires_at <= ?3) THEN 0"
    " WHEN state = 2 THEN 1 WHEN COALESCE(json_extract(sender, '$.id'), '') IS (SELECT who FROM top) THEN 2"
    " ELSE 3 END,"
    " seq LIMIT ?5";

// The account a letter is from; empty for the game's.
std::string SenderOf(const Letter& letter) { return letter.sender ? letter.sender->id : std::string(); }

// Whether the box grows for a letter of the player `sender` rather than make way out of his own
// letters: another holds more of its unread letters than he does (the letter `posted` left out), the
// game counted as one who holds its own, and it is under its hard bound.
bool GrowsFor(RouteContext& context, const std::string& recipient, const std::string& sender,
              const std::string& posted, std::int64_t stored, std::int64_t now) {
  if (sender.empty() || stored >= static_cast<std::int64_t>(kMostStoredLetters)) return false;
  static const StatementText kHeld(
      "SELECT COALESCE(SUM(CASE WHEN who = ?2 THEN n END), 0),"
      " COALESCE(MAX(CASE WHEN who <> ?2 THEN n END), 0)"
      " FROM (SELECT COALESCE(json_extract(sender, '$.id'), '') AS who, COUNT(*) AS n FROM world_letters"
      "  WHERE recipient = ?1 AND id <> ?4 AND state = 1"
      "  AND (expires_at IS NULL OR expires_at > ?3) GROUP BY who)");
  auto held = context.db.Prepare(kHeld);
  held.Bind(1, recipient).Bind(2, sender).Bind(3, now).Bind(4, posted);
  held.Step();
  return held.Int(1) > held.Int(0);
}

// Drops the recipient's letters that may go, the one just posted kept, until he holds no more than
// `kMaxStoredLetters`, or none that may go is left; of the letters he still has (read or unread) one
// at most, so that a box grown past the bound by letters of senders who hold little of it
// (`HasRoomForLetter`) keeps them and stays as large as it is.
void MakeRoom(RouteContext& context, const std::string& recipient, const std::string& posted,
              const std::string& sender, std::int64_t now) {
  const std::int64_t over = StoredCount(context, recipient) - static_cast<std::int64_t>(kMaxStoredLetters);
  if (over <= 0) return;
  std::vector<std::string> dropped;
  bool keptDropped = false;
  // A sender who holds less of the box than another keeps his own letters, the box growing instead.
  const std::int64_t before = over - 1 + static_cast<std::int64_t>(kMaxStoredLetters);
  const bool grows = GrowsFor(context, recipient, sender, posted, before, now);
  auto rows = context.db.Prepare(std::string(kDroppable));
  rows.Bind(1, recipient).Bind(2, posted).Bind(3, now).Bind(4, sender).Bind(5, over);
  while (rows.Step()) {
    const bool kept = rows.Int(1) != 0;
    if (kept && (keptDropped || (grows && rows.Int(2) != 0))) continue;
    keptDropped = keptDropped || kept;
    dropped.push_back(rows.Text(0));
  }
  auto drop = context.db.Prepare("DELETE FROM world_letters WHERE id = ?");
  for (const std::string& id : dropped) drop.Reset().Bind(1, id).Run();
}

}  // namespace

bool HasRoomForLetter(RouteContext& context, const std::string& recipient, const std::string& sender) {
  const std::int64_t stored = StoredCount(context, recipient);
  if (stored < static_cast<std::int64_t>(kMaxStoredLetters)) return true;
  const std::int64_t now = backend::NowTicks(context);
  if (GrowsFor(context, recipient, sender, std::string(), stored, now)) return true;
  auto rows = context.db.Prepare(std::string(kDroppable));
  rows.Bind(1, recipient).Bind(2, std::string()).Bind(3, now).Bind(4, sender).Bind(5, std::int64_t{1});
  return rows.Step();
}

std::vector<std::string> PostLetters(RouteContext& context,
                                     const std::vector<std::pair<std::string, Letter>>& letters) {
  for (const auto& [recipient, letter] : letters) Check(letter);
  std::vector<std::string> ids;
  ids.reserve(letters.size());
  const std::int64_t now = backend::NowTicks(context);
  // Letters of one instant keep the order they were posted in.
  auto last = context.db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM world_letters");
  last.Step();
  std::int64_t seq = last.Int(0);
  auto insert = context.db.Prepare(
      "INSERT INTO world_letters (id, recipient, type, state, body, items, thread_id, sender, created_at,"
      " updated_at, expires_at, seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const auto& [recipient, letter] : letters) {
    if (IsWorldVersion(recipient)) {
      ids.emplace_back();
      continue;
    }
    std::string id = backend::NewGuid();
    insert.Reset()
        .Bind(1, id)
        .Bind(2, recipient)
        .Bind(3, letter.type)
        .Bind(4, static_cast<std::int64_t>(LetterState::Unread))
        .Bind(5, generic::WriteJson(letter.body))
        .Bind(6, ItemsText(letter))
        .Bind(7, letter.threadId)
        .Bind(8, letter.sender ? std::optional<std::string>(generic::WriteJson(PartyJson(*letter.sender)))
                               : std::optional<std::string>())
        .Bind(9, now)
        .Bind(10, now)
        .Bind(12, ++seq);
    if (letter.expiresAt) {
      insert.Bind(11, letter.expiresAt->Ticks());
    } else {
      insert.BindNull(11);
    }
    insert.Run();
    MakeRoom(context, recipient, id, SenderOf(letter), now);
    ids.push_back(std::move(id));
  }
  return ids;
}

std::string PostLetter(RouteContext& context, const std::string& recipient, const Letter& letter) {
  return PostLetters(context, {{recipient, letter}}).front();
}

namespace {

// A letter with an expiry is gone once the expiry has passed, unless its reader keeps it as a
// favourite (state 3 in the queries below): a favourite outlives its expiry, and drops off only once
// it is unmarked.
static_assert(static_cast<int>(LetterState::Favorite) == 3);

constexpr std::string_view kColumns =
    "SELECT id, state, type, body, items, thread_id, sender, created_at, updated_at, expires_at, recipient"
    " FROM world_letters";

Json RowJson(RouteContext& context, Statement& rows, const Json& user) {
  Json letter = Json::MakeObject();
  letter.Set("id", rows.Text(0));
  letter.Set("state", rows.Int(1));
  letter.Set("type", rows.Text(2));
  // The mail reads the body as JSON written into a text.
  letter.Set("body", rows.Text(3));
  auto items = rows.OptText(4);
  letter.Set("items", items ? generic::ParseJson(*items) : Json());
  letter.Set("thread_id", rows.Text(5));
  if (auto kept = rows.OptText(6)) {
    // The sender as he was when he wrote, unless his login has been deleted since.
    Json sender = generic::ParseJson(*kept);
    game::ShowIfDeleted(sender, context);
    letter.Set("sender", std::move(sender));
  }
  letter.Set("created_at", TimeText(rows.Int(7)));
  letter.Set("updated_at", TimeText(rows.Int(8)));
  if (!rows.IsNull(9)) letter.Set("expires_at", TimeText(rows.Int(9)));
  letter.Set("user", user);
  return letter;
}

StoredLetter RowLetter(Statement& rows) {
  StoredLetter letter;
  letter.id = rows.Text(0);
  letter.state = static_cast<LetterState>(rows.Int(1));
  letter.type = rows.Text(2);
  if (auto items = rows.OptText(4)) {
    Json parsed = generic::ParseJson(*items);
    if (parsed.IsObject()) {
      for (const auto& [key, value] : parsed.AsObject()) {
        const std::int64_t* amount = value.IfInt();
        if (!amount || *amount <= 0) continue;
        letter.items.emplace_back(static_cast<std::int32_t>(std::stol(key)), *amount);
      }
    }
  }
  letter.threadId = rows.Text(5);
  if (!rows.IsNull(9)) letter.expiresAt = generic::DateTime(rows.Int(9));
  return letter;
}

}  // namespace

Json LettersOf(RouteContext& context, const std::string& recipient,
               std::optional<generic::DateTime> changedSince) {
  Json letters = Json::MakeArray();
  Json user = Recipient(context, recipient);
  auto rows = context.db.Prepare(
      std::string(kColumns) +
      " WHERE recipient = ? AND state <> ? AND (state = 3 OR expires_at IS NULL OR expires_at > ?)"
      " AND updated_at >= ? ORDER BY seq DESC");
  rows.Bind(1, recipient)
      .Bind(2, static_cast<std::int64_t>(LetterState::Deleted))
      .Bind(3, backend::NowTicks(context))
      .Bind(4, changedSince ? changedSince->Ticks() : std::int64_t{0});
  // Past the bound only favourites are listed, of which a player keeps a few.
  std::size_t listed = 0;
  while (rows.Step()) {
    if (listed >= kMaxListedLetters && rows.Int(1) != static_cast<std::int64_t>(LetterState::Favorite))
      continue;
    letters.Push(RowJson(context, rows, user));
    ++listed;
  }
  return letters;
}

std::optional<StoredLetter> FindLetter(RouteContext& context, const std::string& recipient,
                                       const std::string& letterId) {
  auto rows = context.db.Prepare(std::string(kColumns) +
                                 " WHERE id = ? AND recipient = ? AND state <> ?"
                                 " AND (state = 3 OR expires_at IS NULL OR expires_at > ?)");
  rows.Bind(1, letterId)
      .Bind(2, recipient)
      .Bind(3, static_cast<std::int64_t>(LetterState::Deleted))
      .Bind(4, backend::NowTicks(context));
  if (!rows.Step()) return std::nullopt;
  return RowLetter(rows);
}

std::vector<StoredLetter> ThreadLetters(RouteContext& context, const std::string& recipient,
                                        const std::string& threadId) {
  std::vector<StoredLetter> letters;
  auto rows = context.db.Prepare(std::string(kColumns) +
                                 " WHERE thread_id = ? AND recipient = ? AND state <> ?"
                                 " AND (state = 3 OR expires_at IS NULL OR expires_at > ?) ORDER BY seq");
  rows.Bind(1, threadId)
      .Bind(2, recipient)
      .Bind(3, static_cast<std::int64_t>(LetterState::Deleted))
      .Bind(4, backend::NowTicks(context));
  while (rows.Step()) letters.push_back(RowLetter(rows));
  return letters;
}

std::vector<std::pair<std::string, LetterParty>> LettersFromSenders(RouteContext& context,
                                                                    const std::string& recipient,
                                                                    std::string_view type) {
  std::vector<std::pair<std::string, LetterParty>> letters;
  auto rows = context.db.Prepare(
      "SELECT id, sender FROM world_letters WHERE recipient = ? AND type = ? AND sender IS NOT NULL"
      " AND (expires_at IS NULL OR expires_at > ?) ORDER BY seq");
  rows.Bind(1, recipient).Bind(2, std::string(type)).Bind(3, backend::NowTicks(context));
  while (rows.Step()) {
    const Json sender = generic::ParseJson(rows.Text(1));
    LetterParty party;
    if (const auto* id = sender["id"].IfString()) party.id = *id;
    if (const auto* name = sender["name"].IfString()) party.name = *name;
    if (const auto* avatar = sender["avatar_url"].IfString()) party.avatar = *avatar;
    if (const auto* role = sender["role"].IfInt()) party.role = static_cast<std::int32_t>(*role);
    letters.emplace_back(rows.Text(0), std::move(party));
  }
  return letters;
}

std::optional<Json> LetterJson(RouteContext& context, const std::string& letterId) {
  auto rows = context.db.Prepare(std::string(kColumns) + " WHERE id = ?");
  rows.Bind(1, letterId);
  if (!rows.Step()) return std::nullopt;
  const std::string recipient = rows.Text(10);
  // The recipient's record is read with a statement of its own, once this one has its row.
  Json letter = RowJson(context, rows, Json());
  letter.Set("user", Recipient(context, recipient));
  return letter;
}

std::int64_t CountLetters(RouteContext& context, const std::string& recipient, LetterState state) {
  static const StatementText kCount(
      "SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND state = ?"
      " AND (state = 3 OR expires_at IS NULL OR expires_at > ?)");
  auto rows = context.db.Prepare(kCount);
  rows.Bind(1, recipient).Bind(2, static_cast<std::int64_t>(state)).Bind(3, backend::NowTicks(context));
  rows.Step();
  return rows.Int(0);
}

bool SetLetterState(RouteContext& context, const std::string& recipient, const std::string& letterId,
                    LetterState state) {
  context.db.Prepare("UPDATE world_letters SET state = ?, updated_at = ? WHERE id = ? AND recipient = ?")
      .Bind(1, static_cast<std::int64_t>(state))
      .Bind(2, backend::NowTicks(context))
      .Bind(3, letterId)
      .Bind(4, recipient)
      .Run();
  return context.db.Changes() > 0;
}

}  // namespace orvik::local_server::world
