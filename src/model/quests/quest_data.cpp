/*
 * Builds quest records from server JSON and merges later server lists into them. Parse picks the
 * record class by config id, and that class's Restore decides what a server record may overwrite.
 * A plain quest refuses everything while LocalChanged is set; the daily and newbie records ignore
 * that flag and accept any higher progress, which also clears it.
 */
#include "model/quests/quest_data.h"

#include <cstdlib>

#include <fmt/core.h>

#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

QuestState ReadState(const Json& dict) {
  const Json* value = dict.Find("state");
  if (value == nullptr) return QuestState::Active;
  if (value->IsString()) {
    if (auto named = generic::TryParseEnum<QuestState>(*value->IfString(), true)) return *named;
  }
  // The number is cast without a range check, so the state may hold a value the enum does not
  // name.
  if (std::optional<std::int32_t> number = dict::ToInt(*value)) return static_cast<QuestState>(*number);
  return QuestState::Active;
}

// Tells two moments apart only when they differ by more than two seconds: 1.5 s counts as the same
// moment, 3 s does not.
bool FarApart(DateTime a, DateTime b) {
  std::int64_t ticks = a.Ticks() - b.Ticks();
  return ticks > 2 * generic::TimeSpan::TicksPerSecond || ticks < -2 * generic::TimeSpan::TicksPerSecond;
}

}  // namespace

std::shared_ptr<QuestData> QuestData::Parse(const Json& dict) {
  std::int32_t configId = dict::GetInt(dict, "config_id");
  std::shared_ptr<QuestData> quest;
  if (configId == EverydayConfigId) {
    auto everyday = std::make_shared<EverydayQuestData>();
    everyday->Expires = dict::GetUniversalTime(dict, "expires_at", DateTime::MaxValue());
    everyday->Skip = dict::GetInt(dict, "skip_price");
    quest = everyday;
  } else if (configId == NewbiqConfigId) {
    quest = std::make_shared<NewbiqQuestData>();
  } else {
    quest = std::make_shared<QuestData>();
    // Only the plain record needs its id set here; the other two pass theirs through their
    // constructors.
    quest->_configId = configId;
  }
  quest->Id = dict::GetText(dict, "id").value_or("");
  quest->CurrentProgress = dict::GetInt(dict, "progress");
  quest->CurrentState = ReadState(dict);
  quest->Created = dict::GetUniversalTime(dict, "created_at", DateTime::MaxValue());
  return quest;
}

std::map<std::string, std::shared_ptr<QuestData>> QuestData::ParseList(const Json& list) {
  std::map<std::string, std::shared_ptr<QuestData>> quests;
  if (!list.IsArray()) return quests;
  for (const Json& element : list.AsArray()) {
    if (!element.IsObject()) continue;
    std::shared_ptr<QuestData> quest = Parse(element);
    // On a repeated id emplace keeps the first record.
    quests.emplace(quest->Id, quest);
  }
  return quests;
}

bool QuestData::Restore(const IQuestData& incoming, config::QuestType type) {
  if (LocalChanged) return false;
  bool local = config::QuestRules::IsLocal(type);
  // For a local kind the count here leads: with 5 counted, a server 3 or 5 is ignored and a 6 is
  // taken.
  if (local && CurrentProgress >= incoming.Progress()) return false;
  bool progressed = CurrentProgress != incoming.Progress();
  CurrentProgress = incoming.Progress();
  CurrentState = incoming.State();
  // For other kinds a new state with unchanged progress is stored, yet the result is false.
  return local || progressed;
}

std::string QuestData::ToString() const {
  return fmt::format("[{}:{}:{}]", ConfigId(), Progress(), generic::EnumName(State()));
}

void EverydayQuestData::UpdateLocal(std::int32_t progress) {
  CurrentProgress = progress;
  LocalChanged = true;
}

bool EverydayQuestData::Restore(const IQuestData& incoming, config::QuestType) {
  // The interface derives virtually from IQuestData, so a static_cast down is not possible. A
  // record of another kind counts as never expiring.
  const auto* daily = dynamic_cast<const IEverydayQuestData*>(&incoming);
  DateTime expires = daily != nullptr ? daily->ExpiresAt() : DateTime::MaxValue();
  // A different end or creation time means another cycle, so everything is replaced, even by lower
  // progress. Within the same cycle only higher progress is taken and the state stays.
  if (FarApart(Expires, expires) || FarApart(Created, incoming.CreatedAt())) {
    CurrentProgress = incoming.Progress();
    CurrentState = incoming.State();
    Created = incoming.CreatedAt();
    Expires = expires;
    Skip = daily != nullptr ? daily->SkipPrice() : 0;
    LocalChanged = false;
    return true;
  }
  if (incoming.Progress() <= CurrentProgress) return false;
  CurrentProgress = incoming.Progress();
  LocalChanged = false;
  return true;
}

void NewbiqQuestData::UpdateLocal(std::int32_t progress) {
  CurrentProgress = progress;
  LocalChanged = true;
}

bool NewbiqQuestData::Restore(const IQuestData& incoming, config::QuestType) {
  if (incoming.Progress() <= CurrentProgress) return false;
  CurrentProgress = incoming.Progress();
  CurrentState = incoming.State();
  LocalChanged = false;
  return true;
}

}  // namespace orvik::model
