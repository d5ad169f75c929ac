#pragma once

#include <cmath>

#include "generic/lifetime/ref.h"
#include "gui/widgets/event_trigger.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"

namespace orvik::gui {

// Press-and-hold timing shared by the number pickers: one step at the press, none until the hold
// threshold, then ceil((held - threshold) * factor) steps a frame.
struct PressRepeat {
  float holdThreshold = 0.35F;
  float scrollFactor = 1.0F;
  bool pressed = false;
  bool increasing = false;
  float timePressed = 0;

  void Start(bool up) {
    timePressed = 0;
    pressed = true;
    increasing = up;
  }
  void Stop() { pressed = false; }
  // The steps to take this frame.
  int Advance(float dt) {
    if (!pressed) return 0;
    timePressed += dt;
    if (timePressed < holdThreshold) return 0;
    return static_cast<int>(std::ceil((timePressed - holdThreshold) * scrollFactor));
  }
};

// Adds to the button a trigger that starts the owner's press (StartPress(up)) when a pointer goes
// down on it and ends it (EndPress) when the pointer lifts; an owner that is gone is left alone.
template <class Owner>
generic::Ref<EventTrigger> AddPressTrigger(platform::Button& button, generic::Ref<Owner> owner, bool up) {
  auto& trigger = button.OwnerNode().AddComponent<EventTrigger>();
  trigger.AddHandler(TriggerEvent::PointerDown, [owner, up] {
    if (auto* o = owner.Get()) o->StartPress(up);
  });
  trigger.AddHandler(TriggerEvent::PointerUp, [owner] {
    if (auto* o = owner.Get()) o->EndPress();
  });
  return generic::Ref<EventTrigger>(&trigger);
}

}  // namespace orvik::gui
