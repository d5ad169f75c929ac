/*
 * Asks a yes/no question, optionally with a row of loot and a keyword to type before yes takes
 * effect. OnShow resets the popup, copies the arguments in and fills the loot cells. With a
 * keyword, the first yes only swaps the question for the input, and later ones compare the typed
 * text until it matches. Yes and no each run their action and then close, and OnClose resets
 * everything again so that no callback outlives the question.
 */
#include "ui/popups/confirmation_popup.h"

#include <algorithm>
#include <cctype>

#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"

namespace orvik::ui {

namespace {

// Trims blanks at both ends and lower-cases the rest: "  Delete " becomes "delete", and a text of
// blanks only becomes empty. The characters pass as unsigned char because std::isspace and
// std::tolower are undefined for negative values, which UTF-8 bytes can be where char is signed.
std::string Normalized(const std::string& text) {
  auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && isBlank(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string out = text.substr(begin, end - begin);
  // Invariant lower case: the ASCII letters; other scripts compare as typed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

bool ConfirmationPopup::CompareStrings(const std::string* a, const std::string* b) {
  if (!a || !b) return false;
  return Normalized(*a) == Normalized(*b);
}

void ConfirmationPopup::Init() {
  // The buttons reach OnYesClick and OnNoClick through the template's bindings.
}

// Returns to the first step: question visible, error and keyword input hidden, input emptied.
// Dropping the callbacks and _args also releases whatever they hold.
void ConfirmationPopup::Reset() {
  platform::SetActive(_text, true);
  platform::SetActive(_error, false);
  _checkingInput = false;
  _onConfirm = nullptr;
  _onCancel = nullptr;
  _args = nullptr;
  if (platform::InputField* input = _input.Get()) input->SetText({}, false);
  platform::SetActive(_keywordGroup, false);
}

void ConfirmationPopup::OnShow(std::shared_ptr<ConfirmationPopupArgs> args) {
  // This has to come before the fields are filled, since it clears the callbacks and _args. The
  // local args keeps the new arguments alive meanwhile.
  Reset();
  if (!args) args = std::make_shared<ConfirmationPopupArgs>();
  _onConfirm = args->OnConfirm;
  _onCancel = args->OnCancel;
  platform::SetText(_title, args->Title);
  platform::SetText(_text, args->Text);
  platform::SetText(_error, args->Error);
  platform::SetText(_text2, args->Text2);
  platform::SetActive(_lootRow, args->Loot != nullptr);
  if (args->Loot) FillLoot(*args->Loot);
  // args is null after this move, so nothing below may read it. LootClicked and OnYesClick use
  // _args later.
  _args = std::move(args);
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
}

void ConfirmationPopup::FillLoot(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot) {
  platform::Node* row = _lootRow.Get();
  if (!row || !_lootCell) return;
  // Cells are kept and reused; the spare ones are hidden.
  std::vector<platform::Node*> cells;
  // The row's existing children all count as cells, so the row must hold nothing else. With two
  // cells and three loot items one cell is added; a later single item leaves two hidden.
  for (std::size_t i = 0; i < row->ChildCount(); ++i) cells.push_back(&row->Child(i));
  while (cells.size() < loot.size()) cells.push_back(&_lootCell.Instantiate(row));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    platform::Node& cell = *cells[i];
    // A null entry hides its cell but keeps its position, so the indices of the items after it do
    // not shift.
    bool used = i < loot.size() && loot[i];
    platform::SetActive(&cell, used);
    if (!used) continue;
    if (platform::Node* icon = cell.Find("icon"))
      if (auto* bind = icon->GetComponent<gui::ImageBind>()) bind->SetSpriteName(loot[i]->Icon);
    if (platform::Node* count = cell.Find("count"))
      platform::SetText(count->GetComponent<platform::Label>(), loot[i]->Text);
    if (auto* button = cell.GetComponent<platform::Button>()) {
      // A reused cell still has the listener from its last filling; without clearing it, one click
      // would report twice. The index is captured by value, as i changes with the loop.
      button->onClick.Listeners.Free();
      int index = static_cast<int>(i);
      button->onClick.Listeners.Subscribe(
          generic::Callback<void()>::Closure(this, [this, index] { LootClicked(index); }));
    }
  }
}

void ConfirmationPopup::LootClicked(int index) {
  if (_args && _args->OnLootClick) _args->OnLootClick(index);
}

void ConfirmationPopup::OnYesClick() {
  if (CurrentState() != State::Opened) return;
  const std::string keyword = _args ? _args->ConfirmationText : std::string();
  // With the keyword "DELETE", the first yes shows the input and returns. A second yes with "del"
  // typed shows the error and leaves the popup open for another try, while " delete " goes on to
  // confirm. Without a keyword the first yes confirms at once.
  if (!_checkingInput) {
    if (!keyword.empty()) {
      platform::SetActive(_text, false);
      platform::SetActive(_keywordGroup, true);
      _checkingInput = true;
      return;
    }
  } else {
    // A missing input field counts as empty text.
    std::string typed = _input.Get() ? _input->Text() : std::string();
    if (!CompareStrings(&keyword, &typed)) {
      platform::SetActive(_error, true);
      return;
    }
    platform::SetActive(_error, false);
  }
  // Taken first: closing forgets the actions.
  std::function<void()> confirm = _onConfirm;
  if (confirm) confirm();
  Close();
}

void ConfirmationPopup::OnNoClick() {
  if (CurrentState() != State::Opened) return;
  // The copy keeps the callable alive while it runs, even if the action leads to Reset, which
  // clears the member.
  std::function<void()> cancel = _onCancel;
  if (cancel) cancel();
  Close();
}

// Closing by this route, as a backdrop click does, counts as answering no, so OnCancel runs. The
// result is true even when OnNoClick ignored the call because the popup was not open.
bool ConfirmationPopup::TryClose() {
  OnNoClick();
  return true;
}

void ConfirmationPopup::OnClose() { Reset(); }

// The buttons work only through the method names registered here, as Init subscribes nothing; a
// renamed entry must be renamed in the template too.
void ConfirmationPopup::Describe(platform::Fields<ConfirmationPopup>& f) {
  f.Optional("_title", &ConfirmationPopup::_title)
      .Optional("_text", &ConfirmationPopup::_text)
      .Optional("_keywordGroup", &ConfirmationPopup::_keywordGroup)
      .Optional("_text2", &ConfirmationPopup::_text2)
      .Optional("_input", &ConfirmationPopup::_input)
      .Optional("_error", &ConfirmationPopup::_error)
      .Optional("_lootRow", &ConfirmationPopup::_lootRow)
      .Optional("_lootCell", &ConfirmationPopup::_lootCell)
      .Optional("_yesButton", &ConfirmationPopup::_yesButton)
      .Optional("_noButton", &ConfirmationPopup::_noButton)
      .Optional("_dialog", &ConfirmationPopup::_dialog)
      .Optional("_backdrop", &ConfirmationPopup::_backdrop)
      .Method("OnYesClick", &ConfirmationPopup::OnYesClick)
      .Method("OnNoClick", &ConfirmationPopup::OnNoClick)
      .Method("OnBackdropClick", &ConfirmationPopup::OnBackdropClick);
}

}  // namespace orvik::ui
