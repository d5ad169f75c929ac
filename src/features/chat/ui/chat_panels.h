// The parts of a chat surface around its list: the input bar, the channel tabs, the notice shown in
// place of a chat that cannot be read, the online count with the clan's tag, and the HUD's strip.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/chat/factory/chat_message_ui_data.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/players/player_records.h"
#include "model/session/session_enums.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

#include <glm/vec2.hpp>

namespace orvik::features::chat {
struct ChatInteractionConditions;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class InputField;
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
}

namespace orvik::features::chat {

class ChatBottom final : public platform::Component {
 public:
  static constexpr const char* InputHintKey = "CHAT_INPUT_HINT";

  generic::Enevt<std::string> OnSendMessage;
  generic::Enevt<> OnClose;

  void SetupInput(bool canWrite, const std::string& readOnlyText, bool showTextInput);
  void OnSendClick();
  void OnCloseClick() { OnClose.Dispatch(); }

  void Awake() override;
  void OnDisable() override;
  static void Describe(platform::Fields<ChatBottom>& f);

 private:
  void OnSubmit(std::string text);
  void Clear();

  generic::Ref<platform::Label> _readOnlyText;
  generic::Ref<platform::Node> _textInputRoot;
  generic::Ref<platform::InputField> _textInput;
  generic::Ref<platform::Label> _inputHint;
  generic::Ref<platform::Button> _sendButton;
  generic::Ref<platform::Button> _closeButton;
};

class ChatToggle final : public platform::Component {
 public:
  model::ChatType Type() const { return _type; }
  void Toggle(bool isOn);
  void ToggleCheck(bool isChecked);
  platform::Toggle* TogglePart() const { return _toggle.Get(); }
  static void Describe(platform::Fields<ChatToggle>& f);

 private:
  model::ChatType _type = model::ChatType::Common;
  generic::Ref<platform::Node> _checkRoot;
  generic::Ref<platform::Toggle> _toggle;
};

class ChatTogglesPanel final : public platform::Component {
 public:
  generic::Enevt<model::ChatType> ChatToggleChanged;

  void UpdateTogglesList(const std::optional<std::string>& flag, bool localChatVisible);
  void Toggle(model::ChatType type);
  void SetUnread(model::ChatType type, bool isUnread);
  void OnLocalChatToggleClick(bool isOn);
  void OnCommonChatToggleClick(bool isOn);
  void OnClanChatToggleClick(bool isOn);
  void OnClanLeadersChatToggleClick(bool isOn);
  static void Describe(platform::Fields<ChatTogglesPanel>& f);

 private:
  std::vector<generic::Ref<ChatToggle>> _toggles;
  generic::Ref<gui::ImageBind> _flag;
  generic::Ref<platform::Node> _localChatRoot;
};

// The notice shown in place of a chat that cannot be read: a picture of what stands for the channel over
// the box that says why, the two filling most of the frame, the picture in its tall form where the frame
// is much taller than wide; each frame it sizes the picture once the layout is computed.
class ChatInfoPanel final : public platform::LayoutFollower {
 public:
  generic::Enevt<> OnSearchClan;
  generic::Enevt<> OnCreateClan;
  std::shared_ptr<const ChatInteractionConditions> Conditions;

  void UpdatePanel(bool enabled, const std::string& text);
  // The picture drawn large over the panel's box: what stands for the channel the player may not read.
  void SetPicture(const std::string& sprite);
  const std::string& Picture() const { return _picture; }
  // The founding button shows only while founding a clan is in the game.
  void SetCreateShown(bool shown);
  void OnInfoSearchButtonClick() { OnSearchClan.Dispatch(); }
  void OnInfoCreateButtonClick() { OnCreateClan.Dispatch(); }

  void FollowLayout() override;
  std::string Misplaced() const override;
  static void Describe(platform::Fields<ChatInfoPanel>& f);

 private:
  // The picture's form and height for the frame as it is laid out now; an empty sprite when it shows none.
  struct Placement {
    std::string sprite;
    glm::vec2 size{0};
  };
  Placement Planned() const;

  generic::Ref<platform::Node> _infoRoot;
  generic::Ref<platform::Label> _infoText;
  generic::Ref<platform::Node> _infoButtonsRoot;
  generic::Ref<platform::Node> _createButton;
  generic::Ref<gui::ImageBind> _infoPicture;
  // The picture's holder in the column, and the box under it.
  generic::Ref<platform::Node> _infoPictureHolder;
  generic::Ref<platform::Node> _infoBox;
  std::string _picture;
  // The least room over the picture and under the box, as a share of the frame's height.
  float _edge = 0.05F;
  // How many times taller than wide a frame draws the picture's tall form.
  float _tallFrom = 1.25F;
};

class ChatOnlineComponent final : public platform::Component {
 public:
  // A negative count hides the line; a limit above 0 shows "{0} / {1}".
  void UpdateOnline(int count, int limit);
  void UpdateClan(const std::optional<model::ClanBaseData>& clan, std::function<void()> click);

  void Awake() override;
  static void Describe(platform::Fields<ChatOnlineComponent>& f);

 private:
  void OnClick();

  generic::Ref<platform::Node> _onlineRoot;
  generic::Ref<platform::Label> _onlineValue;
  generic::Ref<platform::Label> _clanName;
  generic::Ref<ui::ClanLogoImage> _logo;
  generic::Ref<platform::Button> _button;
  bool _logoInitialized = false;
  std::function<void()> _logoClick;
};

// The HUD's strip: the newest lines of the player's channel, tapped to open the chat.
class ChatPreviewPanel final : public platform::Component {
 public:
  generic::Enevt<> OnOpenChat;

  void ToggleChat(bool isVisible, model::ChatType type, const std::optional<std::string>& flag,
                  const std::optional<std::string>& hint);
  // Newest first, empty slots at the end.
  void UpdateChat(const std::array<ChatData, 3>& messages);
  void ClearChat();
  void SetFlag(const std::string& flagImageID);

  void Awake() override;
  static void Describe(platform::Fields<ChatPreviewPanel>& f);

 private:
  void OnClick() { OnOpenChat.Dispatch(); }

  generic::Ref<platform::Node> _chatRoot;
  generic::Ref<gui::ImageBind> _chatButtonImage;
  generic::Ref<gui::ImageBind> _chatButtonFlag;
  std::vector<generic::Ref<platform::Label>> _chatMessages;  // top line first
  std::vector<generic::Ref<platform::Label>> _chatNames;
  generic::Ref<platform::Label> _chatHint;
  platform::Color _ownMessageColor{0.55F, 0.85F, 0.45F, 1};
  platform::Color _otherMessageColor{0.14F, 0.79F, 0.95F, 1};
  generic::Ref<platform::Button> _button;
};

}  // namespace orvik::features::chat
