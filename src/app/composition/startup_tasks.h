#pragma once

#include <vector>

#include "app/startup/abstract_command.h"

namespace orvik::app::composition {

// The task objects of the first start, in the order they are made; a type that is missing here is
// skipped when its entry comes.
TaskList FirstStartTasks();
// The first start's run list.
std::vector<TaskEntry> FirstStartList();

// The tasks of the reconnect and of the realm switch to a new profile.
TaskList ReconnectTasks();
// The reconnect's run list: the session, the content check, the restore, then the profile beside it.
std::vector<TaskEntry> ReconnectList();
// The realm switch to a new profile: the profile before the restore, both waited for.
std::vector<TaskEntry> CreateGameList();

}  // namespace orvik::app::composition
