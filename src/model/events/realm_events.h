/*
 * Event types of the IRealmEvent group, mostly bare signals after which a handler reads the
 * realm's state itself.
 */
#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"
#include "model/realm/realm_activity.h"

namespace orvik::model {

// The events of the RealmEvents family.
struct RealmEvents {
  struct RealmDataInitialized : framework::Event<IRealmEvent> {};
  // The only event here with a payload, which lets a handler pick out the activity it cares about.
  struct RealmActivityLaunched : framework::Event<IRealmEvent, ActivityType> {};
  struct DayChanged : framework::Event<IRealmEvent> {};
  struct CurrentRealmUpdated : framework::Event<IRealmEvent> {};
};

}  // namespace orvik::model
