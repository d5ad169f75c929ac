/*
 * Fills the chat list's cells from their UI data and passes clicks on to actions handed in from
 * outside; the popup with the actions on a message's player is here too. A cell is set up in two
 * steps: SetData casts the general chat data to the type the cell shows and fills its parts, then
 * the Setup methods store an action and set the buttons to match. System, recipe and siege cells
 * keep a value from SetData that the second step reads, so the data has to come first. Clicks
 * carry the MessageId, and a click with no stored action does nothing.
 */
#include "features/chat/ui/chat_cells.h"

#include <cmath>

#include "features/chat/factory/chat_message_factory.h"
#include "features/craft/craft_cells.h"
#include "features/craft/craft_display.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::chat {

using model::ChatMessageState;

namespace {

// Turns a part on or off through its node and skips a part that is not bound. A Node is switched
// directly, anything else through its owner; the constexpr branch keeps the OwnerNode call from
// being compiled for Node itself.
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

void Interactable(const generic::Ref<platform::Button>& button, bool on) {
  if (platform::Button* got = button.Get()) got->SetInteractable(on);
}

// Replaces only the first "{0}", whose three characters are the 3 in the replace. "Level {0}" with
// "12" gives "Level 12", and a text without the mark comes back unchanged.
std::string Filled(std::string text, const std::string& value) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void ChatPlayerLineUIItem::SetupHeader(const std::optional<ChatMessagePlayerUIData>& player) {
  ui::SetupHeader(player ? &*player : nullptr, _titleText.Get(), _titul.Get(), _clanPrefixText.Get(),
                  _localizationFunc);
  // A missing player counts as level 0, and any level below 1 writes an empty text, so a reused
  // cell does not keep the level of the message it showed before.
  const int level = player ? player->Level : 0;
  Text(_reachedLevel, level < 1 ? ""
                                : Filled(Localize("CLAN_CHAT_REACHED_LEVEL"),
                                         generic::BigNumber::Grouped(static_cast<double>(level))));
}

void ChatPlayerLineUIItem::Describe(platform::Fields<ChatPlayerLineUIItem>& f) {
  f.Optional("_titleText", &ChatPlayerLineUIItem::_titleText)
      .Optional("_titul", &ChatPlayerLineUIItem::_titul)
      .Optional("_clanPrefixText", &ChatPlayerLineUIItem::_clanPrefixText)
      .Optional("_reachedLevel", &ChatPlayerLineUIItem::_reachedLevel);
}

// The listeners lead to member handlers that read the stored action at the moment of the click.
// The setup methods can therefore replace or clear an action without touching the listeners.
void ChatMessageLeftUIItem::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &ChatMessageLeftUIItem::OnClick);
  if (platform::Button* button = _transButton.Get())
    button->onClick.Listeners.Please(true, this, &ChatMessageLeftUIItem::OnTranslationClick);
}

void ChatMessageLeftUIItem::OnClick() {
  if (_onOpenPopup) _onOpenPopup(MessageId);
}

void ChatMessageLeftUIItem::OnTranslationClick() {
  if (_onOriginalTranslation) _onOriginalTranslation(MessageId);
}

void ChatMessageLeftUIItem::SetData(const IChatData& base) {
  const auto* data = dynamic_cast<const ChatMessageLeftUIData*>(&base);
  // Data of another type leaves the cell as it was.
  if (data == nullptr) return;
  SetupHeader(data->Player);
  using State = ChatMessageTranslationData::Satte;
  const auto& translation = data->Translation;
  // The translated text is shown only in the Translated state. While a translation is pending, or
  // when the original is chosen, the message itself stays on the label.
  const bool translated = translation && translation->State == State::Translated;
  Resize(translated ? translation->Text : data->Message, nullptr, data->State);
  // The button responds only when there is something to switch between: Translated and Original
  // enable it, while Pending or no translation at all disables it. The three marks below follow
  // the same state, so at most one of them is visible.
  Interactable(_transButton, translation && (translation->State == State::Translated ||
                                             translation->State == State::Original));
  BaseSetData(*data);
  Show(_transTwait, translation && translation->State == State::Pending);
  Show(_transOrigi, translation && translation->State == State::Original);
  Show(_transImage, translated);
}

// Without an action the button stays visible but cannot be pressed.
void ChatMessageLeftUIItem::SetupPopupAction(MessageAction action) {
  _onOpenPopup = std::move(action);
  Interactable(_button, static_cast<bool>(_onOpenPopup));
}

// Here the action decides whether the button is visible at all, while SetData decides from the
// translation state whether it can be pressed. The two settings are independent, so a visible
// button can still be disabled.
void ChatMessageLeftUIItem::SetupTranslationAction(MessageAction action) {
  _onOriginalTranslation = std::move(action);
  Show(_transButton, static_cast<bool>(_onOriginalTranslation));
}

void ChatMessageLeftUIItem::Describe(platform::Fields<ChatMessageLeftUIItem>& f) {
  f.Optional("_button", &ChatMessageLeftUIItem::_button)
      .Optional("_transImage", &ChatMessageLeftUIItem::_transImage)
      .Optional("_transOrigi", &ChatMessageLeftUIItem::_transOrigi)
      .Optional("_transTwait", &ChatMessageLeftUIItem::_transTwait)
      .Optional("_transButton", &ChatMessageLeftUIItem::_transButton);
}

void ChatMessageRightUIItem::SetData(const IChatData& base) {
  const auto* data = dynamic_cast<const ChatMessageRightUIData*>(&base);
  if (data == nullptr) return;
  SetupHeader(data->Player);
  // Sets all the markers together, so that one state's marks never stay beside another's. A failed
  // message shows both the unsent and the retry parts, and the time appears only on a delivered
  // one.
  auto markers = [this](bool sending, bool failed, bool delivered) {
    Show(_sendingRoot, sending);
    Show(_unsentRoot, failed);
    Show(_retryRoot, failed);
    Show(_deliveredRoot, delivered);
    Show(_timeText, delivered);
  };
  switch (data->State) {
    case ChatMessageState::Sending:
      markers(true, false, false);
      break;
    case ChatMessageState::FailedToSend:
      markers(false, true, false);
      break;
    case ChatMessageState::SentSuccessfully:
      markers(false, false, true);
      break;
    default:
      break;
  }
  ChatMessageTextUIItem::SetData(*data);
}

// Retry and delete share one action and differ only in its flag: true here asks for the message to
// be sent again, false in OnDeleteUnsentClick asks for it to be dropped.
void ChatMessageRightUIItem::OnRetryUnsentClick() {
  if (_retryAction) _retryAction(MessageId, true);
}

void ChatMessageRightUIItem::OnDeleteUnsentClick() {
  if (_retryAction) _retryAction(MessageId, false);
}

// The two click handlers are registered by name next to the fields, so renaming either string
// breaks whatever refers to it.
void ChatMessageRightUIItem::Describe(platform::Fields<ChatMessageRightUIItem>& f) {
  f.Optional("_sendingRoot", &ChatMessageRightUIItem::_sendingRoot)
      .Optional("_retryRoot", &ChatMessageRightUIItem::_retryRoot)
      .Optional("_unsentRoot", &ChatMessageRightUIItem::_unsentRoot)
      .Optional("_deliveredRoot", &ChatMessageRightUIItem::_deliveredRoot)
      .Method("OnRetryUnsentClick", &ChatMessageRightUIItem::OnRetryUnsentClick)
      .Method("OnDeleteUnsentClick", &ChatMessageRightUIItem::OnDeleteUnsentClick);
}

void ChatMessageSystemUIItem::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &ChatMessageSystemUIItem::OnClick);
}

void ChatMessageSystemUIItem::OnClick() {
  if (_action) _action(MessageId);
}

void ChatMessageSystemUIItem::SetData(const IChatData& base) {
  const auto* data = dynamic_cast<const ChatMessageLeftUIData*>(&base);
  if (data == nullptr) return;
  // A system line without a player has nobody to act on. The flag is kept for Wire, which runs
  // later and no longer has the data.
  _buttonDisabled = !data->Player;
  ChatMessageTextUIItem::SetData(*data);
}

// Stores the action even when the button is disabled; the button needs both an action and a
// message with a player.
void ChatMessageSystemUIItem::Wire(MessageAction action) {
  _action = std::move(action);
  Interactable(_button, _action && !_buttonDisabled);
}

// _allowPopup chooses which of the two offered actions this cell takes, and the other is ignored.
// Both setup methods can thus be called in either order without one overwriting the other's
// action.
void ChatMessageSystemUIItem::SetupPopupAction(MessageAction action) {
  if (_allowPopup) Wire(std::move(action));
}

void ChatMessageSystemUIItem::SetupMainAction(MessageAction action) {
  if (!_allowPopup) Wire(std::move(action));
}

void ChatMessageSystemUIItem::Describe(platform::Fields<ChatMessageSystemUIItem>& f) {
  f.Optional("_button", &ChatMessageSystemUIItem::_button)
      .Optional("_allowPopup", &ChatMessageSystemUIItem::_allowPopup);
}

void ChatMessageWithIconUIItem::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &ChatMessageWithIconUIItem::OnClick);
}

void ChatMessageWithIconUIItem::OnClick() {
  if (_mainAction) _mainAction(MessageId);
}

void ChatMessageWithIconUIItem::SetData(const IChatData& data) {
  // Data without an icon keeps the sprite already set, but the text below is filled in either
  // case.
  if (const auto* icon = dynamic_cast<const ChatMessageWithIconUIData*>(&data)) {
    if (gui::ImageBind* image = _icon.Get()) image->SetSpriteName(icon->IconId);
  }
  ChatMessageTextUIItem::SetData(data);
}

// The indicator tells the player that the card can be pressed, so it appears and disappears with
// the action.
void ChatMessageWithIconUIItem::SetupMainAction(MessageAction action) {
  _mainAction = std::move(action);
  Interactable(_button, static_cast<bool>(_mainAction));
  Show(_infoIndicator, static_cast<bool>(_mainAction));
}

void ChatMessageWithIconUIItem::Describe(platform::Fields<ChatMessageWithIconUIItem>& f) {
  f.Optional("_icon", &ChatMessageWithIconUIItem::_icon)
      .Optional("_button", &ChatMessageWithIconUIItem::_button)
      .Optional("_infoIndicator", &ChatMessageWithIconUIItem::_infoIndicator);
}

void ChatMessageRecipeUIItem::Awake() {
  // The base call attaches the card's main button, which would otherwise have no listener.
  ChatMessageWithIconUIItem::Awake();
  if (craft::RecipeUIItem* row = _recipe.Get())
    row->IngredientClicked.Please(true, this, &ChatMessageRecipeUIItem::OnIngredientClicked);
}

void ChatMessageRecipeUIItem::OnIngredientClicked(std::int32_t lootId) {
  // Ingredients respond only while the main action is also set, in step with SetupMainAction,
  // which makes them interactable on the same condition.
  if (_mainAction && _ingredientAction) _ingredientAction(RecipeActionData{MessageId, lootId});
}

void ChatMessageRecipeUIItem::SetData(const IChatData& data) {
  const auto* recipe = dynamic_cast<const ChatMessageRecipeUIData*>(&data);
  // A card without its recipe is logged and left untouched, since the row below needs the recipe
  // itself.
  if (recipe == nullptr || !recipe->Data) {
    platform::LogError("Null casted data");
    return;
  }
  if (craft::RecipeUIItem* row = _recipe.Get()) row->SetData(*recipe->Data, true, 0, false, true, false);
  // Kept for SetupMainAction, which chooses between the button and the already known mark.
  _known = recipe->Data->IsDiscovered;
  ChatMessageWithIconUIItem::SetData(data);
}

float ChatMessageRecipeUIItem::GetHeight(const std::string* text, const std::string* other,
                                         model::ChatMessageState state) {
  // The card keeps its height whatever its line says; measuring still puts the line on its label.
  ChatMessageWithIconUIItem::GetHeight(text, other, state);
  return _totalHeight;
}

void ChatMessageRecipeUIItem::SetupMainAction(MessageAction action) {
  // Read before the move, because a moved-from action can no longer be relied on to tell whether
  // one was given.
  const bool offered = static_cast<bool>(action);
  ChatMessageWithIconUIItem::SetupMainAction(std::move(action));
  if (craft::RecipeUIItem* row = _recipe.Get()) row->SetIngredientsInteractable(offered);
  // A known recipe hides the button even when an action is offered, yet its ingredients can still
  // be pressed. The already known mark depends on the recipe alone and shows without an action
  // too.
  if (platform::Button* button = _button.Get()) button->OwnerNode().SetActive(offered && !_known);
  Show(_alreadyKnownRecipe, _known);
}

void ChatMessageRecipeUIItem::Describe(platform::Fields<ChatMessageRecipeUIItem>& f) {
  f.Optional("_recipe", &ChatMessageRecipeUIItem::_recipe)
      .Optional("_alreadyKnownRecipe", &ChatMessageRecipeUIItem::_alreadyKnownRecipe)
      .Optional("_totalHeight", &ChatMessageRecipeUIItem::_totalHeight);
}

void ChatMessageSiegeUIItem::SetData(const IChatData& data) {
  if (const auto* siege = dynamic_cast<const ChatMessageSiegeUIData*>(&data)) {
    // The expiry is only stored here; SetupMainAction compares it with the current time.
    _siegeExpiredAt = siege->ExpiresAt;
    Text(_score, siege->Score);
    Text(_bossTitle, siege->BossTitle);
    if (platform::Graphic* background = _background.Get())
      background->SetColor(siege->Personal ? _personalColor : _normalColor);
  }
  ChatMessageWithIconUIItem::SetData(data);
}

void ChatMessageSiegeUIItem::SetupMainAction(MessageAction action) {
  const bool offered = static_cast<bool>(action);
  ChatMessageWithIconUIItem::SetupMainAction(std::move(action));
  // Set as the cell is wired, not again while it stays on screen.
  const bool expired = _siegeExpiredAt < TimeNow();
  Show(_attackButtonRoot, offered && !expired);
  Show(_attackExpiredRoot, offered && expired);
}

void ChatMessageSiegeUIItem::Describe(platform::Fields<ChatMessageSiegeUIItem>& f) {
  f.Optional("_score", &ChatMessageSiegeUIItem::_score)
      .Optional("_bossTitle", &ChatMessageSiegeUIItem::_bossTitle)
      .Optional("_attackButtonRoot", &ChatMessageSiegeUIItem::_attackButtonRoot)
      .Optional("_attackExpiredRoot", &ChatMessageSiegeUIItem::_attackExpiredRoot)
      .Optional("_background", &ChatMessageSiegeUIItem::_background)
      .Optional("_normalColor", &ChatMessageSiegeUIItem::_normalColor)
      .Optional("_personalColor", &ChatMessageSiegeUIItem::_personalColor);
}

// Describes one set of card colours; the cell holds two such sets, one for league battles and one
// for training.
void ChatMsgBtlShareUIItem::PrefabStyle::Describe(platform::Fields<PrefabStyle>& f) {
  f.Optional("BackgroundColor", &PrefabStyle::BackgroundColor)
      .Optional("StripeColor", &PrefabStyle::StripeColor)
      .Optional("DelimiterColor", &PrefabStyle::DelimiterColor);
}

void ChatMsgBtlShareUIItem::SetData(const IChatData& data) {
  const auto* share = dynamic_cast<const ChatMessageBtlShareUIData*>(&data);
  if (share == nullptr || !share->BattleData) {
    platform::LogError("Null casted data");
    return;
  }
  const model::BattlerLogData& battle = *share->BattleData;
  // Both sides are other players' names and tags: literal text inside the game's own colours.
  auto side = [](const model::PlayerBattleData& player) {
    std::string text =
        ChatMessageFormat::Apply(ui::UIHelper::Literal(player.Name), ChatMessageFormat::Format::NickName);
    if (player.Clan && !generic::IsBlank(player.Clan->Prefix))
      text += " <color=#2B93EC>[" + ui::UIHelper::Literal(player.Clan->Prefix) + "]</color>";
    return text;
  };
  // The attacker is always on the left and the defender on the right, each beside its own count of
  // wins.
  Text(_leftNick, side(battle.Attacker));
  Text(_leftNum, std::to_string(battle.AtkWins));
  Text(_rightNick, side(battle.Defender));
  Text(_rightNum, std::to_string(battle.DefWins));
  const PrefabStyle& style = battle.Training ? _trainingStyle : _leagueStyle;
  if (platform::Graphic* image = _bgImg.Get()) image->SetColor(style.BackgroundColor);
  if (platform::Graphic* image = _stripeImg.Get()) image->SetColor(style.StripeColor);
  if (platform::Graphic* image = _delimiterImg.Get()) image->SetColor(style.DelimiterColor);
  ChatMessageWithIconUIItem::SetData(data);
}

void ChatMsgBtlShareUIItem::Describe(platform::Fields<ChatMsgBtlShareUIItem>& f) {
  f.Optional("_leftNick", &ChatMsgBtlShareUIItem::_leftNick)
      .Optional("_leftNum", &ChatMsgBtlShareUIItem::_leftNum)
      .Optional("_rightNick", &ChatMsgBtlShareUIItem::_rightNick)
      .Optional("_rightNum", &ChatMsgBtlShareUIItem::_rightNum)
      .Optional("_bgImg", &ChatMsgBtlShareUIItem::_bgImg)
      .Optional("_stripeImg", &ChatMsgBtlShareUIItem::_stripeImg)
      .Optional("_delimiterImg", &ChatMsgBtlShareUIItem::_delimiterImg)
      .Optional("_leagueStyle", &ChatMsgBtlShareUIItem::_leagueStyle)
      .Optional("_trainingStyle", &ChatMsgBtlShareUIItem::_trainingStyle);
}

void ChatMessagePopup::Awake() {
  if (platform::Button* b = _ignoreButton.Get())
    b->onClick.Listeners.Please(true, this, &ChatMessagePopup::OnIgnore);
  if (platform::Button* b = _profileButton.Get())
    b->onClick.Listeners.Please(true, this, &ChatMessagePopup::OnProfile);
  if (platform::Button* b = _letterButton.Get())
    b->onClick.Listeners.Please(true, this, &ChatMessagePopup::OnLetter);
}

void ChatMessagePopup::OnIgnore() {
  if (_ignoreButtonClicked) _ignoreButtonClicked(MessageId);
}
void ChatMessagePopup::OnProfile() {
  if (_infoButtonClicked) _infoButtonClicked(MessageId);
}
void ChatMessagePopup::OnLetter() {
  if (_writeBtnClicked) _writeBtnClicked(MessageId);
}

void ChatMessagePopup::SetData(const std::shared_ptr<const ChatMessageActionUIData>& actions,
                               const model::ChatMessageId& id,
                               const std::optional<ChatMessagePlayerUIData>& player, bool ignored) {
  MessageId = id;
  // The popup is reused for different messages, so the old actions are cleared first; one that is
  // not allowed for this player must not survive from the previous one.
  _infoButtonClicked = nullptr;
  _ignoreButtonClicked = nullptr;
  _writeBtnClicked = nullptr;
  if (actions) {
    // The profile needs no player data, but the other two conditions are asked about the player
    // and so are skipped without one. A condition that is not set counts as a refusal.
    if (actions->AllowInfoClick && actions->AllowInfoClick()) _infoButtonClicked = actions->OnInfoClick;
    if (player && actions->AllowIgnoreClick && actions->AllowIgnoreClick(*player))
      _ignoreButtonClicked = actions->OnIgnoreClick;
    if (player && actions->AllowMessageClick && actions->AllowMessageClick(*player))
      _writeBtnClicked = actions->OnMessageClick;
  }
  // The ignored flag changes only the icon; whether the button can be pressed depends on the
  // stored action.
  if (gui::ImageBind* icon = _ignoreIcon.Get())
    icon->SetSpriteName(ignored ? "chat_button_ignored" : "chat_button_not_ignored");
  Interactable(_profileButton, static_cast<bool>(_infoButtonClicked));
  Interactable(_letterButton, static_cast<bool>(_writeBtnClicked));
  Interactable(_ignoreButton, static_cast<bool>(_ignoreButtonClicked));
}

// The qualified name is needed because the member Show hides the free function of the same name
// inside this class.
void ChatMessagePopup::Show() { ::orvik::features::chat::Show(_popupRoot, true); }
void ChatMessagePopup::Hide() { ::orvik::features::chat::Show(_popupRoot, false); }
// An unbound root counts as hidden.
bool ChatMessagePopup::Shown() const {
  platform::Node* root = _popupRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

void ChatMessagePopup::Describe(platform::Fields<ChatMessagePopup>& f) {
  // Only the root is required, as the popup is shown and hidden through it; a template may leave
  // out the icon or any button.
  f.Required("_popupRoot", &ChatMessagePopup::_popupRoot)
      .Optional("_ignoreIcon", &ChatMessagePopup::_ignoreIcon)
      .Optional("_ignoreButton", &ChatMessagePopup::_ignoreButton)
      .Optional("_profileButton", &ChatMessagePopup::_profileButton)
      .Optional("_letterButton", &ChatMessagePopup::_letterButton)
      .Optional("ShowOffset", &ChatMessagePopup::ShowOffset);
}

}  // namespace orvik::features::chat
