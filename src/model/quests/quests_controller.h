// The client's working copy of the player's quests: the records the server sends, the progress
// counted here for the kinds the client sees happen, and that progress on its way to the server.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "model/quests/quest_data.h"

namespace orvik::config {
class IQuestsConfig;
}

namespace orvik::model {

using QuestRecords = std::map<std::string, std::shared_ptr<QuestData>>;

class IQuestsController {
 public:
  virtual ~IQuestsController() = default;
  // The daily-tasks record; null without one.
  virtual IEverydayQuestData* Everyday() const = 0;
  // The newbie record; null without one.
  virtual INewbiqQuestData* Newbiq() const = 0;
  // The daily points earned in the current cycle.
  virtual std::int32_t EverydayScores() const = 0;
  virtual const QuestRecords& Quests() const = 0;
  // Config id to progress counted here and not sent yet; whoever sends it clears it.
  virtual generic::OrderedMap<std::int32_t, std::int32_t>& LocalChanges() = 0;
  // Applies a server list; `source` only names where it came from.
  virtual void Update(const std::map<std::string, std::shared_ptr<const QuestData>>& data,
                      const std::string& source) = 0;
  virtual bool CanSeeNewbieTasks() const = 0;
};

namespace QuestsControllerExtensions {
// The quests whose config row is a newbie quest.
std::vector<std::shared_ptr<QuestData>> NewbieQuests(const QuestRecords& quests,
                                                     const config::IQuestsConfig& config);
}  // namespace QuestsControllerExtensions

}  // namespace orvik::model
