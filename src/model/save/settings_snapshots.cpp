/*
 * Converts the settings, PvP and statistics snapshots to and from dictionaries, and chat types to
 * and from text. Settings and PvP write only values that are switched on, positive or non-empty,
 * and rely on a missing key to mean the opposite. Statistics write all their keys, zeros included.
 * A value that is not an object leaves a snapshot untouched.
 */
#include "model/save/settings_snapshots.h"

#include "generic/json/reads.h"
#include "model/json/dict_reads.h"
#include "model/session/session_enums.h"

namespace orvik::model {

using generic::Json;
using generic::Quad;

void GameSettingsSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  // Each field is overwritten without regard to its earlier value, so a key missing from the
  // dictionary does not preserve what the snapshot held.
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
  // Zero and negative states are both left out.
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

// Builds the zeroed starting map for a load, with one entry for each declared ability type except
// Undefined.
AbilityCounts FreshAbilityCounts() {
  AbilityCounts counts;
  for (config::AbilityType type : generic::EnumValues<config::AbilityType>()) {
    if (type != config::AbilityType::Undefined) counts[type] = 0;
  }
  return counts;
}

void StatisticsSnapshot::FillFromDict(const Json& dict) {
  if (!dict.IsObject()) return;
  BossesKilled = dict::GetDouble(dict, BossesKilledKey);
  ChestOpened = dict::GetDouble(dict, ChestOpenedKey);
  MaxClicksPerSecond = dict::GetInt(dict, MaxClicksPerSecondKey);
  MobsKilled = dict::GetDouble(dict, MobsKilledKey);
  TotalClicks = dict::GetLong(dict, TotalClicksKey);
  TotalCrits = dict::GetLong(dict, TotalCritsKey);
  // Quad totals are stored as nested dictionaries made by their own ToDict, not as plain JSON
  // numbers.
  TotalActiveSoulsEarned = dict::GetQuad(dict, TotalActiveSoulsEarnedKey);
  TotalHeartsEarned = dict::GetQuad(dict, TotalHeartsEarnedKey);
  TotalDPSDonationOnAscendTheWorld = dict::GetQuad(dict, TotalDPSDonationOnAscendTheWorldKey);
  TotalGoldDonationOnAscendTheWorld = dict::GetQuad(dict, TotalGoldDonationOnAscendTheWorldKey);
  TotalGoldEarned = dict::GetQuad(dict, TotalGoldEarnedKey);
  TotalHeroesLevelUps = dict::GetLong(dict, TotalHeroesLevelUpsKey);
  TotalSessionGoldEarned = dict::GetQuad(dict, TotalSessionGoldEarnedKey);
  // Every ability type keeps a count, so that a save missing some types loses none of the counts
  // made after it.
  AbilityCounts counts = FreshAbilityCounts();
  if (const Json* stored = dict.Find(AbilitiesActivationCountKey);
      stored && (stored->IsObject() || stored->IsArray())) {
    // Both halves must convert to integers or the entry is skipped, leaving the other counts
    // intact. An entry "3": 7 sets type 3 to 7. The number is not checked against the enum, so an
    // unknown type gets an entry of its own.
    auto add = [&](const Json& key, const Json& value) {
      std::optional<std::int32_t> type = dict::ToInt(key);
      std::optional<std::int32_t> count = dict::ToInt(value);
      if (type && count) counts[static_cast<config::AbilityType>(*type)] = *count;
    };
    // Two layouts are accepted: an object keyed by type number, which is what ToDict writes, and a
    // list of objects holding the type under "k" and the count under "v". In the list, a later
    // duplicate replaces an earlier one.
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
  dict.Set(BossesKilledKey, BossesKilled);
  dict.Set(ChestOpenedKey, ChestOpened);
  dict.Set(MaxClicksPerSecondKey, MaxClicksPerSecond);
  dict.Set(MobsKilledKey, MobsKilled);
  dict.Set(TotalClicksKey, TotalClicks);
  dict.Set(TotalCritsKey, TotalCrits);
  dict.Set(TotalActiveSoulsEarnedKey, TotalActiveSoulsEarned.ToDict());
  dict.Set(TotalHeartsEarnedKey, TotalHeartsEarned.ToDict());
  dict.Set(TotalDPSDonationOnAscendTheWorldKey, TotalDPSDonationOnAscendTheWorld.ToDict());
  dict.Set(TotalGoldDonationOnAscendTheWorldKey, TotalGoldDonationOnAscendTheWorld.ToDict());
  dict.Set(TotalGoldEarnedKey, TotalGoldEarned.ToDict());
  dict.Set(TotalHeroesLevelUpsKey, TotalHeroesLevelUps);
  dict.Set(TotalSessionGoldEarnedKey, TotalSessionGoldEarned.ToDict());
  Json counts = Json::MakeObject();
  // The key is the enum's number in decimal, so renumbering AbilityType would assign stored counts
  // to other abilities.
  for (const auto& [type, count] : *AbilitiesActivationCount) {
    counts.Set(std::to_string(static_cast<std::int32_t>(type)), count);
  }
  dict.Set(AbilitiesActivationCountKey, std::move(counts));
  return dict;
}

// Gives the text that goes into the settings snapshot. A number outside the enum falls past the
// switch and becomes its digits, so 42 gives "42".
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

// Matching is exact and case-sensitive. Text that matches none of the three names reads as Local,
// so "local" needs no line of its own, and digits written for an unknown type also end up there.
std::int32_t ChatTypeFromText(const std::string& text) {
  if (text == "common") return static_cast<std::int32_t>(ChatType::Common);
  if (text == "clan") return static_cast<std::int32_t>(ChatType::Clan);
  if (text == "clanleaders") return static_cast<std::int32_t>(ChatType::ClanLeaders);
  return static_cast<std::int32_t>(ChatType::Local);
}

}  // namespace orvik::model
