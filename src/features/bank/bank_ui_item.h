// How a bank lot's cell writes its price, old price, description and amount; the purchase
// confirmation and the pack popups write lots the same way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::config {
class IBankItemInfo;
struct BankEntry;
struct BankItemPriceInfo;
}  // namespace orvik::config

namespace orvik::platform {
class Button;
class Label;
class LayoutElement;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {
class HeroAnimatedAvatar;
}

namespace orvik::features::bank {

// Where the currency's sprite stands in a price: none, before the amount (with or without a blank),
// after it (with or without a blank).
ORVIK_ENUM(PriceFormat, std::int32_t, None = 0, LeftSpace = 1, Left = 2, RightSpace = 3, Right = 4)

// One lot of the portrait bank's list: icon or animated portrait, name, description, the buy button
// with the price in its currency's colours, the info button, the discount sticker with the old price,
// and the bonus badge.
class BankUIItem final : public platform::Component {
 public:
  static constexpr const char* BonusLootKey = "BANK_LOTS_BONUS_SUM_DESCR";
  static constexpr const char* TotalCountKey = "BANK_LOTS_TOTAL_COUNT";

  // The price as the buy button shows it: the store's text for real money, else the amount with the
  // currency's sprite placed as `format` says, sized when `size` is 1 or more. Empty without a lot or
  // a price.
  static std::string GetPriceText(const config::IBankItemInfo* info, PriceFormat format, std::int32_t size);
  // The price before the lot's discount; empty when there is none to show.
  static std::string GetOldPriceText(const config::IBankItemInfo& info);
  // `discount` is in percent; only 1 to 99.99 give an old price, always at least one above the price.
  static std::string GetOldPriceText(config::LootType priceType, double price, double discount,
                                     const config::BankItemPriceInfo* priceInfo);
  // The lot's localised description, filled with the amount it gives without its bonus, and a line of
  // the bonus when its badge counts one.
  static std::string GetDescriptionText(const config::BankEntry& entry, const generic::Quad& quantity);
  // The one item's count of a single-item lot, else the amount the lot gives.
  static std::string GetLootCountText(const config::BankEntry& entry, const generic::Quad& quantity);
  // The sprite of the price's currency; empty for real money.
  static std::string GetOldPriceIconName(const config::BankEntry& entry);
  // The currency a lot is priced in, real money whatever loot row carries the cash id; None without a
  // price.
  static config::LootType PriceType(const config::BankEntry& entry);

  // Fills the cell; the buy button is interactable when `buttonIsEnabled`.
  void SetData(const config::IBankItemInfo& info, const generic::Quad& quantity, bool buttonIsEnabled);
  const std::shared_ptr<const config::BankEntry>& Entry() const { return _entry; }
  bool InfoShown() const;

  std::function<void(std::int32_t id)> BuyButtonClicked;
  std::function<void(std::int32_t id)> InfoButtonClicked;

  void OnBuyClick();
  void OnInfoClick();
  static void Describe(platform::Fields<BankUIItem>& f);

 protected:
  void Awake() override;
  void OnRectChanged() override;

 private:
  // Across the wide screen the right panel is narrower than the tall screen, and the description's column
  // with it: a lot whose description its authored height would hold only shrunk stands as tall as the
  // description's lines need at their size, never shorter than authored.
  void HoldTheDescription();
  void SwitchCurrencyColors(const config::BankEntry& entry, bool buttonIsEnabled);
  void SetupSticker(const config::IBankItemInfo& info, bool infoPresent);
  void SetupBadge(const config::BankEntry& entry);

  generic::Ref<gui::ImageBind> _itemImage;
  generic::Ref<platform::Node> _animatedImageRoot;
  generic::Ref<ui::HeroAnimatedAvatar> _animatedImage;
  generic::Ref<platform::Label> _nameText;
  generic::Ref<platform::Label> _descriptionText;
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::Label> _buyButtonText;
  generic::Ref<platform::Button> _infoButton;
  // For each currency a lot is priced in, the buy button's colour and its disabled twin, drawn only on a
  // button that does not take the disabled look. They are given encoded, as the editor gives them, and
  // drawn converted: the colours of the wide bank's buttons, so that a currency's button is one colour in
  // both banks.
  platform::Color _realCurrencyButtonColor{0.634F, 0.809F, 0.556F, 1};
  platform::Color _realCurrencyButtonColorDisabled{0.3F, 0.34F, 0.3F, 1};
  platform::Color _bottlesCurrencyButtonColor{0.61F, 0.735F, 0.906F, 1};
  platform::Color _bottlesCurrencyButtonColorDisabled{0.3F, 0.32F, 0.38F, 1};
  platform::Color _soulsCurrencyButtonColor{0.786F, 0.665F, 0.896F, 1};
  platform::Color _soulsCurrencyButtonColorDisabled{0.34F, 0.3F, 0.38F, 1};
  platform::Color _shardsCurrencyButtonColor{0.584F, 0.854F, 0.735F, 1};
  platform::Color _shardsCurrencyButtonColorDisabled{0.3F, 0.36F, 0.33F, 1};
  platform::Color _voidShardsCurrencyButtonColor{0.735F, 0.584F, 0.854F, 1};
  platform::Color _voidShardsCurrencyButtonColorDisabled{0.32F, 0.3F, 0.36F, 1};
  platform::Color _tomatoCurrencyButtonColor{0.906F, 0.626F, 0.584F, 1};
  platform::Color _tomatoCurrencyButtonColorDisabled{0.38F, 0.3F, 0.3F, 1};
  generic::Ref<gui::ImageBind> _background;
  generic::Ref<platform::Node> _sticker;
  generic::Ref<platform::Label> _stickerText;
  generic::Ref<platform::Node> _badge;
  generic::Ref<gui::ImageBind> _badgeCurrency;
  generic::Ref<platform::LayoutElement> _badgeCurrencyLayout;
  generic::Ref<platform::Label> _badgeText;
  generic::Ref<platform::Node> _limited;
  generic::Ref<platform::Node> _oldPrice;
  generic::Ref<platform::Label> _oldPriceCount;
  std::shared_ptr<const config::BankEntry> _entry;
  // The lot's height as authored, its least.
  float _authoredHeight = 0;

  static constexpr std::array<const char*, 3> _backgroundSpriteNames = {"Paper_Bank_1", "Paper_Bank_2",
                                                                        "Paper_Bank_3"};
};

}  // namespace orvik::features::bank
