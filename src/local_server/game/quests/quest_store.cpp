/*
 * Stores each account's daily cycle and quest records and moves them on as play is reported.
 * EnsureCycle is the gate: it makes the newbie list and the first cycle, or renews one that has
 * ended, before quests are advanced, listed or rewarded. Progress is worked out on records loaded
 * into memory and saved one by one, after which RefreshDerived updates the counts that depend on
 * other quests. Renewal mails what is owed before it deletes the old tasks, so that order must
 * hold. ReportClientProgress and CyclePoints do not renew anything, so their callers see to the
 * cycle first.
 */
#include "local_server/game/quests/quest_store.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/pack_formats.h"
#include "config/quests/quests_config.h"
#include "generic/time/clock.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/progress/play_clock.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/calendar.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/world_random.h"
#include "model/quests/quest_data.h"

namespace orvik::local_server::game::quests {

using config::QuestGroup;
using config::QuestType;
using generic::DateTime;
using generic::Json;
using model::QuestState;

namespace {

// The daily record has no row in quest_records; QuestsJson builds it from the cycle. The newbie
// record is a real row under a fixed text id. Config ids above these two are ordinary quests.
constexpr std::int32_t kDailyRecord = 1;
constexpr std::int32_t kNewbieRecord = 2;
constexpr const char* kNewbieRecordId = "newbie";

// number starts at 1 and grows by one with each renewal. rewarded is the score of the last point
// step taken, not a number of steps: after the step at 40 is paid it holds 40.
struct Cycle {
  std::int64_t number = 0;
  DateTime createdAt;
  DateTime expiresAt;
  std::int64_t rewarded = 0;
};

// Empty only for an account that has never had a cycle. An expired cycle is returned like any
// other, and the callers compare expiresAt with the clock themselves.
std::optional<Cycle> LoadCycle(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare(
      "SELECT cycle, created_at, expires_at, rewarded FROM quest_cycles WHERE account_uid = ?");
  row.Bind(1, account);
  if (!row.Step()) return std::nullopt;
  return Cycle{row.Int(0), DateTime(row.Int(1)), DateTime(row.Int(2)), row.Int(3)};
}

const config::IQuestsConfig& Config(const RouteContext& context) { return GameData::Of(context).Quests(); }

// The account's part of a draw's key: its id folded byte by byte.
std::uint64_t AccountKey(const std::string& account) {
  std::uint64_t key = 0;
  // Each byte is mixed into the key so far, so the order of the bytes counts. Reading them as
  // unsigned keeps bytes above 127 from being sign-extended on some platforms, which would give
  // another key and so other tasks.
  for (unsigned char c : account) key = world::Mix(key ^ c);
  return key;
}

// Quest 104 in cycle 3 becomes "d3-104". With the cycle in the id, the same quest drawn again in a
// later cycle is a different record.
std::string TaskId(std::int64_t cycle, std::int32_t configId) {
  return "d" + std::to_string(cycle) + "-" + std::to_string(configId);
}

void InsertRecord(RouteContext& context, const std::string& account, const std::string& id,
                  std::int32_t configId, std::int64_t cycle) {
  // A record that already exists is ignored, so inserting it again does not reset its progress or
  // state. The cycle is 0 for newbie records, which is how RenewCycle tells them from daily tasks.
  context.db
      .Prepare(
          "INSERT OR IGNORE INTO quest_records (account_uid, quest_id, config_id, cycle, progress, state,"
          " created_at) VALUES (?, ?, ?, ?, 0, ?, ?)")
      .Bind(1, account)
      .Bind(2, id)
      .Bind(3, static_cast<std::int64_t>(configId))
      .Bind(4, cycle)
      .Bind(5, static_cast<std::int64_t>(QuestState::Active))
      .Bind(6, context.clock.UtcNow().Ticks())
      .Run();
}

// Five enabled daily rows of distinct kinds, drawn from the world's seed, the account and the cycle, so that
// a cycle's tasks are the same whichever request draws them.
std::vector<std::int32_t> DrawTasks(const RouteContext& context, const std::string& account,
                                    std::int64_t cycle) {
  std::vector<std::int32_t> rows;
  // The draw below picks by position, so repeating a cycle's draw gives the same tasks only while
  // this list has the same rows in the same order.
  for (const auto& entry : Config(context).GetAll()) {
    if (entry->Id > kNewbieRecord && entry->IsEnabled && config::QuestRules::IsDaily(entry->Group))
      rows.push_back(entry->Id);
  }
  world::WorldRandom random(
      world::KeyOf(context.settings.worldSeed, {AccountKey(account), static_cast<std::uint64_t>(cycle)}));
  // No two tasks of one kind in a cycle: a second "slay monsters" would only repeat the first.
  std::vector<std::int32_t> chosen;
  std::vector<QuestType> kinds;
  // Each turn removes one row, so the loop ends even when the config has fewer kinds than
  // kTasksPerCycle; the cycle then simply has fewer tasks.
  while (!rows.empty() && static_cast<int>(chosen.size()) < kTasksPerCycle) {
    auto at = static_cast<std::size_t>(random.Range(0, static_cast<std::int64_t>(rows.size()) - 1));
    QuestType kind = Config(context).Map(rows[at]);
    // A row whose kind is already taken is dropped without using a place: if two tap quests and a
    // crit quest are left, drawing one tap quest and then the other still leaves room for the crit
    // quest.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
      chosen.push_back(rows[at]);
      kinds.push_back(kind);
    }
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

struct Record {
  std::string id;
  std::int32_t configId = 0;
  std::int64_t progress = 0;
  QuestState state = QuestState::Active;
  DateTime createdAt;
};

// The records of the current cycle's tasks and of the newbie list, in config id order.
std::vector<Record> LoadRecords(RouteContext& context, const std::string& account) {
  std::vector<Record> records;
  auto rows = context.db.Prepare(
      "SELECT quest_id, config_id, progress, state, created_at FROM quest_records WHERE account_uid = ?"
      " ORDER BY config_id, quest_id");
  rows.Bind(1, account);
  while (rows.Step()) {
    records.push_back(Record{rows.Text(0), static_cast<std::int32_t>(rows.Int(1)), rows.Int(2),
                             static_cast<QuestState>(rows.Int(3)), DateTime(rows.Int(4))});
  }
  return records;
}

// Only progress and state are written, the other columns being fixed when the record is inserted.
void SaveRecord(RouteContext& context, const std::string& account, const Record& record) {
  context.db
      .Prepare("UPDATE quest_records SET progress = ?, state = ? WHERE account_uid = ? AND quest_id = ?")
      .Bind(1, record.progress)
      .Bind(2, static_cast<std::int64_t>(record.state))
      .Bind(3, account)
      .Bind(4, record.id)
      .Run();
}

// A quest counts as finished from the moment it reaches its target, so taking its reward later
// does not change the counts in RefreshDerived.
bool IsDone(QuestState state) { return state == QuestState::Unlooted || state == QuestState::Finalized; }

// Moves a record to `value` (never back, never past its target), finishing it at the target.
bool MoveTo(Record& record, const config::QuestConfigEntry& row, std::int64_t value) {
  // A finished record never moves again, and a row without a positive target cannot be finished by
  // progress.
  if (record.state != QuestState::Active || row.Progress <= 0) return false;
  // With a target of 10 and progress of 4, a value of 7 gives 7, a value of 3 stays at 4 and
  // reports no change, and a value of 15 gives 10 and finishes the quest.
  std::int64_t next = std::clamp(value, record.progress, static_cast<std::int64_t>(row.Progress));
  if (next == record.progress) return false;
  record.progress = next;
  // A quest without loot skips the waiting state, since there is nothing for TakeReward to hand
  // over.
  if (next >= row.Progress) record.state = row.Loot ? QuestState::Unlooted : QuestState::Finalized;
  return true;
}

// The counts that follow other quests: finished daily tasks, and finished newbie quests towards the
// newbie list's final reward.
void RefreshDerived(RouteContext& context, const std::string& account, std::vector<Record>& records) {
  const auto& config = Config(context);
  // Both counts are taken anew from the records instead of being incremented, so running this
  // twice adds nothing twice.
  std::int64_t dailiesDone = 0;
  std::int64_t newbiesDone = 0;
  for (const Record& record : records) {
    auto row = config.Get(record.configId);
    if (!row || !IsDone(record.state)) continue;
    if (config::QuestRules::IsDaily(row->Group)) ++dailiesDone;
    if (row->Group == QuestGroup::Newbie) ++newbiesDone;
  }
  for (Record& record : records) {
    auto row = config.Get(record.configId);
    if (!row) continue;
    // The count was taken before this loop, so a quest of this type that is itself a daily and
    // finishes here is not included in it until the next call.
    if (row->Type == QuestType::CompleteDailies && MoveTo(record, *row, dailiesDone))
      SaveRecord(context, account, record);
    // MoveTo does not fit the newbie record, because its end state depends on the list's own
    // reward and not on the row's loot. With a target of 7, five finished quests set progress to
    // 5, and nine set it to 7 and finish it.
    if (record.configId == kNewbieRecord && record.state == QuestState::Active && newbiesDone > 0) {
      std::int64_t count = std::min<std::int64_t>(newbiesDone, row->Progress);
      // The second test finishes a record whose progress already equals the target while its state
      // is still active.
      if (count > record.progress || count >= row->Progress) {
        record.progress = std::max(record.progress, count);
        if (count >= row->Progress)
          record.state = config.NewbieReward() ? QuestState::Unlooted : QuestState::Finalized;
        SaveRecord(context, account, record);
      }
    }
  }
}

bool Qualifies(const config::QuestConfigEntry& row, std::int32_t arg) {
  // These kinds concern one particular thing, so an UpgradeHero row with IntParam1 of 12 moves
  // only when arg is 12. Other kinds ignore arg; a new kind that depends on its parameter must be
  // added here, or any event of that kind will move it.
  switch (row.Type) {
    case QuestType::UseClickerSkill:
    case QuestType::UpgradeHero:
    case QuestType::TakeHero:
    case QuestType::ActivateHero:
    case QuestType::CompleteCave:
      return row.IntParam1 == arg;
    default:
      return true;
  }
}

// Kinds that happen only on the device, which the server takes as the client reports them: taps, and
// the crits among them.
bool ClientCounted(QuestType type) { return type == QuestType::DoTaps || type == QuestType::DoCrits; }

// The most taps the player's play since `since` could land.
std::int64_t MostTapsSince(const RouteContext& context, DateTime since) {
  const double seconds = (PlayClock(context).UtcNow() - since).TotalSeconds();
  // Written as a negation so that a NaN is caught too, along with a start time that lies in the
  // future.
  if (!(seconds > 0)) return 0;
  // The cap is applied before the cast, because converting a double beyond the range of the
  // integer is undefined.
  return static_cast<std::int64_t>(std::min(seconds * fights::kTapsPerSecond, 1e15));
}

}  // namespace

void AddQuestSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS quest_cycles (account_uid TEXT PRIMARY KEY, cycle INTEGER NOT NULL,"
      " created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, rewarded INTEGER NOT NULL)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS quest_records (account_uid TEXT NOT NULL, quest_id TEXT NOT NULL,"
      " config_id INTEGER NOT NULL, cycle INTEGER NOT NULL, progress INTEGER NOT NULL,"
      " state INTEGER NOT NULL, created_at INTEGER NOT NULL, PRIMARY KEY (account_uid, quest_id))");
}

namespace {

// A daily-tasks letter carrying a reward from the server's tables, drawn now if it is a pack; none when
// the reward comes to nothing.
std::optional<world::Letter> RewardLetter(const RouteContext& context, const char* subtype,
                                          const config::LootFormat& reward, const std::string& icon) {
  world::Letter letter;
  letter.type = "quests";
  letter.body.Set("subtype", subtype);
  if (!icon.empty()) letter.body.Set("icon", icon);
  const std::vector<config::LootFormat> list{reward};
  // The letter stores the drawn items and not the pack, so its contents are settled when it is
  // made.
  for (const auto& [lootId, amount] : OpenPack(context, config::PackFormats::Fixed(list), 1))
    if (amount > 0) letter.items.emplace_back(lootId, amount);
  if (letter.items.empty()) return std::nullopt;
  return letter;
}

// What the ending cycle still owes its player goes to him by letter: the reward of every finished task
// not taken and of every point step its points reached and not taken. A day's turn loses nothing earned.
void MailWhatIsOwed(RouteContext& context, const std::string& account, const Cycle& cycle) {
  // Nothing is marked as taken here. What prevents a second payment is that RenewCycle, the
  // caller, then deletes the tasks and sets rewarded back to 0.
  const auto& config = Config(context);
  std::vector<std::pair<std::string, world::Letter>> letters;
  for (const Record& record : LoadRecords(context, account)) {
    auto row = config.Get(record.configId);
    // Newbie quests are passed over because their records outlive the cycle, so their rewards can
    // still be taken in the usual way.
    if (!row || !config::QuestRules::IsDaily(row->Group) || record.state != QuestState::Unlooted ||
        !row->Loot)
      continue;
    if (auto letter = RewardLetter(context, "quest_reward", *row->Loot, row->IconId))
      letters.emplace_back(account, std::move(*letter));
  }
  // The points are summed from the stored records, which at this moment are still those of the
  // ending cycle.
  const std::int32_t points = CyclePoints(context, account);
  for (const auto& step : config.Scores()) {
    // With 20 already rewarded and 65 points, steps at 20, 40, 60 and 80 produce letters for 40
    // and 60.
    if (step.Score <= cycle.rewarded || step.Score > points || !step.Loot) continue;
    if (auto letter = RewardLetter(context, "points_reward", *step.Loot, step.IconId))
      letters.emplace_back(account, std::move(*letter));
  }
  if (!letters.empty()) world::PostLetters(context, letters);
}

}  // namespace

// Runs both when a cycle has ended and when the player pays to skip one that is still running;
// either way the old cycle is settled first.
void RenewCycle(RouteContext& context, const std::string& account) {
  std::optional<Cycle> old = LoadCycle(context, account);
  if (old) MailWhatIsOwed(context, account, *old);
  std::int64_t number = old ? old->number + 1 : 1;
  DateTime now = context.clock.UtcNow();
  // The condition on cycle spares the newbie records, which are stored with cycle 0.
  context.db.Prepare("DELETE FROM quest_records WHERE account_uid = ? AND cycle > 0").Bind(1, account).Run();
  // The account keeps a single row, overwritten at each renewal. The expiry is the calendar's
  // daily reset and not a fixed span from now, so a cycle begun by a skip does not run a full day
  // from its start. rewarded returns to 0 because the new tasks start without progress.
  context.db
      .Prepare(
          "INSERT INTO quest_cycles (account_uid, cycle, created_at, expires_at, rewarded) VALUES (?, ?, ?, "
          "?, 0)"
          " ON CONFLICT (account_uid) DO UPDATE SET cycle = excluded.cycle, created_at = excluded.created_at,"
          " expires_at = excluded.expires_at, rewarded = 0")
      .Bind(1, account)
      .Bind(2, number)
      .Bind(3, now.Ticks())
      .Bind(4, world::Calendar::DailyReset(context).Ticks())
      .Run();
  for (std::int32_t configId : DrawTasks(context, account, number))
    InsertRecord(context, account, TaskId(number, configId), configId, number);
}

// This is not the opposite of CycleEnded: for an account without a cycle both are false.
bool CycleRunning(RouteContext& context, const std::string& account) {
  std::optional<Cycle> cycle = LoadCycle(context, account);
  return cycle && context.clock.UtcNow() < cycle->expiresAt;
}

bool CycleEnded(RouteContext& context, const std::string& account) {
  std::optional<Cycle> cycle = LoadCycle(context, account);
  return cycle && context.clock.UtcNow() >= cycle->expiresAt;
}

namespace {

// The account's current cycle, renewed first when its time is up, and its newbie list made on first
// need.
Cycle EnsureCycle(RouteContext& context, const std::string& account) {
  std::optional<Cycle> cycle = LoadCycle(context, account);
  if (!cycle) {
    // A new player's newbie list comes with the first cycle.
    const auto& config = Config(context);
    // The newbie list is inserted only when no cycle exists, so a newbie quest added to the config
    // later does not reach accounts that already have one.
    InsertRecord(context, account, kNewbieRecordId, kNewbieRecord, 0);
    for (const auto& entry : config.GetAll()) {
      if (entry->IsEnabled && entry->Group == QuestGroup::Newbie && entry->Id > kNewbieRecord)
        InsertRecord(context, account, "n" + std::to_string(entry->Id), entry->Id, 0);
    }
  }
  // An account without a cycle and one whose time is up take the same path; the expiry moment
  // itself already counts as ended.
  if (!cycle || context.clock.UtcNow() >= cycle->expiresAt) {
    RenewCycle(context, account);
    // Read back so that the caller gets the new number and expiry. RenewCycle has just written the
    // row, which is why the optional can be dereferenced below.
    cycle = LoadCycle(context, account);
  }
  return *cycle;
}

}  // namespace

void EnsureQuests(RouteContext& context, const std::string& account) { EnsureCycle(context, account); }

void AdvanceQuests(RouteContext& context, const std::string& account, QuestType type, std::int64_t delta,
                   std::int32_t arg) {
  AdvanceQuests(context, account, {QuestAdvance{type, delta, arg}});
}

void AdvanceQuests(RouteContext& context, const std::string& account,
                   std::initializer_list<QuestAdvance> advances) {
  // When no advance has a positive delta this returns before touching the database, so such a call
  // does not create or renew a cycle either.
  if (std::ranges::none_of(advances, [](const QuestAdvance& advance) { return advance.delta >= 1; })) return;
  EnsureCycle(context, account);
  const auto& config = Config(context);
  bool changed = false;
  // Loaded once for the whole batch: a later advance builds on the progress that an earlier one
  // left in these same records.
  std::vector<Record> records = LoadRecords(context, account);
  for (const QuestAdvance& advance : advances) {
    if (advance.delta < 1) continue;
    // There is no stop at the first match, so one event can move a daily task and a newbie quest
    // of the same type together.
    for (Record& record : records) {
      auto row = config.Get(record.configId);
      if (!row || row->Type != advance.type || !Qualifies(*row, advance.arg)) continue;
      // The sum stops at the largest 64-bit value, since signed overflow is undefined; MoveTo then
      // cuts it down to the quest's target.
      std::int64_t target = record.progress > std::numeric_limits<std::int64_t>::max() - advance.delta
                                ? std::numeric_limits<std::int64_t>::max()
                                : record.progress + advance.delta;
      if (MoveTo(record, *row, target)) {
        SaveRecord(context, account, record);
        changed = true;
      }
    }
  }
  // Done once after all the advances, so the derived counts see every quest that the batch
  // finished.
  if (changed) RefreshDerived(context, account, records);
}

void ReportClientProgress(RouteContext& context, const std::string& account, std::int32_t configId,
                          std::int64_t progress) {
  const auto& config = Config(context);
  auto row = config.Get(configId);
  // Reports for unknown quests, and for kinds that the server counts itself, are dropped without
  // an error, so one such pair does not fail the batch.
  if (!row || !ClientCounted(row->Type)) return;
  std::vector<Record> records = LoadRecords(context, account);
  for (Record& record : records) {
    if (record.configId != configId) continue;
    // The reported number is a total and not an increase, and it is bounded by the play time since
    // the record was made. At 20 taps a second, a quest 60 seconds old would accept at most 1200,
    // even if 5000 were reported. Crits share the bound, being a part of the taps.
    if (MoveTo(record, *row, std::min(progress, MostTapsSince(context, record.createdAt)))) {
      SaveRecord(context, account, record);
      RefreshDerived(context, account, records);
    }
  }
}

// Must not call EnsureCycle: renewal reaches this function through MailWhatIsOwed while the
// expired cycle is still stored, so the calls would recurse without end.
std::int32_t CyclePoints(RouteContext& context, const std::string& account) {
  const auto& config = Config(context);
  std::int64_t points = 0;
  for (const Record& record : LoadRecords(context, account)) {
    auto row = config.Get(record.configId);
    if (row && config::QuestRules::IsDaily(row->Group))
      points += config.CalculateScores(record.configId, static_cast<std::int32_t>(record.progress));
  }
  // The sum is kept in 64 bits and capped here, so that a large total does not wrap to a negative
  // number of points.
  return static_cast<std::int32_t>(std::min<std::int64_t>(points, std::numeric_limits<std::int32_t>::max()));
}

CycleInfo CurrentCycle(RouteContext& context, const std::string& account) {
  const Cycle cycle = EnsureCycle(context, account);
  return CycleInfo{cycle.number, cycle.expiresAt, cycle.rewarded};
}

void SetRewarded(RouteContext& context, const std::string& account, std::int64_t points) {
  // Overwrites the value without comparing it, so the caller must pass a step above the one
  // already stored, as CompleteDaily does.
  context.db.Prepare("UPDATE quest_cycles SET rewarded = ? WHERE account_uid = ?")
      .Bind(1, points)
      .Bind(2, account)
      .Run();
}

bool TakeReward(RouteContext& context, const std::string& account, std::int32_t configId) {
  // After a cycle's end this replaces the old tasks before the search, so a reward that has
  // already gone out by letter cannot be taken here as well.
  EnsureQuests(context, account);
  std::vector<Record> records = LoadRecords(context, account);
  for (Record& record : records) {
    if (record.configId != configId || record.state != QuestState::Unlooted) continue;
    // Only the state changes here; the caller grants the loot when the result is true.
    record.state = QuestState::Finalized;
    SaveRecord(context, account, record);
    RefreshDerived(context, account, records);
    return true;
  }
  return false;
}

Json QuestsJson(RouteContext& context, const std::string& account) {
  // Listing the quests can therefore create or renew the cycle, and the records are loaded
  // afterwards so that they belong to it.
  const Cycle cycle = EnsureCycle(context, account);
  Json list = Json::MakeArray();
  Json daily = Json::MakeObject();
  daily.Set("id", "d" + std::to_string(cycle.number));
  daily.Set("config_id", kDailyRecord);
  // For this record progress is the score of the last step paid, not the points gathered, and its
  // state stays active for the whole cycle.
  daily.Set("progress", cycle.rewarded);
  daily.Set("state", static_cast<std::int64_t>(QuestState::Active));
  daily.Set("created_at", cycle.createdAt.ToString());
  daily.Set("expires_at", cycle.expiresAt.ToString());
  daily.Set("skip_price", kSkipPrice);
  list.Push(std::move(daily));
  for (const Record& record : LoadRecords(context, account)) {
    Json quest = Json::MakeObject();
    quest.Set("id", record.id);
    quest.Set("config_id", record.configId);
    quest.Set("progress", record.progress);
    quest.Set("state", static_cast<std::int64_t>(record.state));
    quest.Set("created_at", record.createdAt.ToString());
    list.Push(std::move(quest));
  }
  return list;
}

}  // namespace orvik::local_server::game::quests
