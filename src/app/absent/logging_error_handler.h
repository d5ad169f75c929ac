#pragma once

#include <optional>
#include <string>

#include "model/networking/error_handler.h"

namespace orvik::app::absent {

// The start-up's error handler until the loader screen can show errors: it logs the failure and
// lets the caller try again after a pause.
class LoggingErrorHandler final : public model::IErrorHandler {
 public:
  static constexpr float RetryPauseSeconds = 2.0F;

  generic::Steps HandleError(model::NetworkingException exc) override;
  generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                           std::optional<std::string> text) override;
  generic::Steps ShowBanned(model::NetworkingException exc) override;

  int Shown() const { return _shown; }

 private:
  int _shown = 0;
};

}  // namespace orvik::app::absent
