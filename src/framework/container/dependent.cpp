#include "framework/container/dependent.h"

namespace orvik::framework {

// Bases are constructed before the classes derived from them, so a slot whose owner differs from the
// current first group starts a new, more derived group at the front: the list reads derived class first,
// each class in declaration order.
void IDependent::Attach(DependencySlot& slot) {
  if (_groupTail == nullptr || _firstSlot->_owner != slot._owner) {
    slot._next = _firstSlot;
    _firstSlot = &slot;
  } else {
    slot._next = _groupTail->_next;
    _groupTail->_next = &slot;
  }
  _groupTail = &slot;
}

}  // namespace orvik::framework
