/*
 * Forwards both calls to LinkHintTask; the popup needs all three services, and without one of them
 * ShowHint does nothing.
 */
#include "app/accounts/account_link_hint.h"

#include "app/accounts/link_account_task.h"

namespace orvik::app {

std::optional<bool> AccountLinkHint::AccountLinked() const { return LinkHintTask::AccountLinked(); }

void AccountLinkHint::ShowHint() {
  if (PopupManager && ScreenManager && UINotifier)
    LinkHintTask::ShowHint(*PopupManager, *ScreenManager, *UINotifier);
}

}  // namespace orvik::app
