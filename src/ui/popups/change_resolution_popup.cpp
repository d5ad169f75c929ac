/*
 * Lets the player step through display sizes and pick windowed or full screen, and applies nothing
 * until yes is clicked. OnShow copies the display's current state into SelectedResolution and
 * FullScrean; the arrows and the toggle then change only those two fields. Refresh redraws the
 * size after a step, and OnYesClick hands both fields to SetupResolution. Going back just closes,
 * and the next OnShow overwrites whatever was picked.
 */
#include "ui/popups/change_resolution_popup.h"

#include "engine/monitor/resolution_extensions.h"
#include "engine/orientation/orientation.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/toggle.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::ui {

namespace {
// Asked anew at each use, so the list of sizes follows the orientation at that moment.
bool Landscape() { return engine::OR::Landscape(); }
}  // namespace

void ChangeResolutionUIPopup::OnShow(std::shared_ptr<ChangeResolutionUIPopupArgs>) {
  SelectedResolution = engine::ResolutionExtensions::CurrentResolution();
  FullScrean = engine::ResolutionExtensions::FullScreen();
  // The toggle means windowed.
  if (platform::Toggle* toggle = _windowed.Get()) toggle->SetIsOn(!FullScrean, false);
  Refresh();
  // The dialog is placed only when both nodes exist, because they are dereferenced for the call.
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
}

void ChangeResolutionUIPopup::Refresh() {
  platform::Label* label = _resolutionText.Get();
  if (!label) return;
  engine::Resolution current = engine::ResolutionExtensions::CurrentResolution();
  // Sizes are compared through their Uniq values, and the current one is read again at each call.
  // Stepping away and back therefore restores the current colour.
  bool isCurrent = engine::resolutions::Uniq(SelectedResolution) == engine::resolutions::Uniq(current);
  label->SetColor(isCurrent ? _currentColor : _otherColor);
  platform::SetText(label, engine::resolutions::MakeString(SelectedResolution));
  // The sizes wrap round, so either arrow leads somewhere while the display has two or more.
  const bool more = engine::ResolutionExtensions::Resolutions(true, Landscape()).size() > 1;
  ShowPagingArrow(_prevButton.Get(), more);
  ShowPagingArrow(_nextButton.Get(), more);
}

// Steps through the list with the same two arguments that Refresh uses to count it. They must stay
// alike here, in OnNextClick and in Refresh, or the arrows could be shown for a different list
// than the one stepped through.
void ChangeResolutionUIPopup::OnPrevClick() {
  SelectedResolution = engine::ResolutionExtensions::Prev(SelectedResolution, true, Landscape());
  Refresh();
}

void ChangeResolutionUIPopup::OnNextClick() {
  SelectedResolution = engine::ResolutionExtensions::Next(SelectedResolution, true, Landscape());
  Refresh();
}

void ChangeResolutionUIPopup::OnWindowedChanged(bool windowed) { FullScrean = !windowed; }

void ChangeResolutionUIPopup::OnYesClick() {
  // Clicks outside the Opened state are ignored, so a click that arrives while the popup is
  // closing does not apply the size again.
  if (CurrentState() != State::Opened) return;
  engine::ResolutionExtensions::SetupResolution(SelectedResolution, FullScrean);
  Close();
}

void ChangeResolutionUIPopup::OnBackClick() {
  if (CurrentState() == State::Opened) Close();
}

void ChangeResolutionUIPopup::Describe(platform::Fields<ChangeResolutionUIPopup>& f) {
  f.Optional("_resolutionText", &ChangeResolutionUIPopup::_resolutionText)
      .Optional("currentColor", &ChangeResolutionUIPopup::_currentColor)
      .Optional("otherColor", &ChangeResolutionUIPopup::_otherColor)
      .Optional("_windowed", &ChangeResolutionUIPopup::_windowed)
      .Optional("_prevButton", &ChangeResolutionUIPopup::_prevButton)
      .Optional("_nextButton", &ChangeResolutionUIPopup::_nextButton)
      .Optional("_dialog", &ChangeResolutionUIPopup::_dialog)
      .Optional("_backdrop", &ChangeResolutionUIPopup::_backdrop)
      .Method("OnPrevClick", &ChangeResolutionUIPopup::OnPrevClick)
      .Method("OnNextClick", &ChangeResolutionUIPopup::OnNextClick)
      .Method("OnYesClick", &ChangeResolutionUIPopup::OnYesClick)
      .Method("OnBackClick", &ChangeResolutionUIPopup::OnBackClick)
      .Method("OnBackdropClick", &ChangeResolutionUIPopup::OnBackdropClick)
      .Method("OnWindowedChanged", &ChangeResolutionUIPopup::OnWindowedChanged);
}

// The arguments carry no data and OnShow ignores them; they only satisfy the argument type that
// PopupOf is given.
void ShowChangeResolutionPopup(IPopupManager& popups) {
  popups.ShowPopup<ChangeResolutionUIPopup>(std::make_shared<ChangeResolutionUIPopupArgs>());
}

}  // namespace orvik::ui
