#include "net/sync/validation_task.h"

namespace orvik::net {

ValidationTask::ValidationTask(std::vector<ValidationEvent> events, std::vector<CustomHeader> headers)
    : DictTask(HttpMethod::PUT, "/session", {}, std::move(headers)), _events(std::move(events)) {}

generic::Steps ValidationTask::Prepare() {
  if (_events.empty() && Body) co_return;
  generic::Json body = generic::Json::MakeArray();
  for (ValidationEvent& event : _events) {
    if (event.Type == validation_event_type::StateUpdated && !event.EventData.Contains("state")) {
      event.EventData.Set("state", event.Storage.value_or(generic::Json()));
      event.Storage.reset();
      // Serialising a snapshot is the heavy part: leave the rest of the frame to the game.
      co_yield generic::NextFrame();
    }
    body.Push(std::move(event.EventData));
  }
  _events.clear();
  Body = generic::WriteJson(body);
}

}  // namespace orvik::net
