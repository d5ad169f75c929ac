#pragma once

#include <string_view>

#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"

namespace orvik::net {

// What a game stop asks of the screens, popups, spinner, fade and gameplay locks; the composition serves
// it from those services.
class IGameStopTargets {
 public:
  virtual ~IGameStopTargets() = default;
  virtual void HideActiveViews() = 0;
  // Opens the game HUD as the panel, in the history, hiding the view that is open.
  virtual void OpenHudPanel() = 0;
  virtual void HideView(std::string_view viewType, bool force) = 0;
  virtual void CloseAllPopups() = 0;
  virtual void ResetFade() = 0;
  virtual void ResetSpinner() = 0;
  virtual void ResetInteraction() = 0;
  virtual void ToggleInteraction(bool enabled, const void* owner) = 0;
};

// Puts the interface back into a neutral state whenever the game stops; the start-up that follows
// enables interaction again.
class StopGameWorker final : public generic::Tracked {
 public:
  explicit StopGameWorker(IGameStopTargets& targets) : _targets(targets) {}

  void Please(bool subscribe, framework::INotifier<framework::IGlobalEvent>& global);
  void OnGameStopped(model::StopArgs args);

 private:
  IGameStopTargets& _targets;
};

}  // namespace orvik::net
