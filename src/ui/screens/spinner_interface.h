#pragma once

#include <string>
#include <utility>

#include "generic/handlers/handler.h"

namespace orvik::generic {
class Tracked;
}  // namespace orvik::generic

namespace orvik::ui {

// The busy overlay that many owners may hold at once: it stays up until the last owner lets go.
class ISpinner {
 public:
  virtual ~ISpinner() = default;

  // The spinner graphic is shown.
  virtual bool IsActive() const = 0;
  // Raised when the last owner releases the spinner.
  virtual void AddOnClose(generic::Handler<> handler) = 0;
  virtual void RemoveOnClose(generic::Handler<> handler) = 0;
  // Takes (`enable`) or releases the spinner for `owner`.
  virtual void Toggle(bool enable, const generic::Tracked* owner, float initialAlpha, bool fullMode,
                      float customAlpha, bool fadeOnly, bool highOrder) = 0;
  void Toggle(bool enable, const generic::Tracked* owner) {
    Toggle(enable, owner, 0, false, 0, false, false);
  }
  // Drops every owner and hides everything at once.
  virtual void Reset() = 0;
  // Shows the text line, or hides it for a blank text.
  virtual void ShowText(const std::string& text) = 0;
  virtual void ToggleTest(bool value) = 0;
  virtual bool TestVisible() const = 0;
};

// The spinner held for one owner while this lives: a routine that waits behind the spinner holds one
// in its frame, so that however the routine ends (run out, broken, or stopped with its screen) the
// spinner is let go with it.
class SpinnerHold {
 public:
  SpinnerHold(ISpinner* spinner, const generic::Tracked* owner) : _spinner(spinner), _owner(owner) {
    if (_spinner != nullptr) _spinner->Toggle(true, _owner);
  }
  SpinnerHold(const SpinnerHold&) = delete;
  SpinnerHold& operator=(const SpinnerHold&) = delete;
  ~SpinnerHold() { Release(); }

  // Lets the spinner go now; later calls do nothing.
  void Release() {
    if (ISpinner* spinner = std::exchange(_spinner, nullptr)) spinner->Toggle(false, _owner);
  }

 private:
  ISpinner* _spinner;
  const generic::Tracked* _owner;
};

}  // namespace orvik::ui
