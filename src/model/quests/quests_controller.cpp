/*
 * Picks the quests whose config row is in the newbie group; one without a row is left out. The
 * result shares the records, not copies.
 */
#include "model/quests/quests_controller.h"

#include "config/quests/quests_config.h"

namespace orvik::model {

std::vector<std::shared_ptr<QuestData>> QuestsControllerExtensions::NewbieQuests(
    const QuestRecords& quests, const config::IQuestsConfig& config) {
  std::vector<std::shared_ptr<QuestData>> newbie;
  for (const auto& [id, quest] : quests) {
    auto row = config.Get(quest->ConfigId());
    if (row && row->Group == config::QuestGroup::Newbie) newbie.push_back(quest);
  }
  return newbie;
}

}  // namespace orvik::model
