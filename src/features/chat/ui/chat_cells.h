// The cells of the chat lists: the base with the line's id and relative time, the text bubble that
// sizes itself to its text, the player, own and system lines, lines with an icon, and the popup of
// actions on a line's sender.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "features/chat/factory/chat_message_ui_data.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::features::craft {
class RecipeUIItem;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class Graphic;
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::chat {

using MessageAction = std::function<void(const model::ChatMessageId&)>;

// What the chat list wires into a cell after filling it.
class IChatMessageWithPopup {
 public:
  virtual ~IChatMessageWithPopup() = default;
  virtual void SetupPopupAction(MessageAction action) = 0;
  virtual bool AllowPopup() const = 0;
};
class IChatMessageWithTranslation {
 public:
  virtual ~IChatMessageWithTranslation() = default;
  virtual void SetupTranslationAction(MessageAction action) = 0;
};
class IChatMessageRetry {
 public:
  virtual ~IChatMessageRetry() = default;
  // Yes retries, no deletes.
  virtual void SetupRetryAction(std::function<void(const model::ChatMessageId&, bool)> action) = 0;
};
class IChatMessageWithMainAction {
 public:
  virtual ~IChatMessageWithMainAction() = default;
  virtual void SetupMainAction(MessageAction action) = 0;
};

// "TIME_JUST_NOW" below 15 s, then seconds, minutes, hours and days by their keys.
std::string GetTimeString(generic::TimeSpan span,
                          const std::function<std::string(std::string_view)>& localize);

class ChatBaseUIItem : public platform::RecyclingCell {
 public:
  model::ChatMessageId MessageId;
  generic::DateTime SendTime = generic::DateTime::MaxValue();

  virtual void SetData(const ChatMessageBaseUIData& data);
  virtual float GetHeight(const std::string* text, const std::string* other, model::ChatMessageState state);
  void SetTimerFunction(std::function<generic::DateTime()> clock) { _timerFunc = std::move(clock); }
  void SetLocalizationFunc(std::function<std::string(std::string_view)> localize) {
    _localizationFunc = std::move(localize);
  }
  generic::DateTime TimeNow() const { return _timerFunc ? _timerFunc() : generic::DateTime::MaxValue(); }
  std::string Localize(std::string_view key) const { return _localizationFunc ? _localizationFunc(key) : ""; }
  void UpdateTime();

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ChatBaseUIItem>& f);

 protected:
  generic::Ref<platform::Label> _timeText;
  std::function<std::string(std::string_view)> _localizationFunc;
  std::function<generic::DateTime()> _timerFunc;
  float _sinceUpdate = 0;
};

class ChatMessageTextUIItem : public ChatBaseUIItem {
 public:
  static constexpr float FailedButtonsOffset = 25;

  void SetData(const ChatMessageBaseUIData& data) override;
  float GetHeight(const std::string* text, const std::string* other, model::ChatMessageState state) override;
  virtual void Resize(const std::string& text, const std::string* other, model::ChatMessageState state);
  void BaseSetData(const ChatMessageBaseUIData& data) { ChatBaseUIItem::SetData(data); }
  // Where the popup of actions on the line goes, in world space: beside the cell by the popup's show
  // offset, below it for a cell above the list's centre (`yCenter`) and above it for one below, kept
  // off the bottom of the screen.
  glm::vec3 GetPopupPosition(glm::vec3 offset, float yCenter) const;

  static void Describe(platform::Fields<ChatMessageTextUIItem>& f);

 protected:
  generic::Ref<platform::RectTransform> _sizeRect;
  generic::Ref<platform::Label> _messageText;
  float _topPadding = 50;
  float _bottomPading = 28;
  // What of the cell's height lies outside its bubble: the header above it and the time below.
  float _bubbleOutside = 0;
};

// A line with its sender's name, title, clan tag and level above it: a player's or the player's own.
class ChatPlayerLineUIItem : public ChatMessageTextUIItem {
 public:
  static void Describe(platform::Fields<ChatPlayerLineUIItem>& f);

 protected:
  void SetupHeader(const std::optional<ChatMessagePlayerUIData>& player);

  generic::Ref<platform::Label> _titleText;
  generic::Ref<platform::Label> _titul;
  generic::Ref<platform::Label> _clanPrefixText;
  generic::Ref<platform::Label> _reachedLevel;
};

class ChatMessageLeftUIItem final : public ChatPlayerLineUIItem,
                                    public IChatMessageWithPopup,
                                    public IChatMessageWithTranslation {
 public:
  void SetData(const ChatMessageBaseUIData& data) override;
  void SetupPopupAction(MessageAction action) override;
  bool AllowPopup() const override { return true; }
  void SetupTranslationAction(MessageAction action) override;

  void Awake() override;
  static void Describe(platform::Fields<ChatMessageLeftUIItem>& f);

 private:
  void OnClick();
  void OnTranslationClick();

  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Node> _transImage, _transOrigi, _transTwait;
  generic::Ref<platform::Button> _transButton;
  MessageAction _onOpenPopup, _onOriginalTranslation;
};

class ChatMessageRightUIItem final : public ChatPlayerLineUIItem, public IChatMessageRetry {
 public:
  void SetData(const ChatMessageBaseUIData& data) override;
  void SetupRetryAction(std::function<void(const model::ChatMessageId&, bool)> action) override {
    _retryAction = std::move(action);
  }
  void OnRetryUnsentClick();
  void OnDeleteUnsentClick();

  static void Describe(platform::Fields<ChatMessageRightUIItem>& f);

 private:
  generic::Ref<platform::Node> _sendingRoot, _retryRoot, _unsentRoot, _deliveredRoot;
  std::function<void(const model::ChatMessageId&, bool)> _retryAction;
};

class ChatMessageSystemUIItem final : public ChatMessageTextUIItem,
                                      public IChatMessageWithPopup,
                                      public IChatMessageWithMainAction {
 public:
  void SetData(const ChatMessageBaseUIData& data) override;
  void SetupPopupAction(MessageAction action) override;
  bool AllowPopup() const override { return _allowPopup; }
  void SetupMainAction(MessageAction action) override;

  void Awake() override;
  static void Describe(platform::Fields<ChatMessageSystemUIItem>& f);

 private:
  void Wire(MessageAction action);
  void OnClick();

  generic::Ref<platform::Button> _button;
  bool _allowPopup = true;
  MessageAction _action;
  bool _buttonDisabled = false;
};

class ChatMessageWithIconUIItem : public ChatMessageTextUIItem, public IChatMessageWithMainAction {
 public:
  void SetData(const ChatMessageBaseUIData& data) override;
  void SetupMainAction(MessageAction action) override;

  void Awake() override;
  static void Describe(platform::Fields<ChatMessageWithIconUIItem>& f);

 protected:
  generic::Ref<platform::Button> _button;
  MessageAction _mainAction;

 private:
  void OnClick();

  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Node> _infoIndicator;
};

// A recipe a clan member shared: the craft screen's row of it, whose ingredients tell of themselves on a
// touch, and the learn button, or the mark of a recipe the player knows already.
class ChatMessageRecipeUIItem final : public ChatMessageWithIconUIItem {
 public:
  using IngredientAction = std::function<void(const RecipeActionData&)>;

  void Awake() override;
  void SetData(const ChatMessageBaseUIData& data) override;
  float GetHeight(const std::string* text, const std::string* other, model::ChatMessageState state) override;
  void SetupMainAction(MessageAction action) override;
  // What a touch on an ingredient does; given with the main action.
  void SetupIngredientAction(IngredientAction action) { _ingredientAction = std::move(action); }
  bool Known() const { return _known; }
  static void Describe(platform::Fields<ChatMessageRecipeUIItem>& f);

 private:
  void OnIngredientClicked(std::int32_t lootId);

  generic::Ref<craft::RecipeUIItem> _recipe;
  generic::Ref<platform::Node> _alreadyKnownRecipe;
  float _totalHeight = 300;
  bool _known = false;
  IngredientAction _ingredientAction;
};

// A clan member's call to a siege: the boss, its points and the join button while the siege lives,
// on the colours of a personal siege or of a clan's.
class ChatMessageSiegeUIItem final : public ChatMessageWithIconUIItem {
 public:
  void SetData(const ChatMessageBaseUIData& data) override;
  void SetupMainAction(MessageAction action) override;
  static void Describe(platform::Fields<ChatMessageSiegeUIItem>& f);

 private:
  generic::Ref<platform::Label> _score;
  generic::Ref<platform::Label> _bossTitle;
  generic::Ref<platform::Node> _attackButtonRoot;
  generic::Ref<platform::Node> _attackExpiredRoot;
  generic::Ref<platform::Graphic> _background;
  platform::Color _normalColor = platform::ColorFromBytes(78, 87, 94, 255);
  platform::Color _personalColor = platform::ColorFromBytes(96, 64, 106, 255);
  generic::DateTime _siegeExpiredAt = generic::DateTime::MinValue();
};

// A shared league battle: both sides with their clan tags and wins, in the colours of a league battle
// or of a training one; a tap replays it.
class ChatMsgBtlShareUIItem final : public ChatMessageWithIconUIItem {
 public:
  struct PrefabStyle {
    platform::Color BackgroundColor{1, 1, 1, 1};
    platform::Color StripeColor{1, 1, 1, 1};
    platform::Color DelimiterColor{1, 1, 1, 1};
    static void Describe(platform::Fields<PrefabStyle>& f);
  };

  void SetData(const ChatMessageBaseUIData& data) override;
  static void Describe(platform::Fields<ChatMsgBtlShareUIItem>& f);

 private:
  generic::Ref<platform::Label> _leftNick, _leftNum, _rightNick, _rightNum;
  generic::Ref<platform::Graphic> _bgImg, _stripeImg, _delimiterImg;
  PrefabStyle _leagueStyle;
  PrefabStyle _trainingStyle;
};

// The actions on a line's sender: profile, letter and block, each greyed without its action.
class ChatMessagePopup final : public platform::Component {
 public:
  model::ChatMessageId MessageId;
  // Where the popup stands from the tapped line (its z is not used).
  glm::vec3 ShowOffset{0.0F};

  void SetData(const std::shared_ptr<const ChatMessageActionUIData>& actions, const model::ChatMessageId& id,
               const std::optional<ChatMessagePlayerUIData>& player, bool ignored);
  void Show();
  void Hide();
  bool Shown() const;

  void Awake() override;
  static void Describe(platform::Fields<ChatMessagePopup>& f);

 private:
  void OnIgnore();
  void OnProfile();
  void OnLetter();

  generic::Ref<platform::Node> _popupRoot;
  generic::Ref<gui::ImageBind> _ignoreIcon;
  generic::Ref<platform::Button> _ignoreButton, _profileButton, _letterButton;
  MessageAction _infoButtonClicked, _ignoreButtonClicked, _writeBtnClicked;
};

}  // namespace orvik::features::chat
