// Asks the player which of two game accounts to keep: fetches a summary of each from the game server,
// shows them side by side and reports the confirmed choice.
#pragma once

#include <functional>
#include <optional>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/players/select_account_controller.h"

namespace orvik::config {
class IBankConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::framework {
class IApplication;
}
namespace orvik::model {
class IGameplayController;
class IProfileHelper;
struct Player;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::accounts {

struct SelectAccountData;

class SelectAccountController final : public model::ISelectAccountController,
                                      public framework::IDependent,
                                      public generic::Tracked {
 public:
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::IApplication, Application);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  bool IsShown() const override { return _shown; }
  generic::Steps Show(ostrel::AccountPtr other, std::function<void(bool keepCurrent)> result,
                      std::function<void(const model::NetworkingException&)> error,
                      std::function<void()> onShown) override;

  // The card's summary of a profile and the number of profiles beside it.
  SelectAccountData Summary(const model::Player& player, std::int32_t profiles) const;

 private:
  void Pause(bool paused);

  bool _shown = false;
};

}  // namespace orvik::features::accounts
