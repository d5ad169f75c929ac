// The cells of the game's chat lists, over the shared text bubble: the player, own and system lines,
// lines with an icon, and the popup of actions on a line's sender.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "features/chat/factory/chat_message_ui_data.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"
#include "ui/chat/chat_cell_base.h"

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

using ui::ChatBaseUIItem;
using ui::ChatMessageTextUIItem;
using ui::IChatData;
using ui::IChatMessageRetry;
using ui::IChatMessageWithMainAction;
using ui::IChatMessageWithPopup;
using ui::IChatMessageWithTranslation;
using ui::MessageAction;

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
  void SetData(const IChatData& data) override;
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
  void SetData(const IChatData& data) override;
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
  void SetData(const IChatData& data) override;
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
  void SetData(const IChatData& data) override;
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
  void SetData(const IChatData& data) override;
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
  void SetData(const IChatData& data) override;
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

  void SetData(const IChatData& data) override;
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
