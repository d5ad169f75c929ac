#include "ui/hud/left_buttons.h"

#include "engine/orientation/orientation.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

void LeftButton::SetIcon(const std::string& icon) {
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
}

bool LeftButton::Shown() const {
  auto* root = _buttonRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

bool LeftButton::Glowing() const {
  auto* glow = _glowRoot.Get();
  return glow != nullptr && glow->ActiveSelf();
}

void LeftButton::Describe(platform::Fields<LeftButton>& f) {
  f.Required("_type", &LeftButton::_type)
      .Optional("_button", &LeftButton::_button)
      .Optional("_buttonRoot", &LeftButton::_buttonRoot)
      .Optional("_glowRoot", &LeftButton::_glowRoot)
      .Optional("_icon", &LeftButton::_icon)
      .Method("OnButtonClick", &LeftButton::OnButtonClick);
}

void GameHUDLeftButtons::Awake() {
  for (auto& ref : _leftButtons)
    if (auto* button = ref.Get()) button->Clicked.Subscribe(this, &GameHUDLeftButtons::OnButtonClick);
  ToggleList(false);
}

void GameHUDLeftButtons::OnDisable() {
  if (ListShown()) ToggleList(false);
}

bool GameHUDLeftButtons::ListShown() const {
  auto* list = _buttonsList.Get();
  return list != nullptr && list->ActiveSelf();
}

bool GameHUDLeftButtons::AttentionShown() const {
  auto* attention = _attentionRoot.Get();
  return attention != nullptr && attention->ActiveSelf();
}

int GameHUDLeftButtons::Columns() const {
  auto* grid = _grid.Get();
  return grid ? grid->Columns() : 0;
}

LeftButton* GameHUDLeftButtons::ButtonOf(ShortcutButtonType type) const {
  for (auto& ref : _leftButtons)
    if (auto* button = ref.Get(); button && button->Type() == type) return button;
  return nullptr;
}

void GameHUDLeftButtons::ToggleList(bool listShown) {
  auto* list = _buttonsList.Get();
  if (list) list->SetActive(listShown);
  if (auto* arrow = _arrowRoot.Get()) arrow->SetLocalScale({listShown ? 1.0F : -1.0F, 1, 1});
  if (!listShown && _switchRoot && list) {
    if (auto* home = _buttonsListRoot.Get(); home && list->Parent() != home) {
      list->SetLocalPosition({0, 0, 0});
      list->SetParent(home, false);
    }
  }
}

void GameHUDLeftButtons::ToggleButton(LeftButton& button, ShortcutButtonState state) {
  auto* root = button._buttonRoot.Get();
  if (!root) return;
  const bool shown = state != ShortcutButtonState::Undefined;
  root->SetActive(shown);
  if (!shown) return;
  if (auto* pressable = button._button.Get()) pressable->SetInteractable(true);
  if (auto* glow = button._glowRoot.Get()) glow->SetActive(state == ShortcutButtonState::Glow);
}

void GameHUDLeftButtons::ToggleShortcutButtons(const ShortcutStates& states) {
  // Only the buttons of features in the game stand in the list, so only those count: a state for
  // a button that is not there must not open an empty list.
  int count = 0;
  bool attention = false;
  for (auto& ref : _leftButtons) {
    LeftButton* button = ref.Get();
    if (!button) continue;
    auto found = states.find(button->Type());
    const ShortcutButtonState state = found == states.end() ? ShortcutButtonState::Undefined : found->second;
    if (state != ShortcutButtonState::Undefined) ++count;
    if (state == ShortcutButtonState::Glow && button->Type() != ShortcutButtonType::NewbieTasks)
      attention = true;
    ToggleButton(*button, state);
  }
  OwnerNode().SetActive(count > 0);
  if (auto* mark = _attentionRoot.Get()) mark->SetActive(attention);
  if (auto* grid = _grid.Get())
    grid->SetColumns(count >= 4 ? (engine::OR::Portrait() ? 3 : 4) : std::max(count, 1));
}

void GameHUDLeftButtons::SetIcon(ShortcutButtonType buttonType, const std::string& icon) {
  for (auto& ref : _leftButtons)
    if (auto* button = ref.Get(); button && button->Type() == buttonType) button->SetIcon(icon);
}

void GameHUDLeftButtons::OnToggleListClick() {
  const bool shown = !ListShown();
  ToggleList(shown);
  ListToggled.Dispatch(shown);
}

void GameHUDLeftButtons::OnButtonClick(ShortcutButtonType type) {
  ToggleList(false);
  ShortcutClicked.Dispatch(type);
}

void GameHUDLeftButtons::Describe(platform::Fields<GameHUDLeftButtons>& f) {
  f.Optional("_buttonsList", &GameHUDLeftButtons::_buttonsList)
      .Optional("_buttonsListRoot", &GameHUDLeftButtons::_buttonsListRoot)
      .Optional("_arrowRoot", &GameHUDLeftButtons::_arrowRoot)
      .Optional("_attentionRoot", &GameHUDLeftButtons::_attentionRoot)
      .Optional("_switchRoot", &GameHUDLeftButtons::_switchRoot)
      .Optional("_grid", &GameHUDLeftButtons::_grid)
      .Optional("_leftButtons", &GameHUDLeftButtons::_leftButtons)
      .Method("OnToggleListClick", &GameHUDLeftButtons::OnToggleListClick);
}

}  // namespace orvik::ui
