/*
 * Fills one bank card from a lot's config and passes its clicks on with the lot's id. SetData does
 * the main work: it picks the still or animated icon, the prices and the button colour, then
 * derives an amount text, and whether that text is blank decides if the bonus row or a description
 * is shown. Update runs the price blink that BlinkPrice starts, and a new SetData cancels it. The
 * helpers skip unset references, so a card layout may leave out parts it doesn't have.
 */
#include "features/bank/bank_landscape_ui_item.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/enumerations/enum_rules.h"
#include "config/loot/loot_base.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/bank/bank_ui_item.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "gui/widgets/price_plates.h"
#include "localization/tag_localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/hero_animated_avatar.h"

namespace orvik::features::bank {

namespace {

namespace ext = config::bank_entry_extensions;
using config::LootType;

// Switches the whole node that owns the component, so anything else on that node or below it is
// shown or hidden too.
template <class T>
void Reveal(const generic::Ref<T>& ref, bool shown) {
  if (T* target = ref.Get()) target->OwnerNode().SetActive(shown);
}

void Reveal(const generic::Ref<platform::Node>& ref, bool shown) {
  if (platform::Node* node = ref.Get()) node->SetActive(shown);
}

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (platform::Label* target = label.Get()) target->SetText(std::move(text));
}

// A localised text filled with its argument; the text as it stands when it has no such place.
std::string Formatted(const std::string& text, std::int64_t value) {
  try {
    // The pattern comes from localisation and is known at run time alone, so fmt checks it here
    // and throws on a malformed one. The catch then shows the raw text instead of letting the
    // error out of SetData.
    return fmt::format(fmt::runtime(text), value);
  } catch (const fmt::format_error&) {
    return text;
  }
}

// A lot that sells one of the items the grid counts out with the item's own icon.
bool CountsItsItem(const config::BankEntry& entry) {
  return ext::IsBottles(entry) || ext::IsHorns(entry) || ext::IsVoidShards(entry) || ext::IsSiegeGun(entry) ||
         ext::IsHorseshoes(entry) || ext::IsDoubloons(entry) || ext::IsGildPoints(entry);
}

}  // namespace

platform::Color BankButtonColors::For(LootType priceType) const {
  switch (priceType) {
    case LootType::Cash:
      return cash;
    case LootType::Soul:
      return souls;
    case LootType::GreenShard:
      return shards;
    case LootType::VoidShard:
      return voids;
    case LootType::Tomato:
      return tomato;
    // Price types not listed above share the bottles colour.
    default:
      return bottles;
  }
}

// Each whole unit of time is one blink, with the disabled colour in its first half and the normal
// one in its second: 2.25 leaves 0.25 and gives false, 2.75 leaves 0.75 and gives true.
bool BlinkPriceShowsNormal(float time) { return time - std::floor(time) >= 0.5F; }

void BankLandscapeUIItem::SetData(const config::IBankItemInfo& info, bool canBuyItem, bool useLandscapeIcon) {
  const auto& shared = info.Entry();
  // Info without an entry leaves the card as it was, including the id that its clicks report.
  if (!shared) return;
  const config::BankEntry& entry = *shared;
  _id = entry.Id;
  // Takes both an avatar slot on this card and a valid avatar name; failing either, the still icon
  // is used.
  const bool animated = _animatedIcon && ui::HeroesAvatarController::IsValidAvatarName(entry.AnimatedIcon);
  Reveal(_icon, !animated);
  if (_animatedIcon) _animatedIcon->OwnerNode().SetActive(animated);
  if (animated) {
    _animatedIcon->SetAvatar(entry.AnimatedIcon);
  } else if (gui::ImageBind* icon = _icon.Get()) {
    icon->SetSpriteName(useLandscapeIcon ? entry.IconID + LandscapeIconSuffix : entry.IconID);
  }

  _canBuyItem = canBuyItem;
  // Stops a blink begun for the previous data, which would otherwise go on recolouring the new
  // price.
  _blinkLeft = 0;
  // A discount of 25 shows the old price and "-25%"; at 0 or below both roots are hidden and their
  // texts are left as they were.
  const bool discounted = entry.Discount >= 1;
  Reveal(_oldPriceRoot, discounted);
  Reveal(_discountRoot, discounted);
  if (discounted) {
    const std::string discount = fmt::format("-{}%", entry.Discount);
    SetText(_oldPrice, BankUIItem::GetOldPriceText(info));
    SetText(_discount, discount);
    SetText(_discountText, discount);
  }

  if (_title) SetText(_title, ui::popup_texts::Localized(entry.NameID));
  SetText(_price,
          BankUIItem::GetPriceText(&info, _leftPrice ? PriceFormat::LeftSpace : PriceFormat::Right, 0));
  if (platform::Label* price = _price.Get()) price->SetColor(canBuyItem ? _priceColor : _priceDisabledColor);
  gui::LayPricePlate(_buttonFace.Get(), nullptr, BankUIItem::PriceType(entry),
                     _buttonColors.For(BankUIItem::PriceType(entry)));
  Reveal(_info, ext::IsHero(entry) || ext::IsPacks(entry) || entry.IsChest);

  // The first matching branch sets the amount: gold, then counted items, then packs. A lot that
  // matches none keeps it blank, and the rest of the method relies on that.
  std::string amount, icon;
  bool total = false;
  if (entry.IsGold()) {
    amount = gui::count_extensions::LootCountString(info.Quantity(), LootType::Gold);
    icon = core::loot_popup::MakeTextSprite(LootType::Gold);
  } else if (CountsItsItem(entry)) {
    // The full count includes the bonus, so the card shows the base amount and gives the sum
    // separately. With 120 in all and a bonus of 20, the amount reads 100 and the total line gets
    // 120; with no bonus the amount is 120 and the total line stays hidden.
    const std::int64_t all = entry.Formats.SimpleCount();
    const std::int64_t bonus = entry.Badge.Count;
    amount = std::to_string(all - bonus);
    // The icon comes from the first loot of the pack and stays empty when the pack is empty or
    // that loot is null.
    if (!entry.LootFromPack.empty() && entry.LootFromPack.front())
      icon = core::loot_popup::MakeTextSprite(entry.LootFromPack.front().get());
    if (bonus >= 1) {
      total = true;
      SetText(_totalCount, Formatted(ui::popup_texts::Localized(BankUIItem::TotalCountKey), all));
    }
  } else if (ext::ContainsPacks(entry)) {
    amount = std::to_string(entry.Formats.PacksCount());
    icon = localization::TagLocalization::ReplaceTags("@packbox@");
  }
  Reveal(_totalCount, total);
  // The amount block changes height along with the total line, and is set on every call because a
  // reused card may have had the other height.
  if (platform::RectTransform* root = _currencyRoot.Get()) {
    const float height = total ? _currencyWithTotalHeight : _currencyDefaultHeight;
    glm::vec2 size = root->SizeDelta();
    size.y = height;
    root->SetSizeDelta(size);
    // A root in a column takes the height the column gives it.
    if (auto* element = root->OwnerNode().GetComponent<platform::LayoutElement>()) {
      element->preferredHeight = height;
      element->SetDirty();
    }
  }
  Reveal(_limited, entry.Badge.Type == config::BadgeType::Limited);

  // Both branches set each of the bonus parts, so a card filled again keeps nothing from its
  // previous lot.
  if (generic::IsBlank(amount)) {
    Reveal(_bonusRoot, false);
    SetText(_count, "");
    SetText(_countIcon, "");
    Reveal(_bonusText, false);
    Reveal(_bonusCurrencyBackRoot, false);
  } else {
    Reveal(_bonusRoot, true);
    SetText(_bonusText, config::BadgeExtensions::BadgeText(entry.Badge));
    const auto badgeIcon = config::BadgeExtensions::BadgeIcon(entry.Badge);
    // A badge with its own icon shows it through the two currency images, so the icon beside the
    // count is emptied to avoid showing two.
    if (badgeIcon) {
      SetText(_count, amount);
      SetText(_countIcon, "");
      Reveal(_bonusText, true);
      Reveal(_bonusCurrencyBackRoot, true);
      if (gui::ImageBind* image = _bonusCurrency.Get()) image->SetSpriteName(std::string(*badgeIcon));
      if (gui::ImageBind* image = _bonusCurrencyBack.Get()) image->SetSpriteName(std::string(*badgeIcon));
    } else {
      // Without a separate icon label the sprite text is appended to the number, and the count
      // label carries both.
      if (_countIcon) {
        SetText(_countIcon, icon);
        SetText(_count, amount);
      } else {
        SetText(_count, amount + icon);
      }
      Reveal(_bonusText, false);
      Reveal(_bonusCurrencyBackRoot, false);
    }
  }
  // The grid says what a lot is by its name and amount; a lot of no amount (a circle's boons, a chest,
  // a hero) says what it gives by its description in the amount's place, as the tall bank's rows do,
  // where its card showed its name alone.
  const bool described = _describeUnmeasured && generic::IsBlank(amount);
  // The description is cleared when it isn't used, and exactly one of it and the amount block is
  // visible.
  SetText(_descr, described ? BankUIItem::GetDescriptionText(entry, info.Quantity()) : std::string());
  Reveal(_descr, described);
  Reveal(_currencyRoot, !described);
}

void BankLandscapeUIItem::SetActive(bool active) { OwnerNode().SetActive(active); }

void BankLandscapeUIItem::BlinkPrice(int count, float speed) {
  // A card hidden by itself or by a parent doesn't start blinking.
  if (!OwnerNode().ActiveInHierarchy()) return;
  _blinkTime = 0;
  // The count is the blink time to reach, and speed scales how fast frames add to it: 3 blinks at
  // speed 2 end once the frame deltas add up to 1.5. A count of 0 or less starts nothing.
  _blinkLeft = static_cast<float>(count);
  _blinkSpeed = speed;
}

void BankLandscapeUIItem::Update(const platform::FrameTime& time) {
  if (_blinkLeft <= 0) return;
  _blinkTime += static_cast<float>(time.delta) * _blinkSpeed;
  platform::Label* price = _price.Get();
  // Ends on the disabled colour whatever the phase, and zeroing the remainder makes later updates
  // return at once.
  if (_blinkTime >= _blinkLeft) {
    _blinkLeft = 0;
    if (price) price->SetColor(_priceDisabledColor);
    return;
  }
  if (price) price->SetColor(BlinkPriceShowsNormal(_blinkTime) ? _priceColor : _priceDisabledColor);
}

bool BankLandscapeUIItem::ShowsAmounts() const {
  // Reads each node's own switch, as set by SetData, so the answer doesn't depend on whether a
  // parent is hidden.
  for (const generic::Ref<platform::Node>* root : {&_bonusRoot, &_discountRoot})
    if (const platform::Node* node = root->Get(); node != nullptr && node->ActiveSelf()) return true;
  return false;
}

void BankLandscapeUIItem::OnButtonClick() {
  // The handler is optional, and it receives the id stored by the last SetData that had an entry.
  if (ButtonClicked) ButtonClicked(_id);
}

void BankLandscapeUIItem::OnInfoClick() {
  if (InfoButtonClicked) InfoButtonClicked(_id);
}

void BankLandscapeUIItem::Describe(platform::Fields<BankLandscapeUIItem>& f) {
  using P = BankLandscapeUIItem;
  // The quoted names are plain strings paired with members by hand, so renaming a member doesn't
  // change the name it is bound under.
  f.Optional("_button", &P::_button)
      .Optional("_info", &P::_info)
      .Optional("_icon", &P::_icon)
      .Optional("_animatedIcon", &P::_animatedIcon)
      .Optional("_discountRoot", &P::_discountRoot)
      .Optional("_discountText", &P::_discountText)
      .Optional("_title", &P::_title)
      .Optional("_descr", &P::_descr)
      .Optional("_price", &P::_price)
      .Optional("_leftPrice", &P::_leftPrice)
      .Optional("_describeUnmeasured", &P::_describeUnmeasured)
      .Optional("_priceColor", &P::_priceColor)
      .Optional("_priceDisabledColor", &P::_priceDisabledColor)
      .Optional("_oldPriceRoot", &P::_oldPriceRoot)
      .Optional("_oldPrice", &P::_oldPrice)
      .Optional("_discount", &P::_discount)
      .Optional("_bonusCurrency", &P::_bonusCurrency)
      .Optional("_bonusCurrencyBack", &P::_bonusCurrencyBack)
      .Optional("_bonusCurrencyBackRoot", &P::_bonusCurrencyBackRoot)
      .Optional("_totalCount", &P::_totalCount)
      .Optional("_currencyRoot", &P::_currencyRoot)
      .Optional("_buttonFace", &P::_buttonFace)
      .Optional("_currencyDefaultHeight", &P::_currencyDefaultHeight)
      .Optional("_currencyWithTotalHeight", &P::_currencyWithTotalHeight)
      .Optional("_bonusRoot", &P::_bonusRoot)
      .Optional("_count", &P::_count)
      .Optional("_countIcon", &P::_countIcon)
      .Optional("_bonusText", &P::_bonusText)
      .Optional("_limited", &P::_limited)
      .Method("OnButtonClick", &P::OnButtonClick)
      .Method("OnInfoClick", &P::OnInfoClick);
}

}  // namespace orvik::features::bank
