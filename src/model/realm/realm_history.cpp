/*
 * Turns the server's history events into records and gathers them in logs keyed by time. A page
 * goes through ParsePage, which drops what its record type rejects, then through Merge, which adds
 * the rest and calls Recompute for the values that depend on neighbouring or newest records.
 * Because Add leaves a held time alone, overlapping pages can be merged in any order without
 * doubling a record.
 */
#include "model/realm/realm_history.h"

#include "generic/functional/null_safe.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

template <class T>
std::optional<T> Reject(std::string_view owner, const std::string& message) {
  generic::argument_check::Error(owner, message);
  return std::nullopt;
}

// The event's clan under its "clan_id": "clan_info" or "clan" when present, else the event's own keys.
ClanBaseData EventClan(const std::string& clanId, const Json& dict) {
  if (std::optional<ClanBaseData> clan = ClanBaseData::Parse(clanId, dict)) return *clan;
  ClanBaseData clan = ClanBaseData::ParseBaseData(dict);
  // The event's own "id" numbers the event, so the clan's id is set from "clan_id" after the
  // shared keys are read.
  clan.ID = clanId;
  return clan;
}

// Keeps the order sent, which decides the survivor when two records share a time. A value that is
// not a list gives an empty page, and one unreadable element costs only itself.
template <class Record, class Log>
std::vector<Record> ParsePage(const Json& list) {
  std::vector<Record> records;
  if (!list.IsArray()) return records;
  for (const Json& element : list.AsArray())
    if (element.IsObject())
      if (auto record = Record::Parse(element)) records.push_back(std::move(*record));
  return records;
}

}  // namespace

std::optional<CastleHistoryData> CastleHistoryData::Parse(const Json& dict) {
  constexpr const char* owner = "CastleHistoryData";
  if (!dict.IsObject()) return std::nullopt;
  // Read as 64 bits so that a number beyond the 32-bit field is rejected here instead of being cut
  // by the cast below; a missing id becomes -1 and fails the same test.
  const std::int64_t id = dict::GetLong(dict, "id", -1);
  if (id < 0 || id > INT32_MAX) return Reject<CastleHistoryData>(owner, "Can not parse id");
  CastleHistoryData data;
  data.Id = static_cast<std::int32_t>(id);
  const std::string userId = dict::GetText(dict, "user_id", "").value_or("");
  if (const Json* user = dict::GetObject(dict, "user_info"); user != nullptr && !IsBlank(userId))
    data.Player = PlayerBaseData::ParseBase(userId, *user);
  const std::string clanId = dict::GetText(dict, "clan_id", "").value_or("");
  if (IsBlank(clanId)) return Reject<CastleHistoryData>(owner, "Can not parse clanId");
  data.Clan = EventClan(clanId, dict);
  data.Captured = dict::GetUniversalTime(dict, "created_at", DateTime::MinValue());
  return data;
}

std::optional<EntityBattleHistoryData> EntityBattleHistoryData::Parse(const Json& dict) {
  constexpr const char* owner = "EntityBattleHistoryData";
  if (!dict.IsObject()) return std::nullopt;
  if (!dict.Find("success")) return Reject<EntityBattleHistoryData>(owner, "Can not parse success");
  EntityBattleHistoryData data;
  data.CreatedTime = dict::GetUniversalTime(dict, "created_at", DateTime::MaxValue());
  // The largest date stands for a missing time. The start must be known because it is the record's
  // key in EntityBattleLog.
  if (data.CreatedTime == DateTime::MaxValue())
    return Reject<EntityBattleHistoryData>(owner, "Can not parse created_at");
  std::optional<BattleState> state = BattleState::Parse("", dict["battle"]);
  if (!state || !state->UpdatedAt) return Reject<EntityBattleHistoryData>(owner, "Can not parse battle");
  if (!state->Finished())
    return Reject<EntityBattleHistoryData>(owner, "Battle is not finished: " + state->ToString());
  data.State = *state;
  // The battle is known to be finished here, so its last update serves as the finishing time.
  data.FinishedTime = *state->UpdatedAt;
  if (const Json* attacker = dict::GetObject(dict, "attacker"))
    data.Attacker = ClanBaseData::Parse(*attacker);
  if (data.Attacker && IsBlank(data.Attacker->ID)) data.Attacker.reset();
  // A missing attacker is reported but does not reject the siege, unlike the checks above.
  if (!data.Attacker) generic::argument_check::Error(owner, "Can not parse attacker");
  // The attacker stands in as the only best attacker just when the key is absent; an empty
  // "top_attackers" list stays empty.
  if (const Json* top = dict.Find("top_attackers")) {
    if (top->IsArray())
      for (const Json& clan : top->AsArray())
        if (auto parsed = ClanBaseData::Parse(clan)) data.BestAttackers.push_back(std::move(*parsed));
  } else if (data.Attacker) {
    data.BestAttackers.push_back(*data.Attacker);
  }
  data.Id = dict::GetText(dict, "id", "").value_or("");
  data.Success = dict::GetBool(dict, "success");
  return data;
}

CastleHistoryLog CastleHistoryLog::Parse(const MissionId& id, const Json& list) {
  CastleHistoryLog log(id);
  log.Merge(ParsePage<CastleHistoryData, CastleHistoryLog>(list));
  return log;
}

void CastleHistoryLog::Merge(const std::vector<CastleHistoryData>& records) {
  for (const CastleHistoryData& record : records) Add(record.Captured, record);
  Recompute();
}

// Walks the whole log, since an older page can land between held records. With captures at 10 and
// 30 the first finishes at 30; once 20 is merged it finishes at 20, and that one at 30. The newest
// capture has no finish.
void CastleHistoryLog::Recompute() {
  auto& records = Records();
  for (auto it = records.begin(); it != records.end(); ++it) {
    auto next = std::next(it);
    it->second.Finished = next == records.end() ? std::nullopt : std::optional(next->second.Captured);
  }
}

EntityBattleLog EntityBattleLog::Parse(const MissionId& id, const Json& list) {
  EntityBattleLog log(id);
  log.Merge(ParsePage<EntityBattleHistoryData, EntityBattleLog>(list));
  return log;
}

void EntityBattleLog::Merge(const std::vector<EntityBattleHistoryData>& records) {
  for (const EntityBattleHistoryData& record : records) Add(record.CreatedTime, record);
  Recompute();
}

// An empty log leaves the time untouched, so merging an empty page after Free does not lose it.
void EntityBattleLog::Recompute() {
  if (const EntityBattleHistoryData* last = Last()) _lastBattleTime = last->CreatedTime;
}

}  // namespace orvik::model
