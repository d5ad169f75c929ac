/*
 * Opens a view on a click, either from a button's click event, listened to while the component is
 * enabled, or from a pointer click on the node. The screen manager is fetched at the click, and
 * without one nothing happens. `BankToggle` adds one step, storing its tab before the view opens.
 */
#include "ui/screens/widgets/open_view.h"

#include "engine/preferences/cached_preferences.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/screens/screen_manager.h"

namespace orvik::ui {

void OpenViewOnClick::OnEnable() {
  // The button found is kept, so that `OnDisable` removes the listener from the same one.
  if (!_button) _button = generic::Ref<platform::Button>(OwnerNode().GetComponent<platform::Button>());
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &OpenViewOnClick::Open);
}

void OpenViewOnClick::OnDisable() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(false, this, &OpenViewOnClick::Open);
}

void OpenViewOnClick::Open() {
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) return;
  // Going back ignores both the view type and the history setting.
  if (_openPreviousInstead) {
    manager->OpenPreviousView();
  } else {
    manager->OpenPanelByView(_viewTypeToOpen, {}, !_dontPushHistory, true);
  }
}

void OpenViewOnClick::Describe(platform::Fields<OpenViewOnClick>& f) {
  f.Optional("viewTypeToOpen", &OpenViewOnClick::_viewTypeToOpen)
      .Optional("openPreviousInstead", &OpenViewOnClick::_openPreviousInstead)
      .Optional("dontPushHistory", &OpenViewOnClick::_dontPushHistory)
      .Optional("button", &OpenViewOnClick::_button);
}

IScreenManager* OpenViewOnPointerClick::Manager() const { return ScreenManager::Instance(); }

void OpenViewOnPointerClick::OnPointerClick(platform::PointerEventData& data) {
  // Only pointer button 0 opens the view.
  if (!Manager() || data.button != 0) return;
  Action();
}

void OpenViewOnPointerClick::Action() {
  if (IScreenManager* manager = Manager()) manager->OpenPanelByView(_viewTypeToOpen, {}, true, true);
}

void OpenViewOnPointerClick::Describe(platform::Fields<OpenViewOnPointerClick>& f) {
  f.Optional("viewTypeToOpen", &OpenViewOnPointerClick::_viewTypeToOpen);
}

void BankToggle::Action() {
  if (Manager() == nullptr) return;
  // Stored before the view opens, so that whatever reads the key while opening finds the new tab.
  // The check above keeps the stored tab unchanged when no view can open.
  engine::PlayerPrefsWithCache::Shared().SetInt(model::BankTabKey, static_cast<std::int32_t>(_bankTab));
  OpenViewOnPointerClick::Action();
}

void BankToggle::Describe(platform::Fields<BankToggle>& f) { f.Optional("bankTab", &BankToggle::_bankTab); }

}  // namespace orvik::ui
