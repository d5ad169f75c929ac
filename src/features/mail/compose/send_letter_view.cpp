/*
 * Turns what the player types and picks into a trimmed, length-limited message and a list of loot,
 * and reports both through events. Awake wires the widgets and ends in Reset; from then on
 * OnMessage keeps the stored message, the send button and the counter in step. Picking runs from
 * ShowLootAttach through the popup's LootSelected to ShowLootCounter and back into AddLoot.
 * Additions and removals both end in UpdateLoot, which redraws the rows.
 */
#include "features/mail/compose/send_letter_view.h"

#include <algorithm>
#include <limits>

#include "features/mail/compose/send_units_popup.h"
#include "generic/handlers/handler.h"
#include "generic/text/string_extensions.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/input_field.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

namespace {

// The text without the white space around it.
std::string Trimmed(std::string_view text) {
  // Spelled out as six ASCII characters, so the result does not depend on the locale; other
  // Unicode spaces stay in the text.
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  std::size_t start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  // For " hi " start stops at 1 and end at 3, which yields "hi"; a text of blanks alone gives an
  // empty string.
  return std::string(text.substr(start, end - start));
}

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx, which the mask 0xC0
// isolates.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Counts the bytes that begin a character: "é" takes two bytes and counts as one.
std::size_t TextLength(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string CutText(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsContinuation(text[at])) continue;
    // The cut falls where character number count begins, so a multi-byte character is not split.
    // For "aéb" and 2, the byte offset reached is 3 and "aé" remains. A text with no more than
    // count characters falls through and is returned whole.
    if (seen++ == count) return std::string(text.substr(0, at));
  }
  return std::string(text);
}

void SendLetterView::Awake() {
  // A repeated call must not subscribe the handlers twice or wipe a letter being written through
  // the closing Reset.
  if (_wired) return;
  _wired = true;
  if (auto* input = _input.Get()) {
    input->SetCharacterLimit(static_cast<int>(MaxLetterLength));
    input->onValueChanged.Listeners.Subscribe(this, &SendLetterView::OnMessage);
    input->onEndEdit.Listeners.Subscribe(this, &SendLetterView::OnMessage);
  }
  if (auto* b = _sendBtn.Get()) b->Subscribe(generic::Handler<>(this, &SendLetterView::OnSendClick));
  if (auto* b = _exitBtn.Get()) b->Subscribe(generic::Handler<>(this, &SendLetterView::OnExitClick));
  if (auto* b = _attachBtn.Get()) b->Subscribe(generic::Handler<>(this, &SendLetterView::OnAttachClick));
  if (auto* popup = _popup.Get()) {
    generic::Ref<SendLetterView> self(this);
    popup->LootSelected = [self](std::int32_t id) {
      if (auto* view = self.Get()) view->ShowLootCounter(id);
    };
  }
  Reset();
}

void SendLetterView::Reset() {
  if (auto* input = _input.Get()) input->SetText("", false);
  // Called directly, so the stored message, the send button and the counter are brought up to date
  // without relying on the field to report the change.
  OnMessage("");
  if (auto* popup = _popup.Get()) popup->Hide();
  _attachments.Clear();
  UpdateLoot();
}

void SendLetterView::OnMessage(std::string text) {
  // The message is trimmed but the counter uses the raw text: "  hi " stores "hi" and leaves 1495
  // characters. A text of blanks disables sending.
  _message = Trimmed(text);
  if (auto* send = _sendBtn.Get()) send->SetInteractable(!_message.empty());
  // Signed on both sides, so a text of 1502 characters shows -2 rather than a huge unsigned
  // number.
  const std::int64_t left =
      static_cast<std::int64_t>(MaxLetterLength) - static_cast<std::int64_t>(TextLength(text));
  platform::SetText(_charsLeft, std::to_string(left));
}

void SendLetterView::SetData(const std::string& recipientName, Attaching attaching) {
  platform::SetText(_recipientName, ui::UIHelper::Literal(recipientName));
  // Locked and Enabled show one node each; Disabled matches neither, so both are hidden and the
  // button is inactive.
  platform::SetActive(_attachLocked, attaching == Attaching::Locked);
  platform::SetActive(_attachEnabled, attaching == Attaching::Enabled);
  if (auto* attach = _attachBtn.Get()) attach->SetInteractable(attaching == Attaching::Enabled);
}

void SendLetterView::OnSendClick() {
  if (_message.empty()) return;
  // Cutting by characters here holds the sent message to MaxLetterLength whatever the field let
  // through.
  SendLetterClick.Dispatch(CutText(_message, MaxLetterLength), _attachments.Selected());
}

// Gathers afresh what _attachments needs for drawing and picking. The callback removes the loot at
// a row's index and redraws, and it does nothing if the view reference is empty.
LetterAttachments::Parts SendLetterView::AttachmentParts() {
  generic::Ref<SendLetterView> self(this);
  return {_lootRowPrefab, _lootRoot.Get(), _popup.Get(), [self](std::size_t index) {
            if (auto* view = self.Get()) {
              view->_attachments.Remove(index);
              view->UpdateLoot();
            }
          }};
}

void SendLetterView::ShowLootAttach(const std::vector<std::shared_ptr<model::LootUIItemData>>& datas) {
  generic::Ref<SendLetterView> self(this);
  _attachments.Offer(AttachmentParts(), datas, 1, [self](std::int32_t id, std::int64_t count) {
    if (auto* view = self.Get()) view->AddLoot(id, count);
  });
}

void SendLetterView::ShowLootCounter(std::int32_t id) { _attachments.ShowCounter(AttachmentParts(), id, 1); }

void SendLetterView::AddLoot(std::int32_t id, std::int64_t count) {
  // Nothing, or less, attaches nothing.
  if (!_attachments.Add(id, count)) return;
  // The rows are redrawn before LootAdded goes out, because its listener may open a popup over the
  // screen.
  UpdateLoot();
  LootAdded.Dispatch();
}

void SendLetterView::UpdateLoot() { _attachments.Refresh(AttachmentParts(), 1); }

void SendLetterView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (!isActive) {
    if (auto* popup = _popup.Get()) popup->Hide();
    // Hidden until the next SetData, which shows it again if the state is Enabled.
    platform::SetActive(_attachEnabled, false);
  }
}

void SendLetterView::OnDestroy() {
  SendLetterClick.Dispose();
  Close.Dispose();
  SendLootClicked.Dispose();
  LootAdded.Dispose();
}

void SendLetterView::Describe(platform::Fields<SendLetterView>& f) {
  using V = SendLetterView;
  f.Required("_input", &V::_input)
      .Optional("_recipientName", &V::_recipientName)
      .Optional("_charsLeft", &V::_charsLeft)
      .Required("_sendBtn", &V::_sendBtn)
      .Optional("_exitBtn", &V::_exitBtn)
      .Optional("_attachBtn", &V::_attachBtn)
      .Optional("_attachLocked", &V::_attachLocked)
      .Optional("_attachEnabled", &V::_attachEnabled)
      .Required("_lootRoot", &V::_lootRoot)
      .Required("_popup", &V::_popup)
      .Required("_lootRowPrefab", &V::_lootRowPrefab);
}

}  // namespace orvik::features::mail
