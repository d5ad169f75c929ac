/*
 * Fills one reusable dialog from a bank lot, choosing between a hero's portrait and the grid's
 * card, then fits the card, the button and the dialog's width to what is shown. Show also stores
 * the entry, the purchase callback and whether the lot can be bought, which the button's handler
 * reads later. When it cannot be bought, the handler starts a flash that Update advances frame by
 * frame. Parts of the template are optional, so their references are tested before use.
 */
#include "features/bank/screens/bank_landscape_popup.h"

#include <utility>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "engine/extensions/color_extensions.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "features/bank/bank_ui_item.h"
#include "features/loot/loot_list_container.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/price_plates.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/hero_animated_avatar.h"

namespace orvik::features::bank {

namespace {

namespace ext = config::bank_entry_extensions;
using config::LootType;

// An empty reference is passed over, so a template may leave the part out.
void Reveal(const generic::Ref<platform::Node>& ref, bool shown) {
  if (platform::Node* node = ref.Get()) node->SetActive(shown);
}

// For a component the whole node that owns it is switched, not the component alone.
template <class T>
void Reveal(const generic::Ref<T>& ref, bool shown) {
  if (T* target = ref.Get()) target->OwnerNode().SetActive(shown);
}

}  // namespace

bool BankLandscapePopup::IsShown() const { return OwnerNode().ActiveSelf(); }

void BankLandscapePopup::Close() { OwnerNode().SetActive(false); }

platform::Color BankLandscapePopup::ButtonColor(LootType priceType) const { return _colors.For(priceType); }

void BankLandscapePopup::Show(const config::IBankItemInfo& info,
                              const std::vector<model::PackInfoUIItemData>& contents, bool canBuyItem,
                              Proceed onProceed, LootClicked onLootClicked) {
  OwnerNode().SetActive(true);
  // Kept even when null: the button's handler tests it, and so does not go on with an earlier lot.
  _entry = info.Entry();
  if (!_entry) return;
  const config::BankEntry& entry = *_entry;
  const bool heroLike = ext::IsHero(entry) || entry.IsVIP();
  Reveal(_infoRoot, !heroLike);

  if (loot::LootListContainer* list = _lootListContainer.Get()) {
    // A list needs at least two rows. With one row or none the icon stands in its place, as it
    // does when the template has no list.
    Reveal(_contentsRoot, contents.size() > 1);
    if (contents.size() >= 2) {
      list->SetData(contents, _heightLimit, std::move(onLootClicked));
      Reveal(_iconRoot, false);
    } else {
      Reveal(_iconRoot, true);
    }
  } else {
    Reveal(_contentsRoot, false);
    Reveal(_iconRoot, true);
  }

  if (heroLike) {
    Reveal(_heroLimited, entry.Badge.Type == config::BadgeType::Limited);
    Reveal(_infoLimited, false);
    // The reference is tested first, so SetAvatar below is reached only with a target. A name that
    // is not a valid avatar falls back to the still portrait.
    const bool animated = _animatedIcon && ui::HeroesAvatarController::IsValidAvatarName(entry.AnimatedIcon);
    Reveal(_animatedIcon, animated);
    Reveal(_heroIcon, !animated);
    if (animated) {
      _animatedIcon->SetAvatar(entry.AnimatedIcon);
    } else if (gui::ImageBind* icon = _heroIcon.Get()) {
      icon->SetSpriteName(entry.IconID);
    }
  } else {
    // The cell is filled before its ShowsAmounts is asked below, since both the card's and the
    // dialog's widths depend on the answer.
    if (BankLandscapeUIItem* cell = _infoRoot.Get()) cell->SetData(info, canBuyItem, false);
    Reveal(_heroIcon, false);
    Reveal(_animatedIcon, false);
    Reveal(_heroLimited, false);
    Reveal(_infoLimited, entry.Badge.Type == config::BadgeType::Limited);
  }
  if (platform::LayoutElement* card = _card.Get()) {
    const BankLandscapeUIItem* cell = _infoRoot.Get();
    // With the default sizes, a card that shows amounts is 381 wide; a hero's, or one with the
    // picture alone, is 180.
    card->preferredWidth =
        !heroLike && cell != nullptr && cell->ShowsAmounts() ? _cardWidth : _pictureCardWidth;
    card->SetDirty();
  }

  _onProceed = std::move(onProceed);
  _canBuyItem = canBuyItem;
  // Ends a flash left from the previous lot; otherwise Update would go on and paint over the price
  // colour set below.
  _blinkLeft = 0;
  if (platform::Label* price = _price.Get()) {
    price->SetText(BankUIItem::GetPriceText(&info, PriceFormat::LeftSpace, 0));
    price->SetColor(canBuyItem ? _priceColor : _priceDisabledColor);
  }
  const platform::Color face = ButtonColor(BankUIItem::PriceType(entry));
  gui::LayPricePlate(_buttonFace.Get(), nullptr, BankUIItem::PriceType(entry), face);
  // The edge under the face is drawn flat, in the currency's colour at half its light.
  if (platform::Graphic* graphic = _buttonShade.Get()) {
    // Each colour channel is halved and alpha goes halfway to opaque: red 0.8 becomes 0.4, and
    // alpha 0.6 becomes 0.8. This is done on linear values, before the conversion.
    const platform::Color shade{face.r / 2, face.g / 2, face.b / 2, (face.a + 1) / 2};
    graphic->SetColor(engine::ColorConverter::FromLinear(shade, false));
  }
  if (platform::Label* title = _title.Get()) title->SetText(ui::popup_texts::Localized(entry.NameID));
  platform::Label* text = _info.Get();
  // The description is set before the width is chosen, because the choice measures this text.
  if (text != nullptr) text->SetText(BankUIItem::GetDescriptionText(entry, info.Quantity()));
  // A narrow width of 0, the default, leaves the dialog's size alone.
  if (platform::Node* dialog = _dialog.Get(); dialog != nullptr && _narrowWidth > 0) {
    auto& rect = platform::RectTransform::Of(*dialog);
    // Recorded once, while the dialog still has its template's width; -1 marks it as not yet
    // taken. Reading it on each show would take a narrowed width for the full one.
    if (_fullWidth < 0) _fullWidth = rect.Size().x;
    const BankLandscapeUIItem* cell = _infoRoot.Get();
    const bool pictureAlone = heroLike || cell == nullptr || !cell->ShowsAmounts();
    // Two lines' worth of width is the limit: with a text place of 300, a text measuring 580 fits
    // and one of 620 does not. Without a description label the dialog stays at full width.
    const bool fits = text != nullptr && text->Measure().x <= _narrowTextWidth * 2;
    const float width = pictureAlone && contents.size() < 2 && fits ? _narrowWidth : _fullWidth;
    if (rect.Size().x != width) rect.SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
  }
}

// The decision was stored by Show, so a change in what the player can afford counts only after
// Show is called again.
void BankLandscapePopup::OnProceedButtonClick() {
  if (!_canBuyItem) {
    BlinkPrice(BankLandscapeUIItem::BlinkCount, BankLandscapeUIItem::BlinkSpeed);
    return;
  }
  if (_onProceed && _entry) _onProceed(_entry);
}

void BankLandscapePopup::BlinkPrice(int count, float speed) {
  if (BankLandscapeUIItem* cell = _infoRoot.Get()) cell->BlinkPrice(count, speed);
  _blinkTime = 0;
  // Holds the whole length in beats and is not counted down; Update compares the elapsed beats
  // with it. Three beats at a speed of 2 last 1.5 seconds.
  _blinkLeft = static_cast<float>(count);
  _blinkSpeed = speed;
}

// Does nothing until BlinkPrice sets a length. Time is scaled to beats, so the flash keeps its
// pace at any frame rate.
void BankLandscapePopup::Update(const platform::FrameTime& time) {
  if (_blinkLeft <= 0) return;
  _blinkTime += static_cast<float>(time.delta) * _blinkSpeed;
  platform::Label* price = _price.Get();
  if (_blinkTime >= _blinkLeft) {
    // Zero ends the flash and makes Blinking false; the price is left in its disabled colour,
    // whichever beat came last.
    _blinkLeft = 0;
    if (price) price->SetColor(_priceDisabledColor);
    return;
  }
  if (price) price->SetColor(BlinkPriceShowsNormal(_blinkTime) ? _priceColor : _priceDisabledColor);
}

// The strings are the names by which the template finds fields and button handlers, so renaming a
// member does not rename its string. The button colours and the recorded full width are not
// listed, as they are not read from the template.
void BankLandscapePopup::Describe(platform::Fields<BankLandscapePopup>& f) {
  using P = BankLandscapePopup;
  f.Optional("_infoRoot", &P::_infoRoot)
      .Optional("_iconRoot", &P::_iconRoot)
      .Optional("_contentsRoot", &P::_contentsRoot)
      .Optional("_lootListContainer", &P::_lootListContainer)
      .Optional("_title", &P::_title)
      .Optional("_info", &P::_info)
      .Optional("_heroIcon", &P::_heroIcon)
      .Optional("_animatedIcon", &P::_animatedIcon)
      .Optional("_priceColor", &P::_priceColor)
      .Optional("_priceDisabledColor", &P::_priceDisabledColor)
      .Optional("_buttonFace", &P::_buttonFace)
      .Optional("_buttonShade", &P::_buttonShade)
      .Optional("_price", &P::_price)
      .Optional("_infoLimited", &P::_infoLimited)
      .Optional("_heroLimited", &P::_heroLimited)
      .Optional("_heightLimit", &P::_heightLimit)
      .Optional("_card", &P::_card)
      .Optional("_cardWidth", &P::_cardWidth)
      .Optional("_pictureCardWidth", &P::_pictureCardWidth)
      .Optional("_dialog", &P::_dialog)
      .Optional("_narrowWidth", &P::_narrowWidth)
      .Optional("_narrowTextWidth", &P::_narrowTextWidth)
      .Method("OnProceedButtonClick", &P::OnProceedButtonClick)
      .Method("OnCloseClick", &P::OnCloseClick);
}

}  // namespace orvik::features::bank
