/*
 * Turns a map of shortcut states into a laid-out list of buttons, and the buttons' clicks into
 * events for the HUD. ToggleShortcutButtons decides which buttons show and glow, then sizes the
 * grid and its panel to their number. Opening and closing go through ToggleList, which keeps the
 * list, the arrow and the list's parent in step. Most references are optional in the template, so
 * the methods test them before use.
 */
#include "ui/hud/left_buttons.h"

#include "platform/canvas/rect_transform.h"

#include "engine/orientation/orientation.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/screens/screen_manager.h"

namespace orvik::ui {

void LeftButton::SetIcon(const std::string& icon) {
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
}

// A button without a root node counts as not shown.
bool LeftButton::Shown() const {
  auto* root = _buttonRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

bool LeftButton::Glowing() const {
  auto* glow = _glowRoot.Get();
  return glow != nullptr && glow->ActiveSelf();
}

// Only the type is required, because clicks and state lookups go by it; a template may leave out
// the other fields.
void LeftButton::Describe(platform::Fields<LeftButton>& f) {
  f.Required("_type", &LeftButton::_type)
      .Optional("_button", &LeftButton::_button)
      .Optional("_buttonRoot", &LeftButton::_buttonRoot)
      .Optional("_glowRoot", &LeftButton::_glowRoot)
      .Optional("_icon", &LeftButton::_icon)
      .Method("OnButtonClick", &LeftButton::OnButtonClick);
}

void GameHUDLeftButtons::Awake() {
  // A list that sorts apart from the HUD is shown, hidden and kept from taps with the screens' canvases.
  if (platform::Node* list = _buttonsList.Get())
    if (const auto* canvas = list->GetComponent<platform::Canvas>(); canvas && canvas->OverrideSorting())
      ScreenManager::RegisterCanvas(*list, canvas->SortOrder());
  for (auto& ref : _leftButtons)
    if (auto* button = ref.Get()) button->Clicked.Subscribe(this, &GameHUDLeftButtons::OnButtonClick);
  // Starting through ToggleList also sets the arrow to its closed side, whatever the template had.
  ToggleList(false);
}

// Closes the list without dispatching ListToggled, so listeners are not told of it.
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
  // A negative horizontal scale mirrors the arrow while the list is closed.
  if (auto* arrow = _arrowRoot.Get()) arrow->SetLocalScale({listShown ? 1.0F : -1.0F, 1, 1});
  // A list that stands under another parent when it closes goes back to its home node, at the
  // origin; one already at home is not touched.
  if (!listShown && _switchRoot && list) {
    if (auto* home = _buttonsListRoot.Get(); home && list->Parent() != home) {
      list->SetLocalPosition({0, 0, 0});
      list->SetParent(home, false);
    }
  }
}

// Undefined turns the button off and leaves its glow node as it was, so Glowing() can stay true
// for a hidden button until its next visible state sets the glow anew.
void GameHUDLeftButtons::ToggleButton(LeftButton& button, ShortcutButtonState state) {
  auto* root = button._buttonRoot.Get();
  if (!root) return;
  const bool shown = state != ShortcutButtonState::Undefined;
  root->SetActive(shown);
  // The grid lays out only the cells that are on, so a button not in the game leaves no gap.
  if (&button.OwnerNode() != root) button.OwnerNode().SetActive(shown);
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
    // A type with no entry in the map is treated as Undefined, so callers may pass only the
    // shortcuts they want shown.
    auto found = states.find(button->Type());
    const ShortcutButtonState state = found == states.end() ? ShortcutButtonState::Undefined : found->second;
    if (state != ShortcutButtonState::Undefined) ++count;
    // A glowing NewbieTasks button counts as shown but does not raise the attention mark.
    if (state == ShortcutButtonState::Glow && button->Type() != ShortcutButtonType::NewbieTasks)
      attention = true;
    ToggleButton(*button, state);
  }
  OwnerNode().SetActive(count > 0);
  if (auto* mark = _attentionRoot.Get()) mark->SetActive(attention);
  auto* grid = _grid.Get();
  if (!grid) return;
  // Up to three buttons share one row; from four on, the width is fixed at three columns in
  // portrait and four otherwise. The floor of one keeps the row division below valid when nothing
  // is shown.
  const int columns = count >= 4 ? (engine::OR::Portrait() ? 3 : 4) : std::max(count, 1);
  grid->SetColumns(columns);
  // The list's panel holds its buttons: a cell across for each column and down for each row, with the
  // grid's own margin round them.
  if (auto* home = _buttonsListRoot.Get()) {
    const auto& gridRect = platform::RectTransform::Of(grid->OwnerNode());
    // The offsets are insets from the parent's edges, so their difference is the margin of both
    // sides together: a minimum of 10 and a maximum of -10 give 20.
    const glm::vec2 margin = gridRect.OffsetMin() - gridRect.OffsetMax();
    // Rounds up so a part-filled row gets its full height: seven buttons in three columns give (7
    // + 2) / 3 = 3 rows.
    const int rows = (std::max(count, 1) + columns - 1) / columns;
    // Spacing lies only between cells, one fewer than the cells: three columns of 100 with a
    // spacing of 10 take 320.
    const glm::vec2 cells{
        static_cast<float>(columns) * grid->CellSize().x +
            static_cast<float>(columns - 1) * grid->Spacing().x,
        static_cast<float>(rows) * grid->CellSize().y + static_cast<float>(rows - 1) * grid->Spacing().y};
    platform::RectTransform::Of(*home).SetSize(cells + margin);
  }
}

// Sets the icon on every button of the type, whereas ButtonOf stops at the first.
void GameHUDLeftButtons::SetIcon(ShortcutButtonType buttonType, const std::string& icon) {
  for (auto& ref : _leftButtons)
    if (auto* button = ref.Get(); button && button->Type() == buttonType) button->SetIcon(icon);
}

void GameHUDLeftButtons::OnToggleListClick() {
  const bool shown = !ListShown();
  ToggleList(shown);
  // Dispatched after the change, so a listener that asks ListShown() gets the same answer as the
  // argument.
  ListToggled.Dispatch(shown);
}

// The list closes before the event goes out, so whatever a listener opens does not find it still
// open.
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
