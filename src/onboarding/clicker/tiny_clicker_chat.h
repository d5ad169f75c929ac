// The read-only public chat that plays beside the miniature clicker: the global channel and, for the
// device's language, a local one, polled every 15 seconds and shown as a list and a two-line strip.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/chats.h"
#include "backend_sdk/core/guid.h"
#include "generic/collections/ordered_map.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routines_set.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/chat/chat_cell_base.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

using model::ChatMessageState;
ORVIK_ENUM(ChatState, std::int32_t, Disconnected = 0, Connecting = 1, Connected = 2, Updating = 3)

// Who wrote a chat line, as the line shows it; the name is literal, as it reaches the label.
struct ChatPlayer final : ui::IChatPlayer {};

// One received chat line; its text is literal, as it reaches the label.
struct ChatLeftData final : ui::IChatLeftData {};

struct TinyChat {
  std::string Id;
  ChatState State = ChatState::Disconnected;
  ostrel::ChatPtr Chat;
  float UpdateTimer = 0;
  std::vector<std::shared_ptr<const ChatLeftData>> Datas;
};

struct ChatTexts {
  std::string Title;
  std::string Info;
  std::string Readonly;
};

// The channels, their polling and the parsing of messages; the views derive from it.
class BaseTinyClickerChat : public platform::Component {
 public:
  static constexpr int LocalChatIndex = 1;
  static constexpr float RetryPeriod = 0.5F;
  static constexpr float UpdatePeriod = 15;
  static constexpr int Limit = 50;

  BaseTinyClickerChat();

  virtual bool RootNull() const = 0;
  virtual bool RootActive() const = 0;
  virtual bool Shown() const = 0;
  virtual float ScrollPos() const = 0;
  virtual float BottomPos() const = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void OnAwake() {}
  virtual void SetCountryPic(const std::string& sprite) = 0;
  virtual void ToggleChatTab(int tab, bool value) = 0;
  virtual void ScrollToBottom(bool now) = 0;
  // Redraws the list and the strip; `t`, when given, is the channel's online count.
  virtual void Upd(const std::optional<std::string>& t) = 0;
  virtual void SetPanelPosition(float position) = 0;

  void SetConfig(generic::Json locales, generic::Json restrictions);
  void SetBootstrap(const std::string& chatKey, const std::string& locale);
  // Steps the chat's routines once a frame, for ever; the canvas starts it.
  generic::Steps UpdateRoutine();
  ChatTexts GetChatTexts(int chat) const;
  std::string GetRestrictions(const std::string& key) const;
  static std::shared_ptr<const ChatLeftData> Parse(const ostrel::IChatMessage& message);
  void AddChat(const std::string& id);
  // Stops what the chat runs of its own accord (the scroll animation).
  virtual void StopOwnRoutines() {}

  const std::vector<TinyChat>& Chats() const { return _chats; }
  const std::optional<std::string>& ChatLocale() const { return _chatLocale; }
  int CurrentChat() const { return _currentChat; }
  static std::optional<std::string> NobilityIcon(int rank);

  void Awake() override;

 protected:
  generic::Steps PanelRoutine();
  generic::Steps PollingRoutine();
  void Connect(std::size_t index);
  void RequestMessages(std::size_t index);
  void OnMessages(std::size_t index, const ostrel::ITaskOf<ostrel::ChatMessages>& task, float bottomAtAsking);

  std::vector<TinyChat> _chats;
  generic::OrderedMap<std::string, ostrel::Guid> _parseId;
  std::optional<std::string> _chatKey;
  std::optional<std::string> _chatLocale;
  int _currentChat = 0;
  int _selectedChat = 0;
  generic::RoutinesSet _routines;
  float _panelPosition = 0.01F;
  generic::Json _restrictions = generic::Json::MakeObject();
  generic::Json _locales = generic::Json::MakeObject();
};

// The chat on the canvas: a sliding panel with one line a message, and the strip on the game's screen.
class TinyClickerChat final : public BaseTinyClickerChat {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _list;
  platform::TemplateRef _prefab;
  generic::Ref<platform::Label> _online;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _readonly;
  generic::Ref<platform::Node> _infoRoot;
  generic::Ref<platform::Label> _infoText;
  generic::Ref<gui::ImageBind> _localChatToggleFlag;
  generic::Ref<platform::Node> _hudChatRoot;
  generic::Ref<platform::Node> _hudChatHintRoot;
  generic::Ref<platform::Node> _hudChatTextRoot;
  std::vector<generic::Ref<platform::Label>> _hudChatTitles;
  float _hudNameSize = 0;  // the strip's names' size as the layout gives it
  std::vector<generic::Ref<platform::Label>> _hudChatTexts;
  generic::Ref<gui::ImageBind> _hudChatFlag;
  generic::Ref<gui::ImageBind> _hudChatIcon;
  std::vector<std::string> _hudChatSpriteList;
  std::vector<generic::Ref<platform::Node>> _toggles;

  bool RootNull() const override { return !_root.Get(); }
  bool RootActive() const override { return _root.Get() && _root->ActiveInHierarchy(); }
  bool Shown() const override { return _isShown; }
  float ScrollPos() const override { return 0; }
  float BottomPos() const override { return 0; }
  void Hide() override;
  void Show() override;
  void SetCountryPic(const std::string& sprite) override;
  void ToggleChatTab(int tab, bool value) override;
  void ScrollToBottom(bool now) override;
  void Upd(const std::optional<std::string>& t) override;
  void SetPanelPosition(float) override {}

  void OnHideClick() { Hide(); }
  void OnTinyChatClick();
  void OnChatTabClick(int tab);
  void OnGlobalTabClick() { OnChatTabClick(0); }
  void OnLocalTabClick() { OnChatTabClick(1); }
  // The clock the lines' send times count from; the device's universal time unless set.
  void SetClock(std::function<generic::DateTime()> clock) { _clock = std::move(clock); }
  static void Describe(platform::Fields<TinyClickerChat>& f);

 private:
  void UpdateChatList();
  void UpdateHudChat();
  void MatchStripNames();
  static void MatchSizes(const std::vector<generic::Ref<platform::Label>>& labels, float& base);

  bool _isShown = false;
  std::function<generic::DateTime()> _clock;
  std::size_t _shownRows = 0;
  int _shownChat = -1;
};

}  // namespace orvik::onboarding
