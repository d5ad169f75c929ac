/*
 * Shows one rating layout and runs the chosen answer before closing.
 */
#include "ui/popups/rate_game_popup.h"

#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::ui {

void RateGameUIPopup::OnShow(std::shared_ptr<RateGameUIPopupArgs> args) {
  // Null arguments give -1, which matches no index and hides every layout; Variant 1 shows only
  // the second.
  int variant = args ? args->Variant : -1;
  for (std::size_t i = 0; i < _roots.size(); ++i)
    platform::SetActive(_roots[i], static_cast<int>(i) == variant);
  _onOk = args ? args->OnOk : nullptr;
  _onBack = args ? args->OnBack : nullptr;
}

void RateGameUIPopup::OnOkClick() {
  // A press after closing or during a suspension is ignored.
  if (CurrentState() != State::Opened) return;
  // Called through a copy, because OnShow replaces the member if the answer shows this popup
  // again.
  if (std::function<void()> ok = _onOk) ok();
  Close();
}

void RateGameUIPopup::OnBackClick() {
  if (CurrentState() != State::Opened) return;
  if (std::function<void()> back = _onBack) back();
  Close();
}

void RateGameUIPopup::Describe(platform::Fields<RateGameUIPopup>& f) {
  f.Optional("_roots", &RateGameUIPopup::_roots)
      .Method("OnOkClick", &RateGameUIPopup::OnOkClick)
      .Method("OnBackClick", &RateGameUIPopup::OnBackClick)
      .Method("OnBackdropClick", &RateGameUIPopup::OnBackdropClick);
}

}  // namespace orvik::ui
