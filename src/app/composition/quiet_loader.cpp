/*
 * Keeps the loader's state in plain fields and turns its error screens into log lines. The error
 * routines share one reporting step that counts, logs and then waits, while the account-deleted
 * notice counts and logs without a pause.
 */
#include "app/composition/quiet_loader.h"

#include "framework/core/logger.h"
#include "generic/routines/wait.h"

namespace orvik::app::composition {

generic::Steps QuietLoader::Show(float) {
  _shown = true;
  co_return;
}

generic::Steps QuietLoader::Hide() {
  _shown = false;
  co_return;
}

generic::Steps QuietLoader::UpdateProgressBar(float progress, int frames, std::optional<std::string> text) {
  // Read once before the loop, because each step overwrites _progress: going from 0.2 to 0.8 in 3
  // frames gives 0.4, 0.6 and 0.8.
  float from = _progress;
  for (int i = 1; i <= frames; ++i) {
    UpdateProgressBar(from + (progress - from) * static_cast<float>(i) / static_cast<float>(frames), text);
    co_yield generic::NextFrame();
  }
  // With zero frames the loop is skipped, and this sets the target at once.
  _progress = progress;
}

generic::Steps QuietLoader::Report(std::string message) {
  ++_errors;
  framework::Logger::LogError("[Loader] " + message);
  co_yield generic::Wait::Seconds(RetryPauseSeconds);
}

generic::Steps QuietLoader::ShowErrorMessage(std::string text, std::string title, bool, std::string) {
  co_yield Report(title + ": " + text);
}

generic::Steps QuietLoader::ShowError(std::optional<model::NetworkingException> exc,
                                      std::optional<std::string> text) {
  // A given text wins over the exception, and the fixed message serves when both are absent.
  co_yield Report(text ? *text : exc ? exc->ToString() : std::string("no connection to the server"));
}

generic::Steps QuietLoader::ShowBanned(std::string, model::BanData ban, BanTexts text, BanButton) {
  // Without a text callback the title and message are empty, but the ban itself is still logged.
  auto [title, message] = text ? text(ban, ban.BackendTime) : std::pair<std::string, std::string>();
  co_yield Report(title + ": " + message + " " + ban.ToString());
}

generic::Steps QuietLoader::Pause() {
  _shown = false;
  co_return;
}

generic::Steps QuietLoader::Resume() {
  _shown = true;
  co_return;
}

generic::Steps QuietLoader::Show(model::NetworkingException exc) { co_yield Report(exc.ToString()); }

void QuietLoader::Show(const model::BanData& ban) {
  ++_errors;
  framework::Logger::LogError("[AccountDeletedPopup] " + ban.ToString());
}

}  // namespace orvik::app::composition
