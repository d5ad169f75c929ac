// The HUD's reminder to link the account: whether a login provider is linked, and the reminder popup
// that leads to the linking screen.
#pragma once

#include <optional>

#include "framework/container/dependent.h"
#include "model/players/account_link_hint.h"

namespace orvik::framework {
template <class G>
class INotifier;
}
namespace orvik::model {
struct IUIEvent;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::app {

class AccountLinkHint final : public model::IAccountLinkHint, public framework::IDependent {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  std::optional<bool> AccountLinked() const override;
  void ShowHint() override;
};

}  // namespace orvik::app
