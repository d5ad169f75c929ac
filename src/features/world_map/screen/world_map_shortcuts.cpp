/*
 * Fades a bar's buttons in and out and forwards their presses by kind. Awake collects the buttons,
 * and the calls by kind look them up through Find, so before Awake they do nothing. ToggleButton
 * only changes whether a button can be pressed and queues it in the show or hide list; LateUpdate
 * then moves each queued button's opacity frame by frame and drops it from the list when it is
 * done. A button waits in one list at most, which lets a change of mind halfway reverse the fade.
 */
#include "features/world_map/screen/world_map_shortcuts.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::world_map {

platform::CanvasGroup* ShortcutButton::Group() const {
  return OwnerNode().GetComponent<platform::CanvasGroup>();
}

void ShortcutButton::Describe(platform::Fields<ShortcutButton>& f) {
  f.Optional("_button", &ShortcutButton::_button)
      .Optional("_glow", &ShortcutButton::_glow)
      .Optional("_text", &ShortcutButton::_text)
      .Optional("_plate", &ShortcutButton::_plate)
      .Optional("type", &ShortcutButton::Type);
}

void WorldMapShortcuts::Awake() {
  for (ShortcutButton* button :
       OwnerNode().GetComponentsInChildren<ShortcutButton>(platform::Search::IncludeInactive)) {
    _buttons.emplace_back(button);
    // The kind is fixed at this moment.
    const Shortcut type = button->Type;
    if (platform::Button* press = button->_button.Get()) {
      press->onClick.Listeners.Subscribe(generic::Handler<>::Closure(this, [this, type] {
        // A button whose kind was left Undefined stays silent.
        if (type != Shortcut::Undefined) OnClick.Invoke(type);
      }));
    }
  }
}

// Kinds missing from the enabled list are treated as absent even if the bar has such a button. If
// two buttons share a kind, the first one collected is returned.
ShortcutButton* WorldMapShortcuts::Find(Shortcut type) const {
  if (std::find(_enabled.begin(), _enabled.end(), static_cast<std::int32_t>(type)) == _enabled.end())
    return nullptr;
  for (const auto& button : _buttons)
    if (button.Get() != nullptr && button->Type == type) return button.Get();
  return nullptr;
}

void WorldMapShortcuts::ToggleButton(Shortcut type, bool isEnabled) {
  ShortcutButton* button = Find(type);
  if (button == nullptr || button->_button.Get() == nullptr) return;
  button->_button->SetInteractable(isEnabled);
  auto& to = isEnabled ? _show : _hide;
  auto& from = isEnabled ? _hide : _show;
  std::erase_if(to, [](const auto& slot) { return slot.Get() == nullptr; });
  // Queued once at most: a second entry would step the button twice a frame and double its fade
  // speed.
  if (std::none_of(to.begin(), to.end(), [&](const auto& slot) { return slot.Get() == button; }))
    to.emplace_back(button);
  // Leaving the opposite list is what turns a running fade around; it goes on from the opacity
  // already reached.
  std::erase_if(from, [&](const auto& slot) { return slot.Get() == button; });
}

void WorldMapShortcuts::ToggleGlow(Shortcut type, bool isEnabled) {
  if (ShortcutButton* button = Find(type)) platform::SetActive(button->_glow, isEnabled);
}

void WorldMapShortcuts::SetupText(Shortcut type, const std::string& text) {
  if (ShortcutButton* button = Find(type)) {
    platform::SetText(button->_text, text);
    platform::SetActive(button->_plate, !text.empty());
  }
}

bool WorldMapShortcuts::IsShown(Shortcut type) const {
  ShortcutButton* button = Find(type);
  if (button == nullptr || !button->OwnerNode().ActiveSelf()) return false;
  platform::CanvasGroup* group = button->Group();
  // Without a canvas group there is no opacity to wait for, so being active is enough.
  return group == nullptr || group->Alpha() >= 1;
}

// Moves one button a step and returns true when it has arrived. Without a canvas group it switches
// at once.
bool WorldMapShortcuts::Step(ShortcutButton& button, bool show, bool force, float delta) {
  platform::Node& root = *button.Root();
  platform::CanvasGroup* group = button.Group();
  if (group == nullptr) {
    root.SetActive(show);
    return true;
  }
  // Must be active before fading in, while a fade out deactivates the node only at its end, so
  // that the fade can be seen.
  if (show && !root.ActiveSelf()) root.SetActive(true);
  // At speed 6 a full fade takes a sixth of a second. From 0.5, a frame of 0.05 s adds 0.3 and
  // gives 0.8; the next gives 1.1, which is clamped to 1 and ends the fade.
  const float a = group->Alpha() + (show ? delta : -delta) * ButtonShowSpeed;
  group->SetAlpha(force ? (show ? 1.0F : 0.0F) : std::clamp(a, 0.0F, 1.0F));
  if (force || (show ? a >= 1 : a <= 0)) {
    if (!show) root.SetActive(false);
    return true;
  }
  return false;
}

void WorldMapShortcuts::StepList(std::vector<generic::Ref<ShortcutButton>>& list, bool show, bool force,
                                 float delta) {
  for (auto& slot : list) {
    // Finished entries are only cleared here and erased after the loop, since erasing inside it
    // would invalidate the iteration.
    if (ShortcutButton* button = slot.Get(); button != nullptr && Step(*button, show, force, delta))
      slot = nullptr;
  }
  std::erase_if(list, [](const auto& slot) { return slot.Get() == nullptr; });
}

void WorldMapShortcuts::LateUpdate(const platform::FrameTime& time) {
  // Unscaled time keeps the fades running at normal speed when the game's time is slowed or
  // paused.
  const auto delta = static_cast<float>(time.unscaledDelta);
  const auto pending = [](const auto& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& slot) { return slot.Get() != nullptr; });
  };
  if (_firstTransition && pending(_hide)) {
    // The first time buttons are shown and hidden together, they switch at once.
    const bool force = pending(_show);
    StepList(_hide, false, force, delta);
    StepList(_show, true, force, delta);
    // Stays set while only one list has entries, so ordinary fades can come before the instant
    // switch.
    if (force) _firstTransition = false;
    return;
  }
  StepList(_hide, false, false, delta);
  StepList(_show, true, false, delta);
}

void WorldMapShortcuts::Describe(platform::Fields<WorldMapShortcuts>& f) {
  f.Optional("enabled", &WorldMapShortcuts::_enabled);
}

}  // namespace orvik::features::world_map
