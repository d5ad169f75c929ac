/*
 * Turns the server's JSON into a member's science or arena state and then ages that state by the
 * server clock. Both parsers go through one helper, so the two kinds of state read the same keys
 * for their common fields. Normalize edits the record in place.
 */
#include "model/clans/user_science.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

void Fill(const Json& dict, UserScience& science) {
  science.Points = dict::GetLong(dict, "points");
  science.Locked = dict::GetBool(dict, "locked");
  science.Skipped = dict::GetInt(dict, "skipped");
  science.SkippedAt = dict::GetUniversalTime(dict, "skipped_at");
  science.TimerTill = dict::GetUniversalTime(dict, "timer_till");
}

}  // namespace

UserScience UserScience::ParseScience(const Json* dict) {
  UserScience science;
  if (dict != nullptr && dict->IsObject()) Fill(*dict, science);
  return science;
}

bool UserScience::Normalize(const ServerTime& serverTime) {
  bool changed = false;
  // A skip stamped exactly at the day's beginning still counts as today's. Resetting the stamp to
  // MinValue makes a second call report no change.
  if (SkippedAt > generic::DateTime::MinValue() && SkippedAt < serverTime.BeginningOfDay()) {
    Skipped = 0;
    SkippedAt = generic::DateTime::MinValue();
    changed = true;
  }
  // The lock ends at the very moment TimerTill is reached; TimerTill itself keeps its old value.
  if (Locked && TimerTill <= serverTime.Current()) {
    Locked = false;
    changed = true;
  }
  return changed;
}

UserInfluence UserInfluence::ParseInfluence(const Json* dict) {
  UserInfluence influence;
  if (dict == nullptr || !dict->IsObject() || dict->Size() == 0) return influence;
  Fill(*dict, influence);
  influence.BattlesFought = dict::GetInt(*dict, "battles_fought");
  influence.BattlesWon = dict::GetInt(*dict, "battles_won");
  return influence;
}

}  // namespace orvik::model
