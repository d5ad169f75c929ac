// The quests by id with the two the config adds itself (the daily tasks' chain and the newbie chain),
// the daily tasks' point steps, and how many points a quest's progress is worth.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/quests/quest_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IQuestsConfig {
 public:
  virtual ~IQuestsConfig() = default;
  // The reward of the newbie chain; none when its table has no "loot" key.
  virtual const std::optional<std::vector<LootFormat>>& NewbieReward() const = 0;
  // Lowest score first.
  virtual const std::vector<QuestScoreEntry>& Scores() const = 0;
  // Undefined for an unknown id.
  virtual QuestType Map(int32_t questId) const = 0;
  virtual std::shared_ptr<const QuestConfigEntry> Get(int32_t questId) const = 0;
  // In id order.
  virtual std::vector<std::shared_ptr<const QuestConfigEntry>> GetAll() const = 0;
  virtual int32_t CalculateScores(int32_t questId, int32_t progress) const = 0;
};

namespace quests_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const QuestConfigEntry>> quests;
  std::vector<QuestScoreEntry> scores;
  std::map<int32_t, QuestType> mapping;
  std::optional<std::vector<LootFormat>> newbieReward;
};
}  // namespace quests_detail

class QuestsConfig final : public StagedConfigurable<quests_detail::Data>, public IQuestsConfig {
 public:
  static constexpr int32_t DailyQuestId = 1;
  static constexpr int32_t NewbiqQuestId = 2;

  // Fails on a missing table, an empty score table (the daily chain has no target then), a repeated
  // quest id, or a quest row that takes the id of one the config adds.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  const std::optional<std::vector<LootFormat>>& NewbieReward() const override { return Live().newbieReward; }
  const std::vector<QuestScoreEntry>& Scores() const override { return Live().scores; }
  QuestType Map(int32_t questId) const override;
  std::shared_ptr<const QuestConfigEntry> Get(int32_t questId) const override;
  std::vector<std::shared_ptr<const QuestConfigEntry>> GetAll() const override;
  int32_t CalculateScores(int32_t questId, int32_t progress) const override;
};

}  // namespace orvik::config
