/*
 * Turns networking failures into a log line and a pause. HandleError and ShowBanned both go
 * through ShowError, so each failure is counted and delayed in one place.
 */
#include "app/absent/logging_error_handler.h"

#include "framework/core/logger.h"
#include "generic/routines/wait.h"

namespace orvik::app::absent {

generic::Steps LoggingErrorHandler::HandleError(model::NetworkingException exc) {
  co_yield ShowError(std::move(exc), std::nullopt);
}

generic::Steps LoggingErrorHandler::ShowError(std::optional<model::NetworkingException> exc,
                                              std::optional<std::string> text) {
  ++_shown;
  // The given text wins over the exception; with neither, the fixed message is logged.
  std::string message = text ? *text : exc ? exc->ToString() : std::string("no connection to the server");
  framework::Logger::LogError("[EnterGameErrorHandler] " + message);
  co_yield generic::Wait::Seconds(RetryPauseSeconds);
}

generic::Steps LoggingErrorHandler::ShowBanned(model::NetworkingException exc) {
  co_yield ShowError(std::move(exc), std::nullopt);
}

}  // namespace orvik::app::absent
