#pragma once

#include <functional>
#include <vector>

#include "generic/enums/enums.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

ORVIK_ENUM(TriggerEvent, std::uint8_t, PointerDown = 0, PointerUp = 1)

// Calls what was added for a press or a release of the primary pointer button on its node.
class EventTrigger final : public platform::Component,
                           public platform::IPointerDownHandler,
                           public platform::IPointerUpHandler {
 public:
  void OnPointerDown(platform::PointerEventData& data) override { Run(TriggerEvent::PointerDown, data); }
  void OnPointerUp(platform::PointerEventData& data) override { Run(TriggerEvent::PointerUp, data); }

  // The callback hears only the primary button.
  void AddHandler(TriggerEvent type, std::function<void()> callback) {
    _entries.push_back({type, std::move(callback)});
  }

  static void Describe(platform::Fields<EventTrigger>&) {}

 private:
  void Run(TriggerEvent type, const platform::PointerEventData& data) {
    if (data.button != 0) return;
    auto entries = _entries;  // a callback may add more
    for (const auto& entry : entries) {
      if (entry.type == type && entry.callback) entry.callback();
    }
  }
  struct Entry {
    TriggerEvent type;
    std::function<void()> callback;
  };
  std::vector<Entry> _entries;
};

}  // namespace orvik::gui
