/*
 * These components drive the parts around a chat's messages: the input bar, the channel tabs, the
 * info panel, the online count with the clan's logo, and the small preview. Their owner pushes
 * state in through the methods, and clicks go back out as events or through a callback handed over
 * with the data. Parts come from the layout by reference, and one that is not wired is generally
 * skipped. Only the info panel computes its own layout: Planned works out the picture's form and
 * size, FollowLayout applies them and Misplaced compares them with what is drawn.
 */
#include "features/chat/ui/chat_panels.h"

#include <cmath>
#include "features/chat/ui/chat_scroller.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/toggle_switchers.h"
#include "localization/ui_localize.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::chat {

using model::ChatType;

namespace {

// A node is switched itself; any other component is switched through the node that owns it, so
// everything else on that node goes with it.
template <class T>
void Show(const generic::Ref<T>& part, bool on) {
  if (T* got = part.Get()) {
    if constexpr (std::is_same_v<T, platform::Node>) {
      got->SetActive(on);
    } else {
      got->OwnerNode().SetActive(on);
    }
  }
}

void Text(const generic::Ref<platform::Label>& label, std::string text) {
  if (platform::Label* got = label.Get()) got->SetText(std::move(text));
}

}  // namespace

void ChatBottom::Awake() {
  // The empty field's hint follows the language, as every other text of the bar does.
  if (platform::Label* hint = _inputHint.Get()) {
    // A localizing component already in the layout is reused and only gets its key replaced.
    auto* localize = hint->OwnerNode().GetComponent<localization::UILocalizeRichText>();
    if (localize == nullptr) localize = &hint->OwnerNode().AddComponent<localization::UILocalizeRichText>();
    localize->key = InputHintKey;
  }
  if (platform::InputField* field = _textInput.Get())
    field->onSubmit.Listeners.Please(true, this, &ChatBottom::OnSubmit);
  if (platform::Button* send = _sendButton.Get())
    send->onClick.Listeners.Please(true, this, &ChatBottom::OnSendClick);
  if (platform::Button* close = _closeButton.Get())
    close->onClick.Listeners.Please(true, this, &ChatBottom::OnCloseClick);
}

// A draft does not outlive the bar: switching it off empties the field.
void ChatBottom::OnDisable() {
  Clear();
  if (platform::InputField* field = _textInput.Get()) field->Deactivate();
}

// The field with its send button and the read-only text take each other's place. The field is
// deactivated on every call, even when writing stays allowed.
void ChatBottom::SetupInput(bool canWrite, const std::string& readOnlyText, bool) {
  Show(_readOnlyText, !canWrite);
  if (!canWrite) Text(_readOnlyText, readOnlyText);
  Show(_textInputRoot, canWrite);
  Show(_sendButton, canWrite);
  if (platform::InputField* field = _textInput.Get()) field->Deactivate();
}

void ChatBottom::Clear() {
  if (platform::InputField* field = _textInput.Get()) field->SetText("", false);
}

// Serves the button and the field's submit alike. Blank text sends nothing, yet the field is still
// cleared and activated again, ready for the next line.
void ChatBottom::OnSendClick() {
  platform::InputField* field = _textInput.Get();
  if (field == nullptr) return;
  // A copy, so that a listener that changes the field does not change the text it was handed.
  const std::string text = field->Text();
  if (!generic::IsBlank(text)) OnSendMessage.Dispatch(text);
  Clear();
  field->Activate();
}

// The submitted string is ignored: OnSendClick reads the field itself, so both ways of sending
// pass the same blank check.
void ChatBottom::OnSubmit(std::string) { OnSendClick(); }

void ChatBottom::Describe(platform::Fields<ChatBottom>& f) {
  f.Optional("_readOnlyText", &ChatBottom::_readOnlyText)
      .Optional("_textInputRoot", &ChatBottom::_textInputRoot)
      .Optional("_textInput", &ChatBottom::_textInput)
      .Optional("_inputHint", &ChatBottom::_inputHint)
      .Optional("_sendButton", &ChatBottom::_sendButton)
      .Optional("_closeButton", &ChatBottom::_closeButton)
      .Method("OnSendClick", &ChatBottom::OnSendClick)
      .Method("OnCloseClick", &ChatBottom::OnCloseClick);
}

void ChatToggle::Toggle(bool isOn) {
  if (platform::Toggle* toggle = _toggle.Get()) gui::ToggleExtensions::IsOn(*toggle, isOn);
}

void ChatToggle::ToggleCheck(bool isChecked) { Show(_checkRoot, isChecked); }

void ChatToggle::Describe(platform::Fields<ChatToggle>& f) {
  f.Required("_type", &ChatToggle::_type)
      .Optional("_checkRoot", &ChatToggle::_checkRoot)
      .Required("_toggle", &ChatToggle::_toggle);
}

// A missing or blank flag leaves the sprite set before, while the local tab's visibility is set on
// every call.
void ChatTogglesPanel::UpdateTogglesList(const std::optional<std::string>& flag, bool localChatVisible) {
  if (flag && !generic::IsBlank(*flag)) {
    if (gui::ImageBind* image = _flag.Get()) image->SetSpriteName(*flag);
  }
  Show(_localChatRoot, localChatVisible);
}

// Each wired tab is told its state, on or off, so a type that no tab has turns them all off.
void ChatTogglesPanel::Toggle(ChatType type) {
  for (const auto& toggle : _toggles) {
    if (ChatToggle* tab = toggle.Get()) tab->Toggle(tab->Type() == type);
  }
}

// The mark goes to the first tab of the type; a type without a tab changes nothing.
void ChatTogglesPanel::SetUnread(ChatType type, bool isUnread) {
  for (const auto& toggle : _toggles) {
    if (ChatToggle* tab = toggle.Get(); tab && tab->Type() == type) {
      tab->ToggleCheck(isUnread);
      return;
    }
  }
}

// The handler gets the tab's new state and passes on only a tab coming on, so that the tab being
// left does not announce its own channel. The three handlers below follow the same rule.
void ChatTogglesPanel::OnLocalChatToggleClick(bool isOn) {
  if (isOn) ChatToggleChanged.Dispatch(ChatType::Local);
}
void ChatTogglesPanel::OnCommonChatToggleClick(bool isOn) {
  if (isOn) ChatToggleChanged.Dispatch(ChatType::Common);
}
void ChatTogglesPanel::OnClanChatToggleClick(bool isOn) {
  if (isOn) ChatToggleChanged.Dispatch(ChatType::Clan);
}
void ChatTogglesPanel::OnClanLeadersChatToggleClick(bool isOn) {
  if (isOn) ChatToggleChanged.Dispatch(ChatType::ClanLeaders);
}

void ChatTogglesPanel::Describe(platform::Fields<ChatTogglesPanel>& f) {
  f.Optional("_toggles", &ChatTogglesPanel::_toggles)
      .Optional("_flag", &ChatTogglesPanel::_flag)
      .Optional("_localChatRoot", &ChatTogglesPanel::_localChatRoot)
      .Method("OnLocalChatToggleClick", &ChatTogglesPanel::OnLocalChatToggleClick)
      .Method("OnCommonChatToggleClick", &ChatTogglesPanel::OnCommonChatToggleClick)
      .Method("OnClanChatToggleClick", &ChatTogglesPanel::OnClanChatToggleClick)
      .Method("OnClanLeadersChatToggleClick", &ChatTogglesPanel::OnClanLeadersChatToggleClick);
}

// A panel being hidden keeps its old text and buttons, as they are set only when it shows. Without
// Conditions the buttons stay hidden.
void ChatInfoPanel::UpdatePanel(bool enabled, const std::string& text) {
  Show(_infoRoot, enabled);
  if (!enabled) return;
  Text(_infoText, text);
  Show(_infoButtonsRoot, Conditions && Conditions->AllowClanSearchOrCreate());
}

// The plain name is kept apart from the sprite drawn, because Planned builds the tall form's name
// from it and FollowLayout may then swap the sprite.
void ChatInfoPanel::SetPicture(const std::string& sprite) {
  _picture = sprite;
  if (gui::ImageBind* picture = _infoPicture.Get()) picture->SetSpriteName(sprite);
}

void ChatInfoPanel::SetCreateShown(bool shown) { Show(_createButton, shown); }

// Changes nothing, so that FollowLayout and Misplaced can work from the same plan. An empty sprite
// name in the result means there is nothing to place: a part is not wired, the panel is hidden, no
// picture was set, or the frame or column has no size.
ChatInfoPanel::Placement ChatInfoPanel::Planned() const {
  Placement out;
  platform::Node* root = _infoRoot.Get();
  platform::Node* holder = _infoPictureHolder.Get();
  platform::Node* box = _infoBox.Get();
  if (root == nullptr || holder == nullptr || box == nullptr || !root->ActiveInHierarchy() ||
      _picture.empty())
    return out;
  const platform::Rect frame = platform::RectTransform::Of(OwnerNode()).LocalRect();
  const float width = platform::RectTransform::Of(*root).Size().x;
  const float boxHeight = platform::RectTransform::Of(*box).Size().y;
  auto* column = root->GetComponent<platform::ColumnLayout>();
  const float gap = column != nullptr ? column->Gap() : 0;
  // Leaves before a sprite is chosen, so callers see an empty plan until the layout has given real
  // sizes.
  if (frame.height <= 0 || width <= 0) return out;
  const auto& resources = platform::CanvasResources::Shared();
  const std::string tall = _picture + "_tall";
  // The tall form needs both a high enough frame and a sprite of that name. If _tallFrom were 1.5,
  // a frame 400 wide would have to be at least 600 high.
  const bool tallFrame = frame.height >= _tallFrom * frame.width && resources.FindSprite(tall) != nullptr;
  out.sprite = tallFrame ? tall : _picture;
  const platform::Sprite* sprite = resources.FindSprite(out.sprite);
  // A sprite that is not found is planned as a square.
  const glm::vec2 native = sprite != nullptr ? sprite->size : glm::vec2(1);
  if (native.x <= 0 || native.y <= 0) return out;
  // As tall as the frame leaves over the box and the margins, and no wider than the column.
  const float height =
      std::max(0.0F, std::min(frame.height * (1 - 2 * _edge) - boxHeight - gap, width * native.y / native.x));
  // The width follows the height to keep the sprite's proportions. Take a frame 1000 high with an
  // edge of 0.05, a box of 300 and a gap of 20: 900 - 300 - 20 leaves 580. A 400 by 200 sprite in
  // a column 600 wide can be only 300 high, so the size is 600 by 300. A box that leaves no room
  // gives 0 by 0.
  out.size = {height * native.x / native.y, height};
  return out;
}

// Sizes are written only when they are off by more than half a unit, so small rounding differences
// do not mark the layout dirty again and again.
void ChatInfoPanel::FollowLayout() {
  const Placement planned = Planned();
  if (planned.sprite.empty()) return;
  gui::ImageBind* picture = _infoPicture.Get();
  if (picture != nullptr && picture->SpriteName() != planned.sprite) picture->SetSpriteName(planned.sprite);
  // The holder needs no check of its own, since Planned names a sprite only after finding it. It
  // gets the height that the column lays out by, and the picture inside gets the full size.
  if (auto* element = _infoPictureHolder->GetComponent<platform::LayoutElement>();
      element != nullptr && std::abs(element->preferredHeight - planned.size.y) > 0.5F) {
    element->preferredHeight = planned.size.y;
    element->SetDirty();
  }
  if (picture != nullptr) {
    auto& rect = platform::RectTransform::Of(picture->OwnerNode());
    if (glm::any(glm::greaterThan(glm::abs(rect.Size() - planned.size), glm::vec2(0.5F))))
      rect.SetSize(planned.size);
  }
}

// Describes a mismatch between the picture drawn and a fresh plan. The tolerance is the same half
// unit as in FollowLayout, so a difference that method leaves alone is not reported here. An empty
// answer means the picture fits or there is nothing to place.
std::string ChatInfoPanel::Misplaced() const {
  const Placement planned = Planned();
  gui::ImageBind* picture = _infoPicture.Get();
  if (planned.sprite.empty() || picture == nullptr) return {};
  if (picture->SpriteName() != planned.sprite) return "the picture drawn is not the form its frame asks for";
  const auto* element = _infoPictureHolder->GetComponent<platform::LayoutElement>();
  const glm::vec2 size = platform::RectTransform::Of(picture->OwnerNode()).Size();
  if ((element != nullptr && std::abs(element->preferredHeight - planned.size.y) > 0.5F) ||
      glm::any(glm::greaterThan(glm::abs(size - planned.size), glm::vec2(0.5F))))
    return "the picture is sized for an old shape of its frame";
  return {};
}

void ChatInfoPanel::Describe(platform::Fields<ChatInfoPanel>& f) {
  f.Required("_infoRoot", &ChatInfoPanel::_infoRoot)
      .Optional("_createButton", &ChatInfoPanel::_createButton)
      .Required("_infoText", &ChatInfoPanel::_infoText)
      .Optional("_infoButtonsRoot", &ChatInfoPanel::_infoButtonsRoot)
      .Optional("_infoPicture", &ChatInfoPanel::_infoPicture)
      .Optional("_infoPictureHolder", &ChatInfoPanel::_infoPictureHolder)
      .Optional("_infoBox", &ChatInfoPanel::_infoBox)
      .Method("OnInfoSearchButtonClick", &ChatInfoPanel::OnInfoSearchButtonClick)
      .Method("OnInfoCreateButtonClick", &ChatInfoPanel::OnInfoCreateButtonClick);
}

void ChatOnlineComponent::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &ChatOnlineComponent::OnClick);
}

void ChatOnlineComponent::OnClick() {
  if (_logoClick) _logoClick();
}

// A negative count hides the counter. The number shown is at least 1, so a count of 0 with a limit
// of 50 reads "1 / 50", and a limit of 0 or less leaves the count alone.
void ChatOnlineComponent::UpdateOnline(int count, int limit) {
  Show(_onlineRoot, count >= 0);
  const std::string shown = std::to_string(std::max(count, 1));
  Text(_onlineValue, limit > 0 ? shown + " / " + std::to_string(limit) : shown);
}

void ChatOnlineComponent::UpdateClan(const std::optional<model::ClanBaseData>& clan,
                                     std::function<void()> click) {
  Show(_logo, clan.has_value());
  if (clan) {
    if (ui::ClanLogoImage* logo = _logo.Get()) {
      // The logo is initialized once, before its first update; the flag is set only when a logo is
      // wired.
      if (!_logoInitialized) logo->Initialize();
      _logoInitialized = true;
      logo->UpdateLogo(clan->Logo, clan->Privacy);
    }
    Text(_clanName, clan->Prefix.empty() ? "SEXY" : ui::UIHelper::Literal(clan->Prefix));
  } else {
    Text(_clanName, "");
  }
  // Replaced on every call, so an empty callback also drops the one given earlier.
  _logoClick = std::move(click);
  // Reads the member, because the parameter has just been moved from. The button answers only with
  // both a clan and a callback.
  if (platform::Button* button = _button.Get()) button->SetInteractable(clan && _logoClick);
}

void ChatOnlineComponent::Describe(platform::Fields<ChatOnlineComponent>& f) {
  f.Optional("_onlineRoot", &ChatOnlineComponent::_onlineRoot)
      .Required("_onlineValue", &ChatOnlineComponent::_onlineValue)
      .Optional("_clanName", &ChatOnlineComponent::_clanName)
      .Optional("_logo", &ChatOnlineComponent::_logo)
      .Optional("_button", &ChatOnlineComponent::_button);
}

void ChatPreviewPanel::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &ChatPreviewPanel::OnClick);
}

// The hint is handled ahead of the early return, so it can show while the chat itself is hidden.
// The icon and the flag are updated only for a visible chat.
void ChatPreviewPanel::ToggleChat(bool isVisible, ChatType type, const std::optional<std::string>& flag,
                                  const std::optional<std::string>& hint) {
  const bool hinted = hint && !generic::IsBlank(*hint);
  Show(_chatHint, hinted);
  if (hinted) Text(_chatHint, *hint);
  Show(_chatRoot, isVisible);
  if (!isVisible) return;
  if (gui::ImageBind* image = _chatButtonImage.Get()) {
    switch (type) {
      case ChatType::Local:
        image->SetSpriteName("chat_tab_local");
        break;
      case ChatType::Clan:
        image->SetSpriteName("chat_tab_clan");
        break;
      case ChatType::ClanLeaders:
        image->SetSpriteName("chat_tab_clan_leaders");
        break;
      default:
        image->SetSpriteName("chat_tab_common");
        break;
    }
  }
  Show(_chatButtonFlag, type == ChatType::Local);
  // Without a flag the local chat keeps the sprite set earlier, by this method or by SetFlag.
  if (type == ChatType::Local && flag) {
    if (gui::ImageBind* image = _chatButtonFlag.Get()) image->SetSpriteName(*flag);
  }
}

void ChatPreviewPanel::UpdateChat(const std::array<ChatData, 3>& messages) {
  // A name and a text share an index, so the shorter list sets the count and labels past it are
  // not touched.
  const std::size_t lines = std::min(_chatMessages.size(), _chatNames.size());
  bool ended = false;
  for (std::size_t i = 0; i < lines; ++i) {
    // The newest record goes to the bottom line, the next one above it.
    const std::size_t line = lines - 1 - i;
    platform::Label* name = _chatNames[line].Get();
    platform::Label* text = _chatMessages[line].Get();
    // The range check matters when the layout wires more lines than there are records.
    const ChatData* record = i < messages.size() && !ended ? &messages[i] : nullptr;
    if (record == nullptr || !*record) {
      ended = true;
      if (text) text->SetText("");
      // The name is disabled, not emptied; a later record with a sender enables it again below.
      if (name) name->SetEnabled(false);
      continue;
    }
    std::string who;
    std::string what;
    bool own = false;
    const ChatMessageBaseUIData& data = **record;
    // The style picks the branch and the cast then confirms the type. An own line that fails its
    // cast still shows its message, only without a name.
    if (data.Style() == ChatMessageStyle::Right) {
      if (const auto* right = dynamic_cast<const ChatMessageRightUIData*>(&data); right && right->Player)
        who = right->Player->Name;
      what = data.Message;
      own = true;
    } else if (data.Style() == ChatMessageStyle::Left) {
      if (const auto* left = dynamic_cast<const ChatMessageLeftUIData*>(&data)) {
        if (left->Player) who = left->Player->Name;
        // The translated text is used only once its state says it is ready; in any other state the
        // original stands.
        const bool translated =
            left->Translation && left->Translation->State == ChatMessageTranslationData::Satte::Translated;
        what = translated ? left->Translation->Text : data.Message;
      }
    } else {
      what = data.Message;
    }
    if (name) {
      // A line without a sender, such as one of neither side's style, has its name label disabled,
      // and no lone colon is written.
      name->SetEnabled(!generic::IsBlank(who));
      name->SetText(who.empty() ? who : who + ":");
      name->SetColor(own ? _ownMessageColor : _otherMessageColor);
    }
    // Only the text before the first line break fits the preview's single line. With no break,
    // find gives npos and substr keeps the whole text.
    if (text) text->SetText(what.substr(0, what.find('\n')));
  }
}

// Empties the texts but leaves each name label enabled or disabled as it was; the next UpdateChat
// decides that anew.
void ChatPreviewPanel::ClearChat() {
  for (auto& label : _chatMessages) Text(label, "");
  for (auto& label : _chatNames) Text(label, "");
}

// Swaps the sprite only; whether the flag is visible is up to ToggleChat.
void ChatPreviewPanel::SetFlag(const std::string& flagImageID) {
  if (gui::ImageBind* image = _chatButtonFlag.Get()) image->SetSpriteName(flagImageID);
}

void ChatPreviewPanel::Describe(platform::Fields<ChatPreviewPanel>& f) {
  f.Required("_chatRoot", &ChatPreviewPanel::_chatRoot)
      .Optional("_chatButtonImage", &ChatPreviewPanel::_chatButtonImage)
      .Optional("_chatButtonFlag", &ChatPreviewPanel::_chatButtonFlag)
      .Required("_chatMessages", &ChatPreviewPanel::_chatMessages)
      .Required("_chatNames", &ChatPreviewPanel::_chatNames)
      .Optional("_chatHint", &ChatPreviewPanel::_chatHint)
      .Optional("_ownMessageColor", &ChatPreviewPanel::_ownMessageColor)
      .Optional("_otherMessageColor", &ChatPreviewPanel::_otherMessageColor)
      .Optional("_button", &ChatPreviewPanel::_button);
}

}  // namespace orvik::features::chat
