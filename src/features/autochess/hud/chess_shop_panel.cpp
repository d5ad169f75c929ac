/*
 * Paints the shop of the match HUD and passes its clicks outwards. A card is known by its place in
 * `_cards`, and that one index hands out the offers, travels with the click callbacks and names
 * the offer of the open hint. Initialize has to run before the cards can report clicks, since it
 * gives them their callbacks; after that, SetShopData repaints all slots in one go. Whether a
 * click buys anything is left to the listeners.
 */
#include "features/autochess/hud/chess_shop_panel.h"

#include <fmt/format.h>

#include "features/autochess/hud/chess_hint_panel.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/heroes/hero_cells.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/battler/bonus_items.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

void Raise(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// Can be called again: a portrait already in place is kept, while the callbacks are replaced each
// time.
void ChessShopCard::Initialize(std::function<void()> onClick, std::function<void()> onHint) {
  if (!_portrait && _heroPortrait && _root) {
    // The root's "Portrait" child, when it has one, places the portrait in the slot.
    platform::Node* place = _root->Find("Portrait");
    platform::Node& portrait = _heroPortrait.Instantiate(place != nullptr ? place : _root.Get());
    portrait.SetActive(true);
    _portrait = portrait.GetComponentInChildren<heroes::HeroPortrait>(platform::Search::IncludeInactive);
  }
  _onClick = std::move(onClick);
  _onHint = std::move(onHint);
  if (auto* alliance = _alliance.Get()) alliance->Initialize();
}

// Slots are reused from offer to offer, so the optional parts are switched off as well as on.
// Setting them only when present would leave the last hero's alliance or stack mark on view.
void ChessShopCard::SetData(const ChessShopData* data, bool isLocked) {
  if (data == nullptr || !data->Card) {
    Hide();
    // Needed beside Hide, which leaves the hint's root alone.
    HideHint();
    return;
  }
  const ChessCardData& card = *data->Card;
  SetShown(_lockRoot, isLocked);
  if (auto* portrait = _portrait.Get()) {
    portrait->OwnerNode().SetActive(true);
    portrait->SetData(card.Icon, card.Avatar, card.Frame.value_or(model::HeroFrameData{}));
    portrait->SetupStars(card.Stars);
  }
  _alwaysShowHint = data->AlwaysShowHint;
  // A hint opened by hovering closes when new data comes in, unless this offer keeps its hint
  // open.
  SetShown(_hintRoot, _alwaysShowHint);
  Show();
  // An offer that is not available dims only its price and coin to half; the title keeps the
  // card's own colour.
  const float g = data->Available ? 1.0F : 0.5F;
  const platform::Color grey{g, g, g, 1};
  if (auto* coins = _coins.Get()) {
    coins->SetColor(grey);
    coins->SetText(fmt::format("{}", card.Price));
  }
  if (auto* icon = _coinsIcon.Get()) icon->SetColor(grey);
  if (auto* title = _title.Get()) {
    title->SetText(card.Title);
    title->SetColor(card.TextColor);
  }
  SetShown(_allianceRoot, data->Alliance.has_value());
  if (data->Alliance) {
    if (auto* alliance = _alliance.Get())
      alliance->Setup(data->Alliance->Limit, data->Alliance->Progress, data->Alliance->Specs,
                      data->Alliance->Color.first, data->Alliance->Color.second);
    if (auto* icon = _allianceIcon.Get()) icon->SetSpriteName(data->Alliance->Icon);
  }
  SetShown(_hasHeroStackRoot, data->WillStack.first);
  SetShown(_canStackHeroRoot, data->WillStack.second);
}

void ChessShopCard::Show() {
  SetShown(_stackRoot, true);
  SetShown(_root, true);
  SetShown(_infoRoot, true);
}

void ChessShopCard::Hide() {
  SetShown(_infoRoot, false);
  SetShown(_stackRoot, false);
  SetShown(_root, false);
}

void ChessShopCard::ShowHint() { SetShown(_hintRoot, true); }
void ChessShopCard::HideHint() { SetShown(_hintRoot, false); }
void ChessShopCard::OnClick() { Raise(_onClick); }
void ChessShopCard::OnHintClick() { Raise(_onHint); }

void ChessShopCard::OnPointerEnter() {
  if (!_alwaysShowHint) ShowHint();
}

void ChessShopCard::OnPointerExit(const platform::Node* under) {
  if (_alwaysShowHint) return;
  // The nodes are matched by name, so renaming either one in the template makes the hint close
  // when the pointer moves onto it. With nothing under the pointer it closes too.
  if (under != nullptr && (under->Name() == "Button" || under->Name() == "ChessShopCard")) return;
  HideHint();
}

void ChessShopCard::Describe(platform::Fields<ChessShopCard>& f) {
  using Self = ChessShopCard;
  f.Required("_root", &Self::_root)
      .Optional("_coins", &Self::_coins)
      .Optional("_coinsIcon", &Self::_coinsIcon)
      .Optional("_title", &Self::_title)
      .Optional("_lockRoot", &Self::_lockRoot)
      .Optional("_hintRoot", &Self::_hintRoot)
      .Optional("_infoRoot", &Self::_infoRoot)
      .Optional("_heroPortrait", &Self::_heroPortrait)
      .Optional("_stackRoot", &Self::_stackRoot)
      .Optional("_hasHeroStackRoot", &Self::_hasHeroStackRoot)
      .Optional("_canStackHeroRoot", &Self::_canStackHeroRoot)
      .Optional("_alliance", &Self::_alliance)
      .Optional("_allianceRoot", &Self::_allianceRoot)
      .Optional("_allianceIcon", &Self::_allianceIcon)
      .Method("OnClick", &Self::OnClick)
      .Method("OnHintClick", &Self::OnHintClick);
}

// ---------------------------------------------------------------------------------------------------

bool ChessShopPanel::ShopActive() const {
  const platform::Node* root = _shopRoot.Get();
  return root != nullptr && root->ActiveSelf();
}

// Nothing is repainted here: the colours take effect at the next SetExpButtonInteractable or
// SetRerollButtonInteractable, so call this before them.
void ChessShopPanel::Initialize(platform::Color coinsDisabled, platform::Color coinsEnabled) {
  _coinsDisabled = coinsDisabled;
  _coinsEnabled = coinsEnabled;
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    auto* card = _cards[i].Get();
    // An empty entry is skipped without closing the gap: with cards in places 0 and 2, the second
    // one reports slot 2, the same index SetShopData fills it from.
    if (card == nullptr) continue;
    const auto slot = static_cast<std::int32_t>(i);
    // The callbacks hold a bare `this`, so a card must not raise them once the panel is gone.
    card->Initialize([this, slot] { OnShopCardClick(slot); }, [this, slot] { OnCardHintClick(slot); });
  }
}

void ChessShopPanel::ToggleShop(bool value) {
  if (auto* root = _shopRoot.Get()) root->SetActive(value);
  // Only opening is animated; closing takes effect at once. Opening a shop that is already open
  // plays the curve again.
  if (!value) return;
  if (auto* curve = _showCurve.Get()) curve->Play({});
}

// With 5 cards and 3 offers, slots 3 and 4 get null and hide; offers past the last card are not
// shown. The one lock flag marks the filled cards and the shop itself.
void ChessShopPanel::SetShopData(const std::vector<ChessShopData>& datas, bool isLocked,
                                 std::uint8_t expPrice, std::uint8_t rerollPrice) {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    if (auto* card = _cards[i].Get()) card->SetData(i < datas.size() ? &datas[i] : nullptr, isLocked);
  }
  SetShown(_shopLockRoot, isLocked);
  // fmt prints a std::uint8_t as a number and not as a character, so a price of 4 reads 4.
  if (auto* price = _shopExpPrice.Get()) price->SetText(fmt::format("{}", expPrice));
  if (auto* price = _shopRerollPrice.Get()) price->SetText(fmt::format("{}", rerollPrice));
}

void ChessShopPanel::ToggleHintCheck(bool value) { SetShown(_shopHintCheckRoot, value); }

void ChessShopPanel::SetExpButtonInteractable(bool value) {
  if (auto* button = _shopExpButton.Get()) button->SetInteractable(value);
  if (auto* icon = _shopExpIcon.Get()) icon->SetColor(value ? _coinsEnabled : _coinsDisabled);
}

void ChessShopPanel::SetRerollButtonInteractable(bool value) {
  if (auto* button = _shopRerollButton.Get()) button->SetInteractable(value);
  if (auto* icon = _shopRerollIcon.Get()) icon->SetColor(value ? _coinsEnabled : _coinsDisabled);
}

// Locked and dimmed offers are passed on too, so the listener has to decide what the click does.
void ChessShopPanel::OnShopCardClick(std::int32_t slot) {
  if (ShopCardClicked) ShopCardClicked(slot);
}

// Does not touch `_hintIndex`: until SetHintIndex is called, UpdateHintBuy goes on pricing the
// former slot.
void ChessShopPanel::OnCardHintClick(std::int32_t slot) {
  if (HintClicked) HintClicked(slot);
}

void ChessShopPanel::OnHintBuyClicked() {
  if (HintBuyClicked) HintBuyClicked();
}

void ChessShopPanel::UpdateHintBuy(const std::function<bool(std::int32_t)>& canBuy,
                                   const std::function<std::int32_t(std::int32_t)>& price) {
  ChessHintPanel* hint = _hint.Get();
  // The callbacks are not asked while the hint is closed or no slot is chosen, so they need not
  // handle -1.
  if (hint == nullptr || _hintIndex < 0 || !hint->Shown()) return;
  // Without `canBuy` the offer counts as not buyable, and without `price` it is passed on as 0.
  hint->UpdateBuy(canBuy && canBuy(_hintIndex), price ? price(_hintIndex) : 0);
}

void ChessShopPanel::Describe(platform::Fields<ChessShopPanel>& f) {
  using Self = ChessShopPanel;
  f.Required("_shopRoot", &Self::_shopRoot)
      .Optional("_shopLockRoot", &Self::_shopLockRoot)
      .Optional("_shopHintCheckRoot", &Self::_shopHintCheckRoot)
      .Optional("_shopExpButton", &Self::_shopExpButton)
      .Optional("_shopExpPrice", &Self::_shopExpPrice)
      .Optional("_shopExpIcon", &Self::_shopExpIcon)
      .Optional("_shopRerollButton", &Self::_shopRerollButton)
      .Optional("_shopRerollPrice", &Self::_shopRerollPrice)
      .Optional("_shopRerollIcon", &Self::_shopRerollIcon)
      .Optional("_showCurve", &Self::_showCurve)
      .Optional("_cards", &Self::_cards)
      .Optional("_hint", &Self::_hint);
}

}  // namespace orvik::features::autochess
