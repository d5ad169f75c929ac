/*
 * Declares two achievement messages: a bare signal, and one that shares a read-only record, which
 * a listener may keep after the notification.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

struct AchievementData;

// The events of the AchievementEvents family.
struct AchievementEvents {
  struct AchievementsUpdated : framework::Event<IAchievementEvent> {};
  struct AchievementWatched : framework::Event<IAchievementEvent, std::shared_ptr<const AchievementData>> {};
};

}  // namespace orvik::model
