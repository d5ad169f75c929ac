#pragma once

#include <memory>

#include "framework/commands/base_command.h"
#include "model/networking/ban_data.h"

#include "model/events/event_groups.h"

namespace orvik::framework {
class IGlobalContainer;
template <class G>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
class Steps;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
class InfoPopupArgs;
}  // namespace orvik::ui

namespace orvik::app {

// Answers a game-server request that failed while the game runs: the game stops, and the player gets
// the way back that the failure calls for, mostly the no-connection popup whose button reconnects.
class ShowNetworkingErrorPopupCommand final
    : public framework::Command<std::shared_ptr<const model::NetworkingException>> {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);

  void Execute(std::shared_ptr<const model::NetworkingException> exception) override;

  // The ban notice at the current server time: the reason, the time left, and a button that
  // reconnects once the ban is over, or opens the store page for a build the server refuses.
  std::shared_ptr<ui::InfoPopupArgs> GetPopupArgs(const model::BanData& data);
  // While the ban notice is open, rebuilds it every frame so that its times follow the server clock.
  generic::Steps UpdatePopup();

 private:
  void ShowBan(const model::BanData& ban);
  void ContinueGame();

  bool _popupClosed = false;
  model::BanData _banData;
};

}  // namespace orvik::app
