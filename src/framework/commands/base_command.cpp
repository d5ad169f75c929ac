/*
 * Holds a command through its routine by keeping the reference in the coroutine's own frame,
 * released after the body.
 */
#include "framework/commands/base_command.h"

namespace orvik::framework {

generic::Steps BaseCommand::Hold(KeepAlive hold, generic::Steps body) {
  co_yield std::move(body);
  hold.Reset();
}

}  // namespace orvik::framework
