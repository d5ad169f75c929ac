/*
 * Moves a popup between closed, opened and suspended by toggling its content node. Awake starts it
 * closed, Show and Restore open it, and Suspend hides it while keeping its Closed callback
 * untouched. Close hides it and then runs that callback, which is how the manager learns to
 * advance its queue.
 */
#include "ui/popups/popup.h"

#include <utility>

#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {
// Built on first use, so the sink can be set before other static objects of the program exist.
Popup::BlockerSink& TheSink() {
  static Popup::BlockerSink sink;
  return sink;
}
void ReportBlocker(bool opened, const Popup* popup) {
  if (const Popup::BlockerSink& sink = TheSink()) sink(opened, popup);
}
}  // namespace

void Popup::SetBlockerSink(BlockerSink sink) { TheSink() = std::move(sink); }

void Popup::ShowContent(bool shown) {
  if (platform::Node* content = _content.Get(); content && content->ActiveSelf() != shown)
    content->SetActive(shown);
}

void Popup::Awake() {
  Init();
  _state = State::Closed;
  ShowContent(false);
  // Runs before any Show, so an override of OnClose must cope with a popup that was never filled.
  OnClose();
}

bool Popup::TryClose() {
  Close();
  return true;
}

void Popup::Show(std::shared_ptr<PopupArgs>) {
  ShowContent(true);
  _state = State::Opened;
  ReportBlocker(true, this);
}

void Popup::Close() {
  ShowContent(false);
  OnClose();
  _state = State::Closed;
  // Taken first: the callback may show this popup again and set a new one.
  if (std::function<void()> closed = Closed) closed();
  ReportBlocker(false, this);
}

void Popup::Suspend(Popup* peek) {
  ShowContent(false);
  OnSuspend(peek);
  _state = State::Suspended;
  ReportBlocker(false, this);
}

void Popup::Restore() {
  ShowContent(true);
  _state = State::Opened;
  ReportBlocker(true, this);
}

void Popup::Describe(platform::Fields<Popup>& f) { f.Optional("_content", &Popup::_content); }

bool PopupBlocker::TryClose() {
  if (_tryCloseBlocked) {
    OnTryCloseBlocked.Dispatch();
    return false;
  }
  Close();
  return true;
}

void PopupBlocker::OnDisable() {
  // The state check keeps an already closed blocker from running its close callback again.
  if (_autoClose && (CurrentState() == State::Opened || CurrentState() == State::Suspended)) Close();
}

void PopupBlocker::Describe(platform::Fields<PopupBlocker>& f) {
  f.Optional("autoClose", &PopupBlocker::_autoClose)
      .Optional("tryCloseBlocked", &PopupBlocker::_tryCloseBlocked);
}

}  // namespace orvik::ui
