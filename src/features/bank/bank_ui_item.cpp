#include "features/bank/bank_ui_item.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "core/loot/loot_popup_extensions.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/display_formats.h"
#include "ui/popups/popup_texts.h"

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
    return text;
  }
}

// The old price of a game currency: the price raised by the discount, always at least one above it.
std::int64_t RaisedPrice(double k, double price) {
  auto old = static_cast<std::int64_t>(std::trunc(k * price));
  if (static_cast<double>(old) < price + 1) ++old;
  return old;
}

}  // namespace

LootType BankUIItem::PriceType(const config::BankEntry& entry) {
  if (entry.IsRealMoney()) return LootType::Cash;
  return entry.LootPrice ? entry.LootPrice->Type() : LootType::None;
}

std::string BankUIItem::GetPriceText(const config::IBankItemInfo* info, PriceFormat format,
                                     std::int32_t size) {
  if (info == nullptr || !info->Entry() || (!info->Entry()->LootPrice && !info->Entry()->IsRealMoney()))
    return {};
  const LootType type = PriceType(*info->Entry());
  if (type == LootType::Cash) return info->SourcePrice();
  std::string amount = gui::count_extensions::LootCountString(generic::Quad(info->Price()), type);
  if (format == PriceFormat::None) return amount;
  const std::string sprite = core::loot_popup::MakeTextSprite(type, size);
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
  const double k = 1 / (1 - discount / 100);
  switch (priceType) {
    case LootType::Cash:
      if (priceInfo == nullptr || priceInfo->LocalizedPrice.first.empty()) return {};
      return Formatted(priceInfo->LocalizedPrice.first,
                       config::currency_format_extensions::FormatCurrency(k * priceInfo->Price,
                                                                          priceInfo->LocalizedPrice.second));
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
    text = Formatted(text, entry.Formats.SimpleCount() - entry.Badge.Count);
  } else if (entry.IsChest && entry.Formats.Count() == 1) {
    text = Formatted(text, entry.Formats.SimpleCount());
  }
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

}  // namespace orvik::features::bank
