/*
 * Runs the popup that links two devices by a code. The player picks a side: the old device
 * requests a code and shows it with a countdown, the new device types it in and sends it. Clicks
 * leave as dispatched signals, and the outcome comes back through OnGotCode and OnLinkResult. The
 * popup and the dialog it covers take turns being visible, and closing returns the popup to the
 * choice of side.
 */
#include "features/accounts/link_panel/connect_device_popup.h"

#include <cmath>

#include <fmt/format.h>

#include "localization/localization.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/input_field.h"

namespace orvik::features::accounts {

namespace {

const std::string& Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

// Codes are letters and digits; only ASCII letters change.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

void ConnectDevicePopup::SetUp() {
  // Show and Close both call this, so the first of them does the work and later calls must not
  // hide the popup again.
  if (_setUp) return;
  _setUp = true;
  platform::SetText(_oldGroupText, "");
  OwnerNode().SetActive(false);
  Reset();
}

void ConnectDevicePopup::Reset() {
  platform::SetText(_newGroupErrorText, "");
  // Zero stops the countdown, so Update leaves the timer alone until the next code.
  _validTime = 0;
  if (platform::InputField* input = _codeInput.Get()) input->SetText("", false);
  platform::SetText(_codeText, "");
  platform::SetActive(_selectionGroup, true);
  platform::SetActive(_oldGroup, false);
  platform::SetActive(_newGroup, false);
}

void ConnectDevicePopup::Show() {
  // Must come before the node is activated, because the first SetUp deactivates it.
  SetUp();
  platform::SetText(_oldGroupText, Text(NewBtnTxt));
  OwnerNode().SetActive(true);
  platform::SetActive(_covered, false);
}

void ConnectDevicePopup::Close() {
  SetUp();
  OwnerNode().SetActive(false);
  platform::SetActive(_covered, true);
  // Resetting on the way out clears the old code and typed text, so the next Show starts at the
  // choice of side.
  Reset();
}

void ConnectDevicePopup::Covers(platform::Node* dialog) {
  _covered = dialog;
  // Brings a newly given dialog in line with the popup's present state, so it is hidden at once if
  // the popup is already open.
  platform::SetActive(_covered, !Shown());
}

bool ConnectDevicePopup::Shown() const { return OwnerNode().ActiveSelf(); }

void ConnectDevicePopup::OnOldDeviceClick() {
  // Only asks for the code; the text and the countdown are filled in when OnGotCode is called.
  RequestLinkCode.Dispatch();
  platform::SetActive(_selectionGroup, false);
  platform::SetActive(_oldGroupErrorText, false);
  platform::SetActive(_oldGroup, true);
}

void ConnectDevicePopup::OnNewDeviceClick() {
  platform::SetActive(_selectionGroup, false);
  platform::SetActive(_newGroup, true);
  EnterCodeOpened.Dispatch();
}

void ConnectDevicePopup::OnGotCode(const std::string& code, double remainingSeconds) {
  // A remaining time below zero becomes 0, which shows 00:00 and starts no countdown.
  _validTime = std::max(0.0, remainingSeconds);
  platform::SetText(_oldGroupTimerText, CountdownText(_validTime));
  platform::SetActive(_oldGroupTimerGroup, true);
  platform::SetText(_codeText, code);
}

std::string ConnectDevicePopup::CountdownText(double seconds) {
  // Part seconds are cut off: 125.9 becomes 125 and reads 02:05.
  const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
  return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void ConnectDevicePopup::Update(const platform::FrameTime& time) {
  // Comparing a double with exactly 0 works because the end of the countdown stores 0 instead of
  // leaving a small negative rest.
  if (_validTime == 0) return;
  // Uses the unscaled frame time, since the code runs out in real time whatever the speed of the
  // game clock.
  _validTime -= time.unscaledDelta;
  if (_validTime > 0) {
    platform::SetText(_oldGroupTimerText, CountdownText(_validTime));
    return;
  }
  // The text keeps its last value; the countdown stops.
  _validTime = 0;
  platform::SetActive(_oldGroupErrorText, false);
  platform::SetActive(_oldGroupTimerGroup, true);
}

void ConnectDevicePopup::OnCodeClick() {
  // Before a code has arrived the label is empty, and a click leaves the clipboard as it was.
  if (platform::Label* code = _codeText.Get(); code && !code->Text().empty())
    platform::Clipboard::SetText(std::string(code->Text()));
}

void ConnectDevicePopup::OnSendClick() {
  const std::string typed = _codeInput.Get() ? _codeInput.Get()->Text() : std::string();
  if (typed.empty()) {
    SetError(ErrEmptyCode);
    return;
  }
  // The old error is cleared before the dispatch, so an error set by a quick answer is not wiped.
  platform::SetText(_newGroupErrorText, "");
  // The code goes out in lower case, so the player may type it in either case.
  SendCode.Dispatch(Lower(typed));
}

void ConnectDevicePopup::SetError(const char* key) { platform::SetText(_newGroupErrorText, Text(key)); }

// Only success closes the popup. After an error the typed code stays in the field, so the player
// can correct it and send again.
void ConnectDevicePopup::OnLinkResult(model::LinkTaskError error) {
  switch (error) {
    case model::LinkTaskError::None:
      Close();
      break;
    case model::LinkTaskError::Expired:
      SetError(ErrExpiredCode);
      break;
    case model::LinkTaskError::Forbidden:
      SetError(ErrLinkToSelf);
      break;
    // Any error without a text of its own, including one added later, is shown as an invalid code.
    default:
      SetError(ErrInvalidCode);
      break;
  }
}

// Ties the names used by the template to members and click handlers. The names are plain strings,
// so renaming a member here does not rename it in the template.
void ConnectDevicePopup::Describe(platform::Fields<ConnectDevicePopup>& f) {
  f.Required("_selectionGroup", &ConnectDevicePopup::_selectionGroup)
      .Required("_oldGroup", &ConnectDevicePopup::_oldGroup)
      .Optional("_oldGroupText", &ConnectDevicePopup::_oldGroupText)
      .Required("_codeText", &ConnectDevicePopup::_codeText)
      .Optional("_oldGroupErrorText", &ConnectDevicePopup::_oldGroupErrorText)
      .Required("_oldGroupTimerGroup", &ConnectDevicePopup::_oldGroupTimerGroup)
      .Required("_oldGroupTimerText", &ConnectDevicePopup::_oldGroupTimerText)
      .Required("_newGroup", &ConnectDevicePopup::_newGroup)
      .Required("_codeInput", &ConnectDevicePopup::_codeInput)
      .Required("_newGroupErrorText", &ConnectDevicePopup::_newGroupErrorText)
      .Method("OnOldDeviceClick", &ConnectDevicePopup::OnOldDeviceClick)
      .Method("OnNewDeviceClick", &ConnectDevicePopup::OnNewDeviceClick)
      .Method("OnCloseClick", &ConnectDevicePopup::OnCloseClick)
      .Method("OnCodeClick", &ConnectDevicePopup::OnCodeClick)
      .Method("OnSendClick", &ConnectDevicePopup::OnSendClick);
}

}  // namespace orvik::features::accounts
