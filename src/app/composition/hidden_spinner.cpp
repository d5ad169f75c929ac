/*
 * Counts each owner once and raises the close event only when a disable removes the last one.
 */
#include "app/composition/hidden_spinner.h"

namespace orvik::app::composition {

void HiddenSpinner::Toggle(bool enable, const generic::Tracked* owner, float, bool, float, bool, bool) {
  if (enable) {
    _owners.insert(owner);
    return;
  }
  if (_owners.erase(owner) && _owners.empty()) _onClose.Raise();
}

}  // namespace orvik::app::composition
