#pragma once

#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "ui/hud/shortcut_types.h"

namespace orvik::platform {
class Button;
class GridLayout;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {

// One feature button of the HUD's shortcut list.
class LeftButton : public platform::Component {
 public:
  generic::Enevt<ShortcutButtonType> Clicked;

  ShortcutButtonType Type() const { return _type; }
  void OnButtonClick() { Clicked.Dispatch(_type); }
  void SetIcon(const std::string& icon);
  bool Shown() const;
  bool Glowing() const;
  static void Describe(platform::Fields<LeftButton>& f);

 private:
  friend class GameHUDLeftButtons;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Node> _buttonRoot, _glowRoot;
  ShortcutButtonType _type = ShortcutButtonType::Undefined;
  generic::Ref<gui::ImageBind> _icon;
};

// The HUD's list of feature buttons beside the scene: which show and glow, the list's open and close,
// and the attention mark while the list is closed over something that waits.
class GameHUDLeftButtons : public platform::Component {
 public:
  generic::Enevt<ShortcutButtonType> ShortcutClicked;
  generic::Enevt<bool> ListToggled;

  void ToggleList(bool listShown);
  void ToggleShortcutButtons(const ShortcutStates& states);
  static void ToggleButton(LeftButton& button, ShortcutButtonState state);
  void SetIcon(ShortcutButtonType buttonType, const std::string& icon);
  void OnToggleListClick();
  void OnButtonClick(ShortcutButtonType type);

  bool ListShown() const;
  bool AttentionShown() const;
  int Columns() const;
  LeftButton* ButtonOf(ShortcutButtonType type) const;

  void Awake() override;
  void OnDisable() override;
  static void Describe(platform::Fields<GameHUDLeftButtons>& f);

 private:
  generic::Ref<platform::Node> _buttonsList, _buttonsListRoot, _arrowRoot, _attentionRoot;
  bool _switchRoot = true;
  generic::Ref<platform::GridLayout> _grid;
  std::vector<generic::Ref<LeftButton>> _leftButtons;
};

}  // namespace orvik::ui
