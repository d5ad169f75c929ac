/*
 * Asks the player whether to leave the game, through one live popup that static calls reach by a
 * shared reference. Awake stores the component in that reference and OnDestroy takes it out, so
 * the static calls do nothing outside that span. ShowStatic fills in the texts and the two
 * actions, then shows the root. A click empties both actions, hides the root and runs the chosen
 * one. The quit action is kept apart from the popup, so it can be set before a popup exists.
 */
#include "ui/popups/exit_popup.h"

#include <utility>

#include "framework/core/logger.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/back_key.h"

namespace orvik::ui {

namespace {
// Built at the first call, so code that runs early in start-up finds it ready, whatever the order
// in which other statics are set up.
generic::Ref<ExitPopup>& TheInstance() {
  static generic::Ref<ExitPopup> instance;
  return instance;
}
std::function<void()>& TheQuit() {
  static std::function<void()> quit;
  return quit;
}
}  // namespace

void ExitPopup::SetQuit(std::function<void()> quit) { TheQuit() = std::move(quit); }

ExitPopup* ExitPopup::Instance() { return TheInstance().Get(); }

void ExitPopup::ShowStatic(std::optional<std::string> ok, std::optional<std::string> no,
                           std::optional<std::string> text, std::optional<std::string> title,
                           bool isNoVisible, std::function<void()> onOk, std::function<void()> onNo) {
  ExitPopup* popup = Instance();
  if (!popup) return;
  platform::SetText(popup->_yesText, ok ? *ok : popup_texts::Localized("EXIT_POPUP_OK"));
  platform::SetText(popup->_noText, no ? *no : popup_texts::Localized("EXIT_POPUP_NO"));
  platform::SetText(popup->_description, text ? *text : popup_texts::Localized("EXIT_POPUP_DESCR"));
  platform::SetText(popup->_title, title ? *title : popup_texts::Localized("EXIT_POPUP_TITLE"));
  platform::SetActive(popup->_noButton, isNoVisible);
  // Both actions are replaced even when the new ones are empty, so nothing from an earlier
  // question that was hidden without an answer can run.
  popup->_onOk = std::move(onOk);
  popup->_onNo = std::move(onNo);
  popup->Toggle(true);
}

void ExitPopup::InstallBackKeys(BackKeyTable& table) {
  table.exitPopupVisible = [] { return IsVisible(); };
  table.hideExitPopup = [] { Hide(); };
  table.showExitPopup = [] {
    ShowStatic(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, {}, {});
  };
}

bool ExitPopup::IsVisible() {
  ExitPopup* popup = Instance();
  return popup && popup->_root.Get() && popup->_root->ActiveSelf();
}

void ExitPopup::Hide() {
  if (ExitPopup* popup = Instance()) popup->Toggle(false);
}

void ExitPopup::Show(std::optional<std::string> ok, std::optional<std::string> no,
                     std::optional<std::string> text, std::optional<std::string> title, bool isNoVisible,
                     std::function<void()> onOk, std::function<void()> onNo) {
  ShowStatic(std::move(ok), std::move(no), std::move(text), std::move(title), isNoVisible, std::move(onOk),
             std::move(onNo));
}

void ExitPopup::Toggle(bool shown) { platform::SetActive(_root, shown); }

void ExitPopup::OnYesClick() {
  framework::Logger::Log("[ExitPopup] ask to exit");
  // The action is taken out and the popup hidden before it runs: an action that asks a new
  // question through ShowStatic then keeps its own actions and stays visible.
  std::function<void()> onOk = std::exchange(_onOk, nullptr);
  _onNo = nullptr;
  Toggle(false);
  if (onOk) {
    onOk();
  } else if (const std::function<void()>& quit = TheQuit()) {
    // Reached only when the question was asked without a yes action, as the back key asks it.
    quit();
  }
}

void ExitPopup::OnNoClick() {
  std::function<void()> onNo = std::exchange(_onNo, nullptr);
  _onOk = nullptr;
  Toggle(false);
  if (onNo) onNo();
}

void ExitPopup::Awake() {
  TheInstance() = generic::Ref<ExitPopup>(this);
  Toggle(false);
}

void ExitPopup::OnDestroy() {
  // When a second popup has awoken since, the reference is already its own and must survive the
  // end of this one.
  if (TheInstance().Get() == this) TheInstance() = {};
}

void ExitPopup::Describe(platform::Fields<ExitPopup>& f) {
  f.Required("_root", &ExitPopup::_root)
      .Optional("_yesButton", &ExitPopup::_yesButton)
      .Optional("_noButton", &ExitPopup::_noButton)
      .Optional("_yesText", &ExitPopup::_yesText)
      .Optional("_noText", &ExitPopup::_noText)
      .Optional("_description", &ExitPopup::_description)
      .Optional("_title", &ExitPopup::_title)
      .Method("OnYesClick", &ExitPopup::OnYesClick)
      .Method("OnNoClick", &ExitPopup::OnNoClick);
}

}  // namespace orvik::ui
