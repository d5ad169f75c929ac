#pragma once

#include <cstddef>
#include <functional>

namespace orvik::gui {

class FastSwipeDetector;
class WheelPickerScrollRect;

// Turns fast swipes into one-item steps of a wheel picker, unless the drag itself already changed
// the centred item. A picker is registered at most once, and leaves the registry when destroyed.
namespace WheelPickerExtensions {
// `handleAllowed` filters the swipe directions; none allows both.
void RegisterFastSwipeHandling(WheelPickerScrollRect* scroll, FastSwipeDetector* swipeDetector,
                               std::function<bool(bool)> handleAllowed = {});
// Steps the picker one item on from its last reported one (right: the next), wrapping in an
// unrestricted picker, with an eased scroll.
void HandleFastSwipe(WheelPickerScrollRect& scroll, bool right);
bool IsRegistered(const WheelPickerScrollRect& scroll);
// Whether the picker's centred item changed during its current scroll; false when unregistered.
bool NewItemSelected(const WheelPickerScrollRect& scroll);
void Unregister(const WheelPickerScrollRect& scroll);
// How many pickers are registered now.
std::size_t RegisteredCount();
}  // namespace WheelPickerExtensions

}  // namespace orvik::gui
