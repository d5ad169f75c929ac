/*
 * Looks popups up by type, remembers them in `_popups` and opens or closes them. The header's
 * `ShowPopup` calls `Find` and then `Show`; `Close` and `IsShown` read the map alone, so a popup
 * that `Find` has not stored counts as not open.
 */
#include "features/autochess/hud/chess_popup_manager.h"

#include "ui/popups/info_popup.h"

namespace orvik::features::autochess {

ui::Popup* ChessPopupManager::Find(std::type_index kind, const std::function<ui::Popup*()>& search) {
  // An entry whose reference is empty falls through to a new search that replaces it; a failed
  // search stores nothing, so the next call searches again.
  if (auto found = _popups.find(kind); found != _popups.end() && found->second) return found->second.Get();
  ui::Popup* popup = search();
  if (popup != nullptr) _popups[kind] = generic::Ref<ui::Popup>(popup);
  return popup;
}

void ChessPopupManager::Show(ui::Popup& popup, std::shared_ptr<ui::PopupArgs> args) {
  // Copied out first, because `args` is moved away below.
  std::function<void()> onClose = args ? args->OnCloseCallback : std::function<void()>();
  popup.Closed = [onClose] {
    if (onClose) onClose();
  };
  popup.Show(std::move(args));
}

bool ChessPopupManager::Close(std::type_index kind) {
  auto found = _popups.find(kind);
  if (found == _popups.end() || !found->second || found->second->CurrentState() != ui::Popup::State::Opened)
    return false;
  found->second->Close();
  return true;
}

bool ChessPopupManager::IsShown(std::type_index kind) const {
  auto found = _popups.find(kind);
  return found != _popups.end() && found->second && found->second->CurrentState() == ui::Popup::State::Opened;
}

bool ChessPopupManager::ShowMessagePopup(std::string text, std::function<void()> onClose) {
  auto args = std::make_shared<ui::InfoPopupArgs>(std::move(text), std::move(onClose));
  args->HideTitle = true;
  return ShowPopup<ui::InfoPopup>(args);
}

}  // namespace orvik::features::autochess
