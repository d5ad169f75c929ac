#pragma once

#include <optional>
#include <string>

#include "ui/client/loader_interface.h"

namespace orvik::app::composition {

// The loading screen until the scene has one: it keeps its state and shows nothing. An error is
// written to the log, and its button counts as pressed after a pause, so that the step is tried again.
class QuietLoader final : public ui::ILoader, public ui::IGameUpdateWaiter, public ui::IAccountDeletedPopup {
 public:
  static constexpr float RetryPauseSeconds = 2.0F;

  bool IsShown() const override { return _shown; }
  void Toggle(bool value) override { _shown = value; }
  generic::Steps Show(float seconds) override;
  generic::Steps Hide() override;
  void ResetLoader() override { _progress = 0; }
  void ToggleSpinner(bool) override {}
  void ToggleProgressBar(bool value) override { _progressBar = value; }
  const std::string& Text() const override { return _text; }
  void SetText(std::string text) override { _text = std::move(text); }
  float Progress() const override { return _progress; }
  void UpdateProgressBar(float progress, std::optional<std::string>) override { _progress = progress; }
  generic::Steps UpdateProgressBar(float progress, int frames, std::optional<std::string> text) override;

  generic::Steps ShowErrorMessage(std::string text, std::string title, bool showButton,
                                  std::string buttonKey) override;
  generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                           std::optional<std::string> text) override;
  generic::Steps ShowBanned(std::string icon, model::BanData ban, BanTexts text,
                            BanButton buttonData) override;
  const std::function<void()>& LoginClicked() const override { return _loginClicked; }
  void SetLoginClicked(std::function<void()> action) override { _loginClicked = std::move(action); }
  generic::Steps ShowLogo(std::string) override { co_return; }
  generic::Steps ShowLogin() override { co_return; }
  generic::Steps Pause() override;
  generic::Steps Resume() override;

  // The wait screen of maintenance and client updates.
  generic::Steps Show(model::NetworkingException exc) override;
  // The account-deleted notice.
  void Show(const model::BanData& ban) override;

  int ErrorsShown() const { return _errors; }

 private:
  generic::Steps Report(std::string message);

  bool _shown = false;
  bool _progressBar = false;
  float _progress = 0;
  std::string _text;
  std::function<void()> _loginClicked;
  int _errors = 0;
};

}  // namespace orvik::app::composition
