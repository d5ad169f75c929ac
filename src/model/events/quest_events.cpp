/*
 * Raises quest progress through a notifier, giving callers a typed function in place of a direct
 * Notify call.
 */
#include "model/events/quest_events.h"

#include "framework/events/notifier.h"

namespace orvik::model {

void QuestEvents::Increase(framework::INotifier<IQuestEvent>& notifier, config::QuestType type,
                           std::int32_t delta, std::int32_t arg) {
  // The order must match the payload of IncreaseProgress; delta and arg are both std::int32_t, so
  // a swap would compile unnoticed.
  notifier.Notify<IncreaseProgress>(type, delta, arg);
}

}  // namespace orvik::model
