#include "model/save/settings_snapshots.h"

#include "generic/json/reads.h"
#include "model/json/dict_reads.h"
#include "model/session/session_enums.h"

namespace orvik::model {

using generic::Json;
using generic::Quad;

void GameSettingsSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  AutoAdvanceIsOn = dict::GetBool(dict, AutoAdvanceIsOnKey);
  SoundsIsOn = dict::GetBool(dict, SoundsIsOnKey);
  NumbersFormatIsScientific = dict::GetBool(dict, NumbersFormatIsScientificKey);
  SelectedChat = dict::GetText(dict, SelectedChatKey, std::string()).value_or(std::string());
  MultButtonState = dict::GetInt(dict, MultButtonStateKey);
  BossSiegeAutorestoreIsOn = dict::GetBool(dict, BossSiegeAutorestoreIsOnKey);
}

Json GameSettingsSnapshot::ToDict() const {
  Json dict = Json::MakeObject();
  if (AutoAdvanceIsOn) dict.Set(AutoAdvanceIsOnKey, true);
  if (SoundsIsOn) dict.Set(SoundsIsOnKey, true);
  if (NumbersFormatIsScientific) dict.Set(NumbersFormatIsScientificKey, true);
  if (!SelectedChat.empty()) dict.Set(SelectedChatKey, SelectedChat);
  if (MultButtonState > 0) dict.Set(MultButtonStateKey, MultButtonState);
  if (BossSiegeAutorestoreIsOn) dict.Set(BossSiegeAutorestoreIsOnKey, true);
  return dict;
}

void PVPProfileSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  MobsKilledSinceLastPVP = dict::GetLong(dict, "m_kl");
  HasPending = dict::GetBool(dict, "pdn");
}

Json PVPProfileSnapshot::ToDict() const {
  Json dict = Json::MakeObject();
  if (MobsKilledSinceLastPVP > 0) dict.Set("m_kl", MobsKilledSinceLastPVP);
  if (HasPending) dict.Set("pdn", true);
  return dict;
}

AbilityCounts FreshAbilityCounts() {
  AbilityCounts counts;
  for (config::AbilityType type : generic::EnumValues<config::AbilityType>()) {
    if (type != config::AbilityType::Undefined) counts[type] = 0;
  }
  return counts;
}

void StatisticsSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  BossesKilled = dict::GetDouble(dict, "b_k");
  ChestOpened = dict::GetDouble(dict, "ch_opn");
  MaxClicksPerSecond = dict::GetInt(dict, "m_cps");
  MobsKilled = dict::GetDouble(dict, "m_k");
  TotalClicks = dict::GetLong(dict, "t_c");
  TotalCrits = dict::GetLong(dict, "t_cr");
  TotalActiveSoulsEarned = dict::GetQuad(dict, "t_a_s");
  TotalHeartsEarned = dict::GetQuad(dict, "t_h_e");
  TotalDPSDonationOnAscendTheWorld = dict::GetQuad(dict, "t_d_asc");
  TotalGoldDonationOnAscendTheWorld = dict::GetQuad(dict, "t_g_asc");
  TotalGoldEarned = dict::GetQuad(dict, "t_g_e");
  TotalHeroesLevelUps = dict::GetLong(dict, "t_h_l");
  TotalSessionGoldEarned = dict::GetQuad(dict, "t_s_g");
  // Every ability type keeps a count, so that a save missing some types loses none of the counts
  // made after it.
  AbilityCounts counts = FreshAbilityCounts();
  if (const Json* stored = dict.Find("a_act"); stored && (stored->IsObject() || stored->IsArray())) {
    auto add = [&](const Json& key, const Json& value) {
      std::optional<std::int32_t> type = dict::ToInt(key);
      std::optional<std::int32_t> count = dict::ToInt(value);
      if (type && count) counts[static_cast<config::AbilityType>(*type)] = *count;
    };
    if (stored->IsObject()) {
      for (const auto& [name, value] : stored->AsObject()) add(Json(name), value);
    } else {
      for (const Json& pair : stored->AsArray()) {
        if (pair.IsObject()) add(pair["k"], pair["v"]);
      }
    }
  }
  *AbilitiesActivationCount = std::move(counts);
}

Json StatisticsSnapshot::ToDict() const {
  Json dict = Json::MakeObject();
  dict.Set("b_k", BossesKilled);
  dict.Set("ch_opn", ChestOpened);
  dict.Set("m_cps", MaxClicksPerSecond);
  dict.Set("m_k", MobsKilled);
  dict.Set("t_c", TotalClicks);
  dict.Set("t_cr", TotalCrits);
  dict.Set("t_a_s", TotalActiveSoulsEarned.ToDict());
  dict.Set("t_h_e", TotalHeartsEarned.ToDict());
  dict.Set("t_d_asc", TotalDPSDonationOnAscendTheWorld.ToDict());
  dict.Set("t_g_asc", TotalGoldDonationOnAscendTheWorld.ToDict());
  dict.Set("t_g_e", TotalGoldEarned.ToDict());
  dict.Set("t_h_l", TotalHeroesLevelUps);
  dict.Set("t_s_g", TotalSessionGoldEarned.ToDict());
  Json counts = Json::MakeObject();
  for (const auto& [type, count] : *AbilitiesActivationCount) {
    counts.Set(std::to_string(static_cast<std::int32_t>(type)), count);
  }
  dict.Set("a_act", std::move(counts));
  return dict;
}

std::string ChatTypeText(std::int32_t chatType) {
  switch (static_cast<ChatType>(chatType)) {
    case ChatType::Common:
      return "common";
    case ChatType::Clan:
      return "clan";
    case ChatType::Local:
      return "local";
    case ChatType::ClanLeaders:
      return "clanleaders";
    case ChatType::Current:
      return "current";
  }
  return std::to_string(chatType);
}

std::int32_t ChatTypeFromText(const std::string& text) {
  if (text == "common") return static_cast<std::int32_t>(ChatType::Common);
  if (text == "clan") return static_cast<std::int32_t>(ChatType::Clan);
  if (text == "clanleaders") return static_cast<std::int32_t>(ChatType::ClanLeaders);
  return static_cast<std::int32_t>(ChatType::Local);
}

}  // namespace orvik::model
