/*
 * Fills one lot's cell in the bank and writes the texts of its price, old price, description and
 * amount. SetData keeps the lot's entry and drives the rest: pictures and texts first, then the
 * height the description needs, then the button's colours, the sticker and the badge. The static
 * text methods take all they need as arguments, so they work without a cell. PriceType settles the
 * currency for the price, the old price and the button alike, which keeps the three in agreement.
 * A click reports the id of the entry kept last.
 */
#include "features/bank/bank_ui_item.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "core/loot/loot_popup_extensions.h"
#include "engine/extensions/color_extensions.h"
#include "engine/orientation/orientation.h"
#include "features/bank/price_marks.h"
#include "framework/core/logger.h"
#include "generic/numbers/big_number.h"
#include "generic/sequences/sequences.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "gui/widgets/price_plates.h"
#include "localization/tag_localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/hero_animated_avatar.h"

namespace orvik::features::bank {

namespace {

namespace ext = config::bank_entry_extensions;
using config::LootType;

// A localised text filled with its arguments; the text as it stands when it has no such places.
template <class... Args>
std::string Formatted(const std::string& text, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(text), args...);
  } catch (const fmt::format_error&) {
    // Localised texts are read at run time, so a malformed one shows up only here; it is then
    // shown raw instead of throwing out of the cell's filling.
    return text;
  }
}

// The old price of a game currency: the price raised by the discount, always at least one above it.
std::int64_t RaisedPrice(double k, double price) {
  auto old = static_cast<std::int64_t>(std::trunc(k * price));
  // A small discount on a small price is lost in the truncation: 10 at 1% off gives 10.1, cut to
  // 10, and this step makes it 11. At 50% off, 10 gives 20 and stays so.
  if (static_cast<double>(old) < price + 1) ++old;
  return old;
}

}  // namespace

LootType BankUIItem::PriceType(const config::BankEntry& entry) {
  // Real money is tested first, so a lot sold for it counts as Cash even when it also carries a
  // loot price.
  if (entry.IsRealMoney()) return LootType::Cash;
  return entry.LootPrice ? entry.LootPrice->Type() : LootType::None;
}

std::string BankUIItem::GetPriceText(const config::IBankItemInfo* info, PriceFormat format,
                                     std::int32_t size) {
  // A lot that is neither sold for real money nor given a loot price has nothing to write. Past
  // this test the entry can be read freely.
  if (info == nullptr || !info->Entry() || (!info->Entry()->LootPrice && !info->Entry()->IsRealMoney()))
    return {};
  const LootType type = PriceType(*info->Entry());
  // The store's text already carries its own currency sign, so it is returned as it is and neither
  // the format nor the size applies to it.
  if (type == LootType::Cash) return info->SourcePrice();
  std::string amount = gui::count_extensions::LootCountString(generic::Quad(info->Price()), type);
  if (format == PriceFormat::None) return amount;
  // The pale void shard stands on its violet button only drawn larger than the count beside it,
  // whatever size the caption's text takes.
  const std::string sprite =
      type == LootType::VoidShard ? VoidShardButtonMark() : core::loot_popup::MakeTextSprite(type, size);
  switch (format) {
    case PriceFormat::LeftSpace:
      return sprite + " " + amount;
    case PriceFormat::Left:
      return sprite + amount;
    case PriceFormat::RightSpace:
      return amount + " " + sprite;
    case PriceFormat::Right:
      return amount + sprite;
    default:
      return amount;
  }
}

std::string BankUIItem::GetOldPriceText(const config::IBankItemInfo& info) {
  if (!info.Entry()) return {};
  return GetOldPriceText(PriceType(*info.Entry()), info.Price(), info.Entry()->Discount,
                         info.PriceInfo().get());
}

std::string BankUIItem::GetOldPriceText(LootType priceType, double price, double discount,
                                        const config::BankItemPriceInfo* priceInfo) {
  // The bound is the single-precision 99.99, which a double 99.99 lies just above.
  if (discount < 1 || discount > static_cast<double>(99.99f)) return {};
  // The price is what remains after the discount, so dividing by the remaining share restores the
  // old one: at 20% off k is 1.25, and 80 becomes 100. The upper bound above keeps the divisor
  // from reaching zero.
  const double k = 1 / (1 - discount / 100);
  switch (priceType) {
    case LootType::Cash:
      // Real money ignores the price argument and takes the number from the price info, with the
      // template and format derived from the store's texts. With "${0}", a price of 4.99 at 50%
      // off puts 9.98 in place of {0}. Without a template no old price is shown.
      if (priceInfo == nullptr || priceInfo->LocalizedPrice.first.empty()) return {};
      return Formatted(priceInfo->LocalizedPrice.first,
                       config::currency_format_extensions::FormatCurrency(k * priceInfo->Price,
                                                                          priceInfo->LocalizedPrice.second));
    // Bottles are written out in full, while the currencies below go through the shortening of big
    // numbers.
    case LootType::Bottle:
      return std::to_string(RaisedPrice(k, price));
    case LootType::Soul:
    case LootType::GreenShard:
    case LootType::VoidShard:
    case LootType::Tomato:
      return generic::BigNumber::ShortenToString(RaisedPrice(k, price), false, false);
    default:
      return {};
  }
}

std::string BankUIItem::GetDescriptionText(const config::BankEntry& entry, const generic::Quad& quantity) {
  std::string text = ui::popup_texts::Localized(entry.DescriptionID);
  if (entry.IsGold()) {
    text = Formatted(text, generic::BigNumber::ShortenToString(quantity, false));
  } else if (ext::IsBottles(entry) || ext::IsHorns(entry) || ext::IsVoidShards(entry) ||
             ext::IsHorseshoes(entry) || ext::IsDoubloons(entry) || ext::IsGildPoints(entry)) {
    // The count includes the bonus, so the bonus is taken off here and told in the line added
    // below: a count of 120 with a badge of 20 is described as 100.
    text = Formatted(text, entry.Formats.SimpleCount() - entry.Badge.Count);
  } else if (entry.IsChest && entry.Formats.Count() == 1) {
    text = Formatted(text, entry.Formats.SimpleCount());
  }
  // The bonus comes first and the whole amount second; a translation that numbers its places
  // depends on this order.
  if (entry.Badge.Count >= 1)
    text += "\n" + Formatted(ui::popup_texts::Localized(BonusLootKey), entry.Badge.Count,
                             GetLootCountText(entry, quantity));
  return text;
}

std::string BankUIItem::GetLootCountText(const config::BankEntry& entry, const generic::Quad& quantity) {
  if (entry.Formats.IsSimple()) return std::to_string(entry.Formats.SimpleCount());
  return gui::count_extensions::LootCountString(quantity, LootType::None);
}

std::string BankUIItem::GetOldPriceIconName(const config::BankEntry& entry) {
  if (PriceType(entry) == LootType::Cash) return {};
  return core::loot_popup::MakeTextSprite(entry.LootPrice.get(), 0);
}

namespace {

// Accepts an empty reference, so a cell laid out without this part can still be filled. SetText
// below does the same for labels.
void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

// The paper behind the lot is picked at random when the cell wakes; SetData leaves it alone, so
// refilling the cell does not change it.
void BankUIItem::Awake() {
  if (_background) _background->SetSpriteName(generic::RandomElement(_backgroundSpriteNames));
}

// The number of lines the description takes depends on the column's width, so a new size calls for
// a new measure.
void BankUIItem::OnRectChanged() { HoldTheDescription(); }

void BankUIItem::HoldTheDescription() {
  platform::Label* description = _descriptionText.Get();
  if (description == nullptr || !engine::OR::Landscape()) return;
  auto* element = OwnerNode().GetComponent<platform::LayoutElement>();
  const platform::Node* column = description->OwnerNode().Parent();
  const platform::RectTransform* place = column ? platform::RectTransform::Find(*column) : nullptr;
  if (element == nullptr || place == nullptr) return;
  // Read once, before the first write below. Later the preferred height may already be the
  // stretched one, and taking that as the least would keep the lot from shrinking again.
  if (_authoredHeight <= 0) _authoredHeight = element->preferredHeight;
  const float width = place->Size().x;
  // Before the first layout the column may have no width to measure lines in; a later change of
  // the rect calls this again.
  if (width <= 0 || _authoredHeight <= 0) return;
  // The height of the lot beside the description's: the column's margins, stretched as it is over the
  // lot, the name over it and the gap.
  float beside = place->OffsetMin().y - place->OffsetMax().y;
  // A hidden name takes no room in the column, so its height counts only while its node is active.
  if (const platform::Label* name = _nameText.Get(); name != nullptr && name->OwnerNode().ActiveSelf()) {
    if (const auto* line = name->OwnerNode().GetComponent<platform::LayoutElement>())
      beside += std::max(line->preferredHeight, line->minHeight);
  }
  if (const auto* group = column->GetComponent<platform::LinearLayout>()) beside += group->Gap();
  // With 56 beside the description and lines measuring 61.3, the two spare units give 119.3,
  // rounded up to 120. An authored height of 100 grows to 120, while one of 140 stays.
  const float wanted = std::max(_authoredHeight, std::ceil(beside + description->Measure(width).y + 2));
  // Writing the height can change the rect and bring the call back here. Leaving differences under
  // half a unit alone lets that settle and saves needless layouts.
  if (std::abs(element->preferredHeight - wanted) < 0.5F) return;
  element->preferredHeight = wanted;
  element->SetDirty();
}

bool BankUIItem::InfoShown() const { return _infoButton && _infoButton->OwnerNode().ActiveSelf(); }

void BankUIItem::SetData(const config::IBankItemInfo& info, const generic::Quad& quantity,
                         bool buttonIsEnabled) {
  // Kept even when null: the rest of the cell then stays as it was, but its clicks no longer
  // report the earlier lot.
  _entry = info.Entry();
  if (!_entry) return;
  const config::BankEntry& entry = *_entry;
  // The portrait needs both the widget and a valid avatar name; otherwise the plain icon takes its
  // place, so the two are not shown together.
  const bool animated = _animatedImage && ui::HeroesAvatarController::IsValidAvatarName(entry.AnimatedIcon);
  Show(_animatedImageRoot, animated);
  if (animated) _animatedImage->SetAvatar(entry.AnimatedIcon);
  if (_itemImage) {
    _itemImage->OwnerNode().SetActive(!animated);
    if (!animated) _itemImage->SetSpriteName(entry.IconID);
  }
  SetText(_nameText, ui::popup_texts::Localized(entry.NameID));
  SetText(_descriptionText, GetDescriptionText(entry, quantity));
  // Has to follow both texts, since it measures the description just set.
  HoldTheDescription();
  // Heroes, packs and chests have contents to look into. The same flag later hides the old price
  // in SetupSticker.
  const bool infoPresent = ext::IsHero(entry) || ext::IsPacks(entry) || entry.IsChest;
  if (_infoButton) _infoButton->OwnerNode().SetActive(infoPresent);
  SetText(_buyButtonText, GetPriceText(&info, PriceFormat::LeftSpace, 30));
  SwitchCurrencyColors(entry, buttonIsEnabled);
  SetupSticker(info, infoPresent);
  SetupBadge(entry);
}

void BankUIItem::SwitchCurrencyColors(const config::BankEntry& entry, bool buttonIsEnabled) {
  if (_buyButton) _buyButton->SetInteractable(buttonIsEnabled);
  const platform::Color* normal = nullptr;
  const platform::Color* disabled = nullptr;
  switch (PriceType(entry)) {
    case LootType::Cash:
      normal = &_realCurrencyButtonColor, disabled = &_realCurrencyButtonColorDisabled;
      break;
    case LootType::Bottle:
      normal = &_bottlesCurrencyButtonColor, disabled = &_bottlesCurrencyButtonColorDisabled;
      break;
    case LootType::Soul:
      normal = &_soulsCurrencyButtonColor, disabled = &_soulsCurrencyButtonColorDisabled;
      break;
    case LootType::GreenShard:
      normal = &_shardsCurrencyButtonColor, disabled = &_shardsCurrencyButtonColorDisabled;
      break;
    case LootType::VoidShard:
      normal = &_voidShardsCurrencyButtonColor, disabled = &_voidShardsCurrencyButtonColorDisabled;
      break;
    case LootType::Tomato:
      normal = &_tomatoCurrencyButtonColor, disabled = &_tomatoCurrencyButtonColorDisabled;
      break;
    default: {
      // A lot in another currency still gets a whole cell, in the bottles' colours.
      static bool warned = false;
      // Static, so the warning is logged once for the whole run and names only the first such lot,
      // however many cells are filled.
      if (!warned) {
        warned = true;
        framework::Logger::LogWarning(
            "[BankUIItem] A lot is priced in a currency without button colours: lot " +
            std::to_string(entry.Id));
      }
      normal = &_bottlesCurrencyButtonColor, disabled = &_bottlesCurrencyButtonColorDisabled;
    }
  }
  // A button that cannot be pressed is darkened once: where it draws the disabled look, which greys and
  // darkens it whole, its plate keeps the currency's colour, as every other plate under the look does;
  // only a button drawn without the look shows that it cannot be pressed by the disabled twin.
  const bool greyed = _buyButton && _buyButton->DrawsDisabledLook();
  platform::Graphic* target = _buyButton ? _buyButton->TargetGraphic() : nullptr;
  // Both pointers are set by now, because the default case of the switch fills them too.
  const platform::Color tint =
      engine::ColorConverter::FromLinear(buttonIsEnabled || greyed ? *normal : *disabled, false);
  // A currency with a plate of its own shows its price on that plate, as every screen does; the others
  // tint the bank's white plate.
  if (buttonIsEnabled || greyed)
    gui::LayPricePlate(target, nullptr, PriceType(entry), tint);
  else
    gui::LayPricePlate(target, nullptr, config::LootType::None, tint);
}

void BankUIItem::SetupSticker(const config::IBankItemInfo& info, bool infoPresent) {
  const double discount = info.Entry()->Discount;
  // The same lower bound as in GetOldPriceText. Both parts are hidden explicitly because the cell
  // may have shown a discounted lot before.
  if (discount < 1) {
    Show(_sticker, false);
    Show(_oldPrice, false);
    return;
  }
  Show(_sticker, true);
  // The discount is printed as it stands, fraction included: 12.5 gives "-12.5%".
  SetText(_stickerText, fmt::format("-{}%", discount));
  // A lot with an info button shows its discount on the sticker alone, without the old price.
  if (infoPresent) {
    Show(_oldPrice, false);
    return;
  }
  // This can be empty despite a discount, as for real money without a price template; the sticker
  // then stays and only the old price is hidden.
  const std::string old = GetOldPriceText(info);
  Show(_oldPrice, !old.empty());
  if (old.empty()) return;
  const std::string icon = GetOldPriceIconName(*info.Entry());
  // Real money has no icon name, so its old price stands alone, without a leading blank.
  SetText(_oldPriceCount, icon.find_first_not_of(' ') == std::string::npos ? old : icon + " " + old);
}

// The limited mark and the badge are separate nodes, and a type turns on at most one of them. Both
// are set on each call, so nothing is left over from an earlier lot.
void BankUIItem::SetupBadge(const config::BankEntry& entry) {
  const config::BadgeType type = entry.Badge.Type;
  Show(_limited, type == config::BadgeType::Limited);
  const bool withCurrency = type == config::BadgeType::Bottles || type == config::BadgeType::Souls;
  Show(_badge, withCurrency || type == config::BadgeType::String);
  if (!withCurrency && type != config::BadgeType::String) return;
  if (_badgeCurrency) {
    _badgeCurrency->OwnerNode().SetActive(withCurrency);
    if (withCurrency)
      _badgeCurrency->SetSpriteName(
          std::string(config::BadgeExtensions::BadgeIcon(entry.Badge).value_or("")));
  }
  // A badge of plain text has no icon, so the icon's layout element is switched off along with its
  // node.
  if (_badgeCurrencyLayout) _badgeCurrencyLayout->SetEnabled(withCurrency);
  SetText(_badgeText, config::BadgeExtensions::BadgeText(entry.Badge));
}

// Does nothing until the cell holds an entry and someone has set the handler; OnInfoClick follows
// the same rule.
void BankUIItem::OnBuyClick() {
  if (_entry && BuyButtonClicked) BuyButtonClicked(_entry->Id);
}

void BankUIItem::OnInfoClick() {
  if (_entry && InfoButtonClicked) InfoButtonClicked(_entry->Id);
}

void BankUIItem::Describe(platform::Fields<BankUIItem>& f) {
  using P = BankUIItem;
  // Pairs the name of each part and colour with its member, and the two click handlers with
  // theirs. The parts are all registered as optional, which is why the methods above test a
  // reference before using it.
  f.Optional("_itemImage", &P::_itemImage)
      .Optional("_animatedImageRoot", &P::_animatedImageRoot)
      .Optional("_animatedImage", &P::_animatedImage)
      .Optional("_nameText", &P::_nameText)
      .Optional("_descriptionText", &P::_descriptionText)
      .Optional("_buyButton", &P::_buyButton)
      .Optional("_buyButtonText", &P::_buyButtonText)
      .Optional("_infoButton", &P::_infoButton)
      .Optional("_background", &P::_background)
      .Optional("_sticker", &P::_sticker)
      .Optional("_stickerText", &P::_stickerText)
      .Optional("_badge", &P::_badge)
      .Optional("_badgeCurrency", &P::_badgeCurrency)
      .Optional("_badgeCurrencyLayout", &P::_badgeCurrencyLayout)
      .Optional("_badgeText", &P::_badgeText)
      .Optional("_limited", &P::_limited)
      .Optional("_oldPrice", &P::_oldPrice)
      .Optional("_oldPriceCount", &P::_oldPriceCount)
      .Optional("_realCurrencyButtonColor", &P::_realCurrencyButtonColor)
      .Optional("_realCurrencyButtonColorDisabled", &P::_realCurrencyButtonColorDisabled)
      .Optional("_bottlesCurrencyButtonColor", &P::_bottlesCurrencyButtonColor)
      .Optional("_bottlesCurrencyButtonColorDisabled", &P::_bottlesCurrencyButtonColorDisabled)
      .Optional("_soulsCurrencyButtonColor", &P::_soulsCurrencyButtonColor)
      .Optional("_soulsCurrencyButtonColorDisabled", &P::_soulsCurrencyButtonColorDisabled)
      .Optional("_shardsCurrencyButtonColor", &P::_shardsCurrencyButtonColor)
      .Optional("_shardsCurrencyButtonColorDisabled", &P::_shardsCurrencyButtonColorDisabled)
      .Optional("_voidShardsCurrencyButtonColor", &P::_voidShardsCurrencyButtonColor)
      .Optional("_voidShardsCurrencyButtonColorDisabled", &P::_voidShardsCurrencyButtonColorDisabled)
      .Optional("_tomatoCurrencyButtonColor", &P::_tomatoCurrencyButtonColor)
      .Optional("_tomatoCurrencyButtonColorDisabled", &P::_tomatoCurrencyButtonColorDisabled)
      .Method("OnBuyClick", &P::OnBuyClick)
      .Method("OnInfoClick", &P::OnInfoClick);
}

}  // namespace orvik::features::bank
