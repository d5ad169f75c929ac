/*
 * Converts the player profile, clan arena and world-map event records to and from dictionaries
 * with short keys. Those keys are the stored format, so the reading and writing halves must change
 * together. Dates pass through save_time and lose fractions of a second.
 */
#include "model/save/player_profile_snapshot.h"

#include <algorithm>

#include "model/json/dict_reads.h"
#include "model/save/save_time.h"

namespace orvik::model {

using generic::Json;

void PlayerProfileSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  // The map is cleared in place, so other holders of the pointer see the loaded counts. Without
  // the key the map is left as it is, and a count that does not convert becomes 0.
  if (const Json* counter = dict::GetObject(dict, "rt_cnt")) {
    RateCounter->Clear();
    for (const auto& [key, value] : counter->AsObject()) (*RateCounter)[key] = dict::ToInt(value).value_or(0);
  }
  ProfileValidation = dict::GetLong(dict, "pr_val");
  CreatedAt = save_time::SafeParseTime(dict::GetLong(dict, "crt"));
  // ToDict omits this key for the minimum date, so its absence has to give that minimum back
  // instead of being decoded as seconds.
  LastSeenNewbieQuest = dict.Contains("nqt") ? save_time::SafeParseTime(dict::GetLong(dict, "nqt"))
                                             : generic::DateTime::MinValue();
  OriginalFlag = dict::GetText(dict, "org_fl", std::string()).value_or(std::string());
  RandomSeed = dict::GetInt(dict, "rnd_sd");
  TutorialStage = dict::GetInt(dict, "t_st");
  TotalSecondsPlayed = dict::GetLong(dict, "sec_played");
  InappPurchasesCount = dict::GetInt(dict, "purch_cnt");
}

Json PlayerProfileSnapshot::ToDict() const {
  Json result = Json::MakeObject();
  if (AdditionData && AdditionData->IsObject()) {
    for (const auto& [key, value] : AdditionData->AsObject()) result.Set(key, value);
  }
  if (!RateCounter->empty()) {
    Json counter = Json::MakeObject();
    for (const auto& [key, value] : *RateCounter) counter.Set(key, value);
    result.Set("rt_cnt", std::move(counter));
  }
  result.Set("pr_val", ProfileValidation);
  result.Set("crt", save_time::SafeSerializeTime(CreatedAt));
  if (LastSeenNewbieQuest > generic::DateTime::MinValue()) {
    result.Set("nqt", save_time::SafeSerializeTime(LastSeenNewbieQuest));
  }
  result.Set("org_fl", OriginalFlag ? Json(*OriginalFlag) : Json());
  result.Set("rnd_sd", RandomSeed);
  result.Set("t_st", TutorialStage);
  result.Set("sec_played", TotalSecondsPlayed);
  result.Set("purch_cnt", InappPurchasesCount);
  return result;
}

void ClanArenaSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  // Values below 1 are raised to 1, so a stored 0 or -3 both read as round 1.
  _round = std::max(dict::GetInt(dict, RoundKey, 1), 1);
  _roundRecord = std::max(dict::GetInt(dict, RoundRecordKey, 1), 1);
}

Json ClanArenaSnapshot::ToDict() const {
  Json result = Json::MakeObject();
  // 1 is what a missing key reads as, so it is left out; a fresh arena gives an empty object,
  // which still loads.
  if (_round > 1) result.Set(RoundKey, _round);
  if (_roundRecord > 1) result.Set(RoundRecordKey, _roundRecord);
  return result;
}

WorldMapEventState WorldMapEventState::FromDict(const Json& dict) {
  WorldMapEventState state;
  state.Id = dict::GetInt(dict, "id", 0);
  state.CurrentLevel = dict::GetInt(dict, "c_l", 1);
  state.MaxLevel = dict::GetInt(dict, "m_l", 1);
  state.MaxLevelProgress = dict::GetInt(dict, "m_l_pr", 0);
  return state;
}

Json WorldMapEventState::ToDict() const {
  Json result = Json::MakeObject();
  result.Set("id", Id);
  result.Set("c_l", CurrentLevel);
  result.Set("m_l", MaxLevel);
  // Absent progress reads back as 0, so only a positive value is written.
  if (MaxLevelProgress > 0) result.Set("m_l_pr", MaxLevelProgress);
  return result;
}

}  // namespace orvik::model
