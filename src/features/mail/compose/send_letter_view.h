// The private letter screen: the recipient, the message with its characters left, the attached loot
// rows and the picker that adds to them, and the send, attach and exit buttons.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "features/mail/compose/letter_attachments.h"
#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/loot/loot_ui_data.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class InputField;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::mail {

class ClanSendUnitsPopup;
class ClanSendUnitsUIItem;

// Whether a letter may carry loot: never, not yet (below the level), or yes.
ORVIK_ENUM(Attaching, std::int32_t, Disabled = 0, Locked = 1, Enabled = 2)

// The longest letter, in characters.
inline constexpr std::size_t MaxLetterLength = 1500;

// Characters of a text, as the limit counts them.
std::size_t TextLength(std::string_view text);
// The text cut to its first `count` characters.
std::string CutText(std::string_view text, std::size_t count);

class SendLetterView final : public ui::InteractableView {
 public:
  generic::Enevt<std::string, std::vector<config::LootData>> SendLetterClick;
  generic::Enevt<> Close;
  generic::Enevt<> SendLootClicked;
  generic::Enevt<> LootAdded;

  void Reset();
  void SetData(const std::string& recipientName, Attaching attaching);
  void ShowLootAttach(const std::vector<std::shared_ptr<model::LootUIItemData>>& datas);
  void ShowLootCounter(std::int32_t id);
  void AddLoot(std::int32_t id, std::int64_t count);
  void OnMessage(std::string text);
  void OnSendClick();
  const std::string& Message() const { return _message; }
  const std::vector<config::LootData>& SelectedLoot() const { return _attachments.Selected(); }
  ClanSendUnitsPopup* Popup() const { return _popup.Get(); }
  platform::InputField* Input() const { return _input.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<SendLetterView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  void UpdateLoot();
  LetterAttachments::Parts AttachmentParts();
  void OnExitClick() { Close.Dispatch(); }
  void OnAttachClick() { SendLootClicked.Dispatch(); }

  generic::Ref<platform::InputField> _input;
  generic::Ref<platform::Label> _recipientName;
  generic::Ref<platform::Label> _charsLeft;
  generic::Ref<gui::ActionButton> _sendBtn;
  generic::Ref<gui::ActionButton> _exitBtn;
  generic::Ref<gui::ActionButton> _attachBtn;
  generic::Ref<platform::Node> _attachLocked;
  generic::Ref<platform::Node> _attachEnabled;
  generic::Ref<platform::Node> _lootRoot;
  generic::Ref<ClanSendUnitsPopup> _popup;
  platform::TemplateRef _lootRowPrefab;

  std::string _message;
  LetterAttachments _attachments{false};
  bool _wired = false;
};

}  // namespace orvik::features::mail
