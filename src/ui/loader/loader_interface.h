#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generic/routines/steps.h"
#include "model/networking/error_handler.h"

namespace orvik::ui {

// The loading screen as start-up sees it: shown or not, a label prefix and a progress bar.
class ILoadingPanel : public model::IErrorHandler {
 public:
  virtual bool IsShown() const = 0;
  virtual const std::string& Text() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual float Progress() const = 0;
  virtual void SetProgress(float value) = 0;
  virtual void Toggle(bool value) = 0;
  virtual void ToggleProgressBar(bool value) = 0;
  virtual generic::Steps Show(float speed) = 0;
  virtual generic::Steps UpdateProgressBar(float progress, int frames, std::optional<std::string> text) = 0;
  virtual void UpdateProgressBar(float progress, std::optional<std::string> text) = 0;
};

// The whole loader: its panels for errors, the logo and the login, and its fades.
class ILoader : public ILoadingPanel {
 public:
  virtual void SetLoginClicked(std::function<void()> action) = 0;
  virtual void ResetLoader() = 0;
  virtual generic::Steps ShowError(std::string text, std::string title, bool showButton,
                                   std::string errBtnTextKey) = 0;
  virtual generic::Steps ShowLogo(std::string image) = 0;
  virtual generic::Steps Pause() = 0;
  virtual generic::Steps Resume() = 0;
  virtual generic::Steps Hide() = 0;
  virtual generic::Steps ShowLogin() = 0;
  virtual void ToggleSpinner(bool value) = 0;
  using model::IErrorHandler::ShowError;
};

}  // namespace orvik::ui
