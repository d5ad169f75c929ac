/*
 * Connects a swipe detector to a wheel picker so that a fast swipe moves the picker by one item.
 * Registering subscribes to the picker's scroll start and item selection, which together maintain
 * one flag, and to the detector's swipe event, which reads that flag before stepping. The flag and
 * the direction filter live in a shared Registration, held both by the registry and by the
 * subscribed closures.
 */
#include "gui/scrolling/wheel_picker_extensions.h"

#include <memory>
#include <unordered_map>

#include "generic/lifetime/ref.h"
#include "gui/scrolling/swipe_detectors.h"
#include "gui/scrolling/wheel_picker_scroll_rect.h"

namespace orvik::gui {
namespace {

struct Registration {
  bool newItemSelected = false;
  std::function<bool(bool)> allowed;
};

// Keyed by the picker's identity, so that a destroyed picker's entry can never be taken for a
// picker made later in its memory.
std::unordered_map<generic::Ref<WheelPickerScrollRect>, std::shared_ptr<Registration>>& Registry() {
  static std::unordered_map<generic::Ref<WheelPickerScrollRect>, std::shared_ptr<Registration>> registry;
  return registry;
}

// The const_cast serves only to build the lookup key; the picker is not changed through it.
std::shared_ptr<Registration> Find(const WheelPickerScrollRect& scroll) {
  auto& registry = Registry();
  auto found =
      registry.find(generic::Ref<WheelPickerScrollRect>(const_cast<WheelPickerScrollRect*>(&scroll)));
  return found != registry.end() ? found->second : nullptr;
}

}  // namespace

void WheelPickerExtensions::RegisterFastSwipeHandling(WheelPickerScrollRect* scroll,
                                                      FastSwipeDetector* swipeDetector,
                                                      std::function<bool(bool)> handleAllowed) {
  if (scroll == nullptr || swipeDetector == nullptr || IsRegistered(*scroll)) return;
  auto registration = std::make_shared<Registration>();
  // Calling an empty std::function throws, so a missing filter is replaced by one that accepts
  // both directions.
  registration->allowed = handleAllowed ? std::move(handleAllowed) : [](bool) { return true; };
  Registry()[generic::Ref<WheelPickerScrollRect>(scroll)] = registration;
  // The flag covers one scroll: its start clears it and a selected item sets it, so a drag that
  // already changed the item is not stepped once more by its closing swipe.
  scroll->onScrollStart.Listeners.Subscribe(
      generic::Handler<int>::Closure(scroll, [registration](int) { registration->newItemSelected = false; }));
  scroll->onSelectItem.Listeners.Subscribe(
      generic::Handler<int>::Closure(scroll, [registration](int) { registration->newItemSelected = true; }));
  // The swipe comes from the detector, a different object from the picker, so the picker is held
  // by Ref and checked on each swipe.
  generic::Ref<WheelPickerScrollRect> held(scroll);
  swipeDetector->FastSwipe.Subscribe(
      generic::Handler<bool>::Closure(scroll, [registration, held](bool right) {
        WheelPickerScrollRect* picker = held.Get();
        if (picker == nullptr || registration->newItemSelected || !registration->allowed(right)) return;
        HandleFastSwipe(*picker, right);
      }));
}

void WheelPickerExtensions::HandleFastSwipe(WheelPickerScrollRect& scroll, bool right) {
  int n = scroll.itemCount();
  if (n < 2) return;
  // With 5 items and item 4 selected, a step to the right gives 5, which becomes 0 in an infinite
  // picker and is ignored in a bounded one; a step left from 0 becomes 4 in the same way.
  int index = scroll.GetSelectedItemIndex() + (right ? 1 : -1);
  if (index >= n) {
    if (!scroll.infiniteScroll()) return;
    index = 0;
  } else if (index < 0) {
    if (!scroll.infiniteScroll()) return;
    index = n - 1;
  }
  scroll.ScrollAt(index, false);
}

bool WheelPickerExtensions::IsRegistered(const WheelPickerScrollRect& scroll) {
  return Find(scroll) != nullptr;
}

bool WheelPickerExtensions::NewItemSelected(const WheelPickerScrollRect& scroll) {
  // The shared pointer is copied out of the registry, so the registration stays alive while its
  // flag is read.
  auto registration = Find(scroll);
  return registration != nullptr && registration->newItemSelected;
}

void WheelPickerExtensions::Unregister(const WheelPickerScrollRect& scroll) {
  Registry().erase(generic::Ref<WheelPickerScrollRect>(const_cast<WheelPickerScrollRect*>(&scroll)));
}

std::size_t WheelPickerExtensions::RegisteredCount() { return Registry().size(); }

}  // namespace orvik::gui
