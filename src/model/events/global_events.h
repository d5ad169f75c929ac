/*
 * Declares the messages that follow the game as a whole, from start through focus changes to
 * stopping. They use the framework's own event group rather than one of the model's.
 */
#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "framework/events/notifier.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class IGlobalContainer;
}  // namespace orvik::framework

namespace orvik::model {

// The events of the GlobalEvents family.
struct GlobalEvents {
  // The container is only declared above, so a listener that uses it must include its definition.
  struct GameStart : framework::Event<IGlobalEvent, framework::IGlobalContainer*> {};
  struct GameUpdate : framework::Event<IGlobalEvent, float> {};
  struct WindowFocusChanged : framework::Event<IGlobalEvent, bool> {};
  struct GamePausedOrLostFocus : framework::Event<IGlobalEvent, bool> {};
  struct GameUnpausedOrGainedFocus : framework::Event<IGlobalEvent> {};
  struct GameQuit : framework::Event<IGlobalEvent, bool> {};
  struct GameWantsQuit : framework::Event<IGlobalEvent, bool> {};
  // StopArgs defaults startSession to false, so a sender that sets just the reason announces a
  // stop with no session start after it.
  struct GameStopped : framework::Event<IGlobalEvent, StopArgs> {};
  struct ClickerHide : framework::Event<IGlobalEvent> {};
  struct ClickerShow : framework::Event<IGlobalEvent> {};
  struct ServerFilesUpdated : framework::Event<IGlobalEvent> {};
};

}  // namespace orvik::model
