#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/networking/ban_data.h"
#include "model/networking/networking_exception.h"

namespace orvik::ui {

// The loading screen as start-up drives it: shown and hidden, its spinner, its progress bar and the
// label in front of the percentage.
class ILoadingPanel {
 public:
  virtual ~ILoadingPanel() = default;
  virtual bool IsShown() const = 0;
  // Switches the loader on or off; IsShown follows at once.
  virtual void Toggle(bool value) = 0;
  // Fades the loader in over `seconds`; the sound setting becomes None.
  virtual generic::Steps Show(float seconds) = 0;
  virtual generic::Steps Hide() = 0;
  virtual void ResetLoader() = 0;
  virtual void ToggleSpinner(bool value) = 0;
  virtual void ToggleProgressBar(bool value) = 0;
  virtual const std::string& Text() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual float Progress() const = 0;
  virtual void UpdateProgressBar(float progress, std::optional<std::string> text) = 0;
  // Moves the bar to `progress` in `frames` equal steps, one a frame; below one frame, at once. The
  // label is `text`, or the prefix, a blank and the whole percentage.
  virtual generic::Steps UpdateProgressBar(float progress, int frames, std::optional<std::string> text) = 0;
};

// The loader with its error screens: each routine ends when the player presses the button.
class ILoader : public ILoadingPanel {
 public:
  // A message with a title; the button shows the small-localisation text of `buttonKey` when it is a
  // known key, the text itself otherwise, and "OK" when it is empty.
  virtual generic::Steps ShowErrorMessage(std::string text, std::string title, bool showButton,
                                          std::string buttonKey) = 0;
  // The general error: the text, or the one the status names.
  virtual generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                                   std::optional<std::string> text) = 0;
  // The ban panel, refreshed every frame from the server time now: `text` gives its title and text,
  // `buttonData` whether its button can be pressed and its label.
  using BanTexts =
      std::function<std::pair<std::string, std::string>(const model::BanData&, generic::DateTime)>;
  using BanButton = std::function<std::pair<bool, std::string>(const model::BanData&, generic::DateTime)>;
  virtual generic::Steps ShowBanned(std::string icon, model::BanData ban, BanTexts text,
                                    BanButton buttonData) = 0;

  // What the login button does.
  virtual const std::function<void()>& LoginClicked() const = 0;
  virtual void SetLoginClicked(std::function<void()> action) = 0;
  // The logo stage over a covered loader, then the artwork `image` revealed.
  virtual generic::Steps ShowLogo(std::string image) = 0;
  virtual generic::Steps ShowLogin() = 0;
  virtual generic::Steps Pause() = 0;
  virtual generic::Steps Resume() = 0;
};

// The maintenance countdown (status 521) and the client-update notice (status 490).
class IGameUpdateWaiter {
 public:
  virtual ~IGameUpdateWaiter() = default;
  virtual generic::Steps Show(model::NetworkingException exc) = 0;
};

// The notice that the account is deleted or about to be.
class IAccountDeletedPopup {
 public:
  virtual ~IAccountDeletedPopup() = default;
  virtual void Show(const model::BanData& ban) = 0;
};

}  // namespace orvik::ui
