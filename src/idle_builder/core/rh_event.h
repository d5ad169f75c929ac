// The multicast events of the builder core: called oldest subscription first, on a snapshot, so a
// handler may subscribe, unsubscribe or raise other events while one is being raised.
#pragma once

#include "generic/handlers/notification_list.h"

namespace orvik::idle_builder {

template <class... Args>
using RhEvent = generic::NotificationList<Args...>;

}  // namespace orvik::idle_builder
