/*
 * Shows a message with a title, one button and a row for each parameter value, reusing rows from
 * one showing to the next. Show lets the base class run first and then chains the caller's OnClose
 * behind the Closed callback. OnShow fills the texts, clones the template row until there are
 * enough, hides the spare rows and finally rebuilds the layout.
 */
#include "ui/popups/clan_message_popup.h"

#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/bound_parts.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {

void ClanMessagePopup::Show(std::shared_ptr<PopupArgs> args) {
  PopupOf<MessagePopupArgs>::Show(args);
  // The caller's close action runs after the manager's own, at every showing.
  auto typed = std::dynamic_pointer_cast<MessagePopupArgs>(args);
  if (!typed || !typed->OnClose) return;
  // Closed is copied before it is replaced; a lambda that read the member itself would call itself
  // without end. Arguments of another type, or without OnClose, leave Closed untouched.
  std::function<void()> managed = Closed;
  std::function<void()> last = typed->OnClose;
  Closed = [managed, last] {
    if (managed) managed();
    last();
  };
}

void ClanMessagePopup::OnButtonClick() {
  if (CurrentState() == State::Opened) Close();
}

void ClanMessagePopup::OnShow(std::shared_ptr<MessagePopupArgs> args) {
  if (!args) args = std::make_shared<MessagePopupArgs>();
  platform::SetText(_messageText, args->Text);
  platform::SetText(_titleText, args->Title.value_or(""));
  platform::SetCaption(_button, args->ButtonTitle.value_or("OK"));
  // The template's own row serves as the first element and is added once, so a single value needs
  // no clone.
  if (_elements.empty() && _paramElement) _elements.push_back(_paramElement);
  const bool any = !args->Params.empty();
  for (const auto& separator : _paramSeparators) platform::SetActive(separator, any);
  std::vector<std::string> values;
  for (const auto& [key, value] : args->Params) values.push_back(value);
  platform::Node* prototype = _paramElement.Get();
  // Only the shortfall is cloned: three values with one existing row make two clones, and a later
  // message with two values makes none.
  while (prototype != nullptr && _elements.size() < values.size()) {
    platform::Node& row = platform::Instantiate(*prototype, prototype->Parent());
    row.SetSiblingIndex(prototype->SiblingIndex() + 1);
    _elements.emplace_back(&row);
  }
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    platform::Node* row = _elements[i].Get();
    if (row == nullptr) continue;
    // Rows beyond the values are hidden, not destroyed. With no values even the template's row is
    // hidden, along with the separators.
    row->SetActive(i < values.size());
    if (i >= values.size()) continue;
    if (auto* label = row->GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive))
      label->SetText(UIHelper::Literal(values[i]));
  }
  ShowContent(true);
  // The rebuild comes after the texts and row states are set and the content is shown, so it
  // measures what this message displays. The node is found by name, and without a "_content" node
  // the step is skipped.
  if (platform::Node* content = OwnerNode().Find("_content"))
    platform::LayoutRebuilder::ForceRebuildImmediate(platform::RectTransform::Of(*content));
}

void ClanMessagePopup::Describe(platform::Fields<ClanMessagePopup>& f) {
  f.Optional("_messageText", &ClanMessagePopup::_messageText)
      .Optional("_titleText", &ClanMessagePopup::_titleText)
      .Optional("_button", &ClanMessagePopup::_button)
      .Optional("_paramSeparators", &ClanMessagePopup::_paramSeparators)
      .Optional("_paramElement", &ClanMessagePopup::_paramElement)
      .Method("OnButtonClick", &ClanMessagePopup::OnButtonClick);
}

}  // namespace orvik::ui
