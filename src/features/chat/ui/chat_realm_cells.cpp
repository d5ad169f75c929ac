/*
 * Fills and wires a chat cell that shows one clan's emblem on either the ally's or the enemy's
 * side. SetData runs the text cell's own filling, then tells three kinds of data apart and hands
 * the side and the clan to Setup. SetupMainAction keeps the action for a tap and switches the
 * buttons by whether there is one. Both paths go through InitializeOnce, so they may come in
 * either order.
 */
#include "features/chat/ui/chat_realm_cells.h"

#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/clans/clan_logo_image.h"

namespace orvik::features::chat {

void ChatMessageClanMineUIItem::InitializeOnce() {
  if (_initialized) return;
  // One pass for the cell's life: filling the cell again must not initialize the emblems or
  // register the click a second time.
  _initialized = true;
  if (ui::ClanLogoImage* logo = _allySprite.Get()) logo->Initialize();
  if (ui::ClanLogoImage* logo = _enemySprite.Get()) logo->Initialize();
  for (const auto& held : _buttons)
    if (platform::Button* button = held.Get())
      button->onClick.Listeners.Please(true, this, &ChatMessageClanMineUIItem::OnClick);
}

void ChatMessageClanMineUIItem::OnClick() {
  // The id is read at the moment of the tap, not stored along with the action.
  if (_mainAction) _mainAction(MessageId);
}

float ChatMessageClanMineUIItem::GetHeight(const std::string* text, const std::string*,
                                           model::ChatMessageState state) {
  // A card of fixed height is at least two lines tall, beside its emblem.
  static const std::string kTwoLines = "1\n2";
  return ChatMessageTextUIItem::GetHeight(text, _fixHeight ? &kTwoLines : nullptr, state);
}

void ChatMessageClanMineUIItem::SetData(const IChatData& data) {
  ChatMessageTextUIItem::SetData(data);
  if (const auto* mine = dynamic_cast<const ChatMessageClanMineUIData*>(&data)) {
    // A mine without a clan passes null, and Setup then gives the emblem neither a logo nor a
    // privacy.
    Setup(mine->Ally, mine->Clan ? &*mine->Clan : nullptr);
  } else if (const auto* castle = dynamic_cast<const ChatMessageDarkCastleUIData*>(&data)) {
    Setup(castle->PositiveAction, &castle->AtkClan);
  } else if (const auto* lair = dynamic_cast<const ChatMessageRoyalHuntUIData*>(&data)) {
    Setup(lair->PositiveAction, &lair->AtkClan);
  } else {
    platform::LogError("Null casted data");
  }
}

void ChatMessageClanMineUIItem::Setup(bool ally, const model::ClanBaseData* clan) {
  InitializeOnce();
  ui::ClanLogoImage* logo = (ally ? _allySprite : _enemySprite).Get();
  // An emblem whose own node is switched off is left as it is; the roots of the two sides are
  // switched only afterwards.
  if (logo != nullptr && logo->OwnerNode().ActiveSelf())
    logo->UpdateLogo(clan ? clan->Logo : std::nullopt, clan ? std::optional(clan->Privacy) : std::nullopt);
  if (platform::Node* root = _allySubRoot.Get()) root->SetActive(ally);
  if (platform::Node* root = _enemySubRoot.Get()) root->SetActive(!ally);
}

void ChatMessageClanMineUIItem::SetupMainAction(MessageAction action) {
  InitializeOnce();
  _mainAction = std::move(action);
  // An empty action converts to false, which disables the buttons and hides the indicator
  // together.
  for (const auto& held : _buttons)
    if (platform::Button* button = held.Get()) button->SetInteractable(static_cast<bool>(_mainAction));
  if (platform::Node* indicator = _infoIndicator.Get()) indicator->SetActive(static_cast<bool>(_mainAction));
}

void ChatMessageClanMineUIItem::Describe(platform::Fields<ChatMessageClanMineUIItem>& f) {
  f.Optional("_enemySprite", &ChatMessageClanMineUIItem::_enemySprite)
      .Optional("_enemySubRoot", &ChatMessageClanMineUIItem::_enemySubRoot)
      .Optional("_allySprite", &ChatMessageClanMineUIItem::_allySprite)
      .Optional("_allySubRoot", &ChatMessageClanMineUIItem::_allySubRoot)
      .Optional("_fixHeight", &ChatMessageClanMineUIItem::_fixHeight)
      .Optional("_buttons", &ChatMessageClanMineUIItem::_buttons)
      .Optional("_infoIndicator", &ChatMessageClanMineUIItem::_infoIndicator);
}

}  // namespace orvik::features::chat
