/*
 * Reads a live battle's standing from JSON, or makes up the standing of a battle that has yet to
 * begin. Parse first settles which id the record has, refusing one that contradicts the expected
 * id, and only then reads the steps, state and times.
 */
#include "model/battler/battle_state.h"

#include <fmt/core.h>

#include "generic/functional/null_safe.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// The id as a lower-case hyphenated GUID, or the empty GUID when it is none.
std::string GuidOf(std::string_view id) {
  // Braces are dropped and only A to F is lowered, so any other capital letter fails the check
  // below.
  std::string guid;
  for (char c : id) {
    if (c == '{' || c == '}') continue;
    guid.push_back(c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  // A GUID here is 32 hex digits and 4 hyphens, 36 characters; the same digits without hyphens are
  // refused.
  if (guid.size() != 36) return kEmptyGuid;
  for (std::size_t i = 0; i < guid.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = guid[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return kEmptyGuid;
  }
  return guid;
}

// Missing and null both mean no time. Any other value yields a time, with MinValue passed as the
// fallback.
std::optional<generic::DateTime> OptionalTime(const Json& dict, std::string_view key) {
  const Json* value = dict.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  generic::DateTime time = dict::GetUniversalTime(dict, key, generic::DateTime::MinValue());
  return time;
}

}  // namespace

BattleProgress BattleState::ParseState(std::string_view text) {
  if (text == "in_progress") return BattleProgress::InProgress;
  if (text == "finished") return BattleProgress::Finished;
  if (text == "failed") return BattleProgress::Failed;
  if (text == "finalized") return BattleProgress::Finalized;
  return BattleProgress::Expired;
}

std::optional<BattleState> BattleState::Parse(std::string_view battleId, const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  std::string id = dict::GetText(dict, "id", "").value_or("");
  // A record without an id takes the expected one. If both are given they must match exactly,
  // letter case included.
  if (IsBlank(id)) {
    if (IsBlank(battleId)) {
      generic::argument_check::Error("BattleState", "Null battle id!");
      return std::nullopt;
    }
    id = std::string(battleId);
  } else if (!IsBlank(battleId) && id != battleId) {
    generic::argument_check::Error("BattleState",
                                   "Battle id is wrong! " + std::string(battleId) + " vs " + id);
    return std::nullopt;
  }
  BattleState state;
  state.Id = std::move(id);
  state.GuidId = GuidOf(battleId);
  state.Steps = dict::GetLong(dict, "steps");
  state.BtlState = ParseState(dict::GetText(dict, "state", "").value_or(""));
  state.NextStepAt = OptionalTime(dict, "next_step_at");
  state.UpdatedAt = OptionalTime(dict, "updated_at");
  return state;
}

BattleState BattleState::GetNotStartedBattleState(std::string_view battleId, generic::DateTime startAt) {
  BattleState state;
  state.Id = std::string(battleId);
  state.GuidId = GuidOf(battleId);
  // Set explicitly because the default, Expired, would count as finished. Steps stays 0, so the
  // battle is neither started nor finished.
  state.BtlState = BattleProgress::InProgress;
  state.NextStepAt = startAt;
  return state;
}

std::string BattleState::ToString() const {
  return fmt::format("'{}' steps={} state={}", Id, Steps, generic::EnumToString(BtlState));
}

}  // namespace orvik::model
