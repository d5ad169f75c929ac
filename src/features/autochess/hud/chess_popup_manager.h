// The match's own popups, shown inside the match HUD rather than queued with the game's: each kind is
// the first active popup of that kind found under the HUD, remembered once found.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "generic/lifetime/ref.h"
#include "platform/scene/node.h"
#include "ui/popups/popup.h"

namespace orvik::features::autochess {

class ChessPopupManager final {
 public:
  explicit ChessPopupManager(platform::Node& root) : _root(&root) {}

  // Shows the popup of the kind with the arguments; showing an open one shows it again. False when the
  // HUD has no popup of that kind.
  template <class T>
  bool ShowPopup(std::shared_ptr<ui::PopupArgs> args) {
    ui::Popup* popup = Find(
        typeid(T), [this]() -> ui::Popup* { return _root ? _root->GetComponentInChildren<T>() : nullptr; });
    if (popup == nullptr) return false;
    Show(*popup, std::move(args));
    return true;
  }
  // Closes the open popup of the kind; false when it is not open.
  template <class T>
  bool Close() {
    return Close(typeid(T));
  }
  template <class T>
  bool IsShown() const {
    return IsShown(typeid(T));
  }
  // The information popup without a title, with the text, calling `onClose` when it closes.
  bool ShowMessagePopup(std::string text, std::function<void()> onClose);

 private:
  ui::Popup* Find(std::type_index kind, const std::function<ui::Popup*()>& search);
  static void Show(ui::Popup& popup, std::shared_ptr<ui::PopupArgs> args);
  bool Close(std::type_index kind);
  bool IsShown(std::type_index kind) const;

  std::map<std::type_index, generic::Ref<ui::Popup>> _popups;
  generic::Ref<platform::Node> _root;
};

}  // namespace orvik::features::autochess
