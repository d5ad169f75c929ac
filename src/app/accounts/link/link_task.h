// The base of the steps of an account-link attempt: each runs as a routine with the attempt's shared
// arguments, reports to analytics and shows its errors in a one-button message.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/accounts/link/link_arguments.h"
#include "app/startup/initialization_task.h"

namespace orvik::localization {
class ILocalization;
}
namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::app {

class LinkTask : public InitializationTask {
 public:
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  bool Supported() const override { return true; }
  // A link step runs only with an attempt's link arguments; with start-up arguments it does nothing.
  generic::Steps Run(std::shared_ptr<TaskArguments>) final { co_return; }
  virtual generic::Steps Run(std::shared_ptr<LinkArguments> args) = 0;

  // One analytics event of the link flow on the shell's trackers: "error_message" and "some" when
  // not blank, and always "accid". Long names are shortened as the start-up events are.
  static void TrackEvent(std::string_view state, std::string_view error = {}, std::string_view data = {});

  // Shows `text` in the one-button message at the front of the queue and waits until it is closed;
  // the attempt's spinner steps aside meanwhile.
  generic::Steps ShowMessage(std::shared_ptr<LinkArguments> args, std::string text);
  // The general "could not sign in" message.
  virtual generic::Steps ShowError(std::shared_ptr<LinkArguments> args);
  bool ErrorShown() const { return _errorShown; }

 protected:
  std::string Text(const char* key) const;

  bool _errorShown = false;
};

// The message of a failed backend task, "unknown" when it has none.
std::string TaskError(const ostrel::ITask* task);

}  // namespace orvik::app
