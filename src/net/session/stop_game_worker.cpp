#include "net/session/stop_game_worker.h"

#include "model/events/global_events.h"

namespace orvik::net {

void StopGameWorker::Please(bool subscribe, framework::INotifier<framework::IGlobalEvent>& global) {
  global.Please<model::GlobalEvents::GameStopped>(subscribe, this, &StopGameWorker::OnGameStopped);
}

void StopGameWorker::OnGameStopped(model::StopArgs args) {
  // A session start rebuilds the screens itself; any other stop leaves the bare HUD behind.
  if (!args.startSession) {
    _targets.HideActiveViews();
    _targets.OpenHudPanel();
    for (std::string_view view : {"InfoPanelView", "GameHUDView", "WorldMapUIView"})
      _targets.HideView(view, true);
    _targets.CloseAllPopups();
    _targets.ResetFade();
  }
  _targets.ResetSpinner();
  _targets.ResetInteraction();
  _targets.ToggleInteraction(false, this);
}

}  // namespace orvik::net
