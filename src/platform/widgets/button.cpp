/*
 * Sends clicks of button 0 and Return or Space through Press, which checks IsInteractable; OnKey
 * returns true even when that check stops the click.
 */
#include "platform/widgets/button.h"

namespace orvik::platform {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != 0) return;
  Press();
}

bool Button::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::Down || (key.key != keys::kReturn && key.key != ' ')) return false;
  Press();
  return true;
}

void Button::Describe(Fields<Button>& f) { f.Optional("onClick", &Button::onClick); }

}  // namespace orvik::platform
