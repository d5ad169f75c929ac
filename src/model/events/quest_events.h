#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::config {
enum class QuestType : std::int32_t;
}  // namespace orvik::config

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {

class QuestData;

// The events of the QuestEvents family.
struct QuestEvents {
  struct IncreaseProgress : framework::Event<IQuestEvent, config::QuestType, std::int32_t, std::int32_t> {};
  struct UpdateData
      : framework::Event<IQuestEvent, std::map<std::string, std::shared_ptr<const QuestData>>, std::string> {
  };
  struct QuestsChanged : framework::Event<IQuestEvent> {};

  // The one way quest progress is raised.
  static void Increase(framework::INotifier<IQuestEvent>& notifier, config::QuestType type,
                       std::int32_t delta, std::int32_t arg);
};

}  // namespace orvik::model
