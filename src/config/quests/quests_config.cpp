/*
 * Builds the quest catalogue from the quest, score and newbie tables, and works out the points for
 * a quest's progress. Configure fills the staged data in a fixed order: score steps, table quests,
 * then the two quests it creates itself. The daily quest takes its target from the sorted scores,
 * so those must come first. The lookups, and CalculateScores through Get, read the live data.
 */
#include "config/quests/quests_config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"
#include "config/enumerations/enum_rules.h"
#include "config/tables/cell_text.h"
#include "config/tables/unique_keys.h"
#include "generic/text/parsing.h"

namespace orvik::config {

generic::Steps QuestsConfig::Configure(bool, ConfigTables tables) {
  quests_detail::Data& data = Building();
  // Entries left in the staging object would otherwise make AddUnique report repeated ids and
  // would add to the score steps.
  data = quests_detail::Data();
  const ConfigTable& quests = GetTableOrThrowEx(tables, tables::QuestsConfigTable);
  const ConfigTable& scores = GetTableOrThrowEx(tables, tables::QuestScoresConfigTable);
  const ConfigTable& newbie = GetTableOrThrowEx(tables, tables::QuestNewbiqConfigTable);

  for (const CsvRow& row : scores.Rows()) {
    data.scores.push_back(QuestScoreEntry::ParseFromTable(row, scores.Header(), scores.ValidHeader()));
  }
  // The order matters beyond display, because the last step becomes the daily quest's target:
  // scores 50, 20, 100 become 20, 50, 100, and the target is 100. Steps with equal scores keep
  // their table order.
  std::stable_sort(data.scores.begin(), data.scores.end(),
                   [](const QuestScoreEntry& a, const QuestScoreEntry& b) { return a.Score < b.Score; });
  for (const CsvRow& row : quests.Rows()) {
    QuestConfigEntry quest = QuestConfigEntry::Parse(row, quests.Header());
    // Skipped rows never reach AddUnique, so a disabled quest may share an id with an enabled one
    // or with the two quests added below.
    if (!quest.IsEnabled || quest.Id <= 0) continue;
    // Copied before the quest is moved into its shared pointer.
    const int32_t id = quest.Id;
    AddUnique(data.quests, id, std::make_shared<const QuestConfigEntry>(std::move(quest)));
  }
  for (const auto& [id, quest] : data.quests) data.mapping[id] = quest->Type;

  // back() on an empty vector is undefined, so this check has to stay ahead of the daily quest.
  if (data.scores.empty()) throw std::runtime_error("[QuestsConfig] The daily tasks have no score steps");
  AddUnique(data.quests, DailyQuestId,
            std::make_shared<const QuestConfigEntry>(DailyQuestId, data.scores.back().Score,
                                                     QuestType::Undefined, QuestGroup::Special));
  data.mapping[DailyQuestId] = QuestType::Undefined;

  std::map<std::string, std::string> values;
  for (const CsvRow& row : newbie.Rows()) {
    // The newbie table is read as key and value pairs from the first two cells. The size test
    // comes first so that short rows are not indexed out of range.
    if (row.size() < 2 || cell_text::IsBlank(row[0]) || cell_text::IsBlank(row[1])) continue;
    // A repeated key overwrites the earlier value, so the last row wins.
    values[row[0]] = row[1];
  }
  int32_t progress = 0;
  if (auto found = values.find("progress"); found != values.end()) {
    // A missing or unreadable "progress" leaves the target at 0, and CalculateScores then returns
    // 0 for this quest.
    progress = generic::try_parse::ToInt(found->second).value_or(0);
  }
  if (auto found = values.find("loot"); found != values.end()) {
    // The whole list is kept here, unlike a quest's own Loot, which holds just the first item.
    data.newbieReward = LootFormat::ParseListFromString(found->second);
  }
  AddUnique(data.quests, NewbiqQuestId,
            std::make_shared<const QuestConfigEntry>(NewbiqQuestId, progress, QuestType::Undefined,
                                                     QuestGroup::Special));
  data.mapping[NewbiqQuestId] = QuestType::Undefined;
  co_return;
}

QuestType QuestsConfig::Map(int32_t questId) const {
  auto found = Live().mapping.find(questId);
  return found == Live().mapping.end() ? QuestType::Undefined : found->second;
}

std::shared_ptr<const QuestConfigEntry> QuestsConfig::Get(int32_t questId) const {
  auto found = Live().quests.find(questId);
  return found == Live().quests.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const QuestConfigEntry>> QuestsConfig::GetAll() const {
  std::vector<std::shared_ptr<const QuestConfigEntry>> all;
  all.reserve(Live().quests.size());
  for (const auto& [id, quest] : Live().quests) all.push_back(quest);
  return all;
}

// Points grow in proportion to progress up to the full score of the quest's group. An unknown
// quest, progress of zero or less, or a group without points gives 0.
int32_t QuestsConfig::CalculateScores(int32_t questId, int32_t progress) const {
  if (progress <= 0) return 0;
  const auto quest = Get(questId);
  if (quest == nullptr) return 0;
  const int scores = QuestRules::GetScores(quest->Group);
  // Also rules out a division by zero below.
  if (scores <= 0 || quest->Progress <= 0) return 0;
  if (progress >= quest->Progress) return scores;
  // The factors become floats before they are multiplied, so a large progress cannot overflow an
  // integer product. With 10 points and progress 3 of 7, the share is 30 / 7, about 4.29, and the
  // cast cuts it to 4.
  const float share =
      static_cast<float>(progress) * static_cast<float>(scores) / static_cast<float>(quest->Progress);
  return static_cast<int32_t>(share);
}

}  // namespace orvik::config
