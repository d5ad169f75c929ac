// The shop's popups: the shortage of a currency that magic bottles can make up, and the confirmation
// its screens show in place before a souls transfer, a time warp or a cooldown reset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/loot/loot_popup_args.h"
#include "features/loot/pack_popups.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class Button;
class ComponentRegistry;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class LayoutElement;
class ScrollRect;
}  // namespace orvik::platform

namespace orvik::features::loot {
class LootListContainer;
class PackInfoUIItem;
}  // namespace orvik::features::loot

namespace orvik::config {
class IBankItemInfo;
struct OfferEntry;
}  // namespace orvik::config

namespace orvik::model {
class IRealServerOfferDto;
}

namespace orvik::ui {
class HeroAnimatedAvatar;
}

namespace orvik::features::bank {

// The texts of a shortage, ready to show, and what buying the bottles does.
class NotEnoughCurrencyPopupArgs : public ui::PopupArgs {
 public:
  std::string BottlesCount;
  std::string CurrencyCount;
  std::string CurrencyEnough;
  std::string CurrencySprite;
  std::function<void()> OnBuyReaction;
};

// A currency is short: what is needed, what is held, and the bottles that would replace it.
class NotEnoughCurrencyUIPopup final : public ui::PopupOf<NotEnoughCurrencyPopupArgs> {
 public:
  void Buy();
  void OnBackClick();
  static void Describe(platform::Fields<NotEnoughCurrencyUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<NotEnoughCurrencyPopupArgs> args) override;
  void OnClose() override { _reactionOnBuy = nullptr; }

 private:
  generic::Ref<platform::Label> _needCountText;
  generic::Ref<platform::Label> _currentCountText;
  generic::Ref<platform::Label> _needBottlesText;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
  std::function<void()> _reactionOnBuy;
};

// What a purchase gave: a bank lot, a game offer or a server offer, with the rows of its pack.
class ItemPurchasedUIPopupArgs : public ui::PopupArgs {
 public:
  ItemPurchasedUIPopupArgs() = default;
  ItemPurchasedUIPopupArgs(const config::IBankItemInfo& item, generic::Quad offlineGold,
                           std::vector<model::PackInfoUIItemData> contents,
                           loot::ViewItemHandler onLootClicked);
  ItemPurchasedUIPopupArgs(const config::OfferEntry& offer, generic::Quad offlineGold);
  ItemPurchasedUIPopupArgs(std::shared_ptr<const model::IRealServerOfferDto> offer,
                           std::vector<model::PackInfoUIItemData> contents,
                           loot::ViewItemHandler onLootClicked);
  void SetCommonFields(std::vector<model::PackInfoUIItemData> contents, loot::ViewItemHandler onLootClicked);

  generic::Quad OfflineGold;
  generic::Quad Quantity;
  config::BankItemType BankItemType = config::BankItemType::Undefined;
  std::string NameID;
  std::string Icon;
  std::string AnimatedIcon;
  std::vector<model::PackInfoUIItemData> Contents;
  loot::ViewItemHandler OnLootClicked;
  std::shared_ptr<const model::IRealServerOfferDto> Offer;
  std::function<void()> OnClose;
};

// What the player received for a purchase: a message naming it, the gold or souls it gave, and its
// icon or, for a pack of more than one row, the rows.
class ItemPurchasedUIPopup final : public ui::PopupOf<ItemPurchasedUIPopupArgs> {
 public:
  static constexpr std::string_view MessageLocalizationKey = "BANK_POPUP_MESSAGE";
  static constexpr std::string_view CurrencyReceivedLocalizationKey = "BANK_POPUP_RECEIVED";

  void OnOkClick();
  static void Describe(platform::Fields<ItemPurchasedUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<ItemPurchasedUIPopupArgs> args) override;
  void OnClose() override;

 private:
  void ShowBankItem(const ItemPurchasedUIPopupArgs& args);
  void ShowServerOffer(const ItemPurchasedUIPopupArgs& args);
  void ShowList(const ItemPurchasedUIPopupArgs& args, bool shown);

  generic::Ref<gui::ImageBind> _itemIcon;
  generic::Ref<platform::Label> _message;
  generic::Ref<ui::HeroAnimatedAvatar> _animatedAvatar;
  generic::Ref<platform::Node> _iconRoot;
  generic::Ref<loot::LootListContainer> _lootListContainer;
  float _heightLimit = 360;
  generic::Ref<platform::Node> _currencyRoot;
  generic::Ref<platform::Label> _currencyText;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
  // The scale the dialog is drawn at in the middle of the wide screen.
  float _wideScale = 1.0F;
  platform::Color _currencyValueColor{1.0F, 0.86F, 0.45F, 1.0F};
  std::function<void()> _onClose;
};

// A pack about to be bought: the bank lot, its price, what it may give, and what buying it does.
class BuyPackConfirmPopupArgs : public ui::PopupArgs {
 public:
  std::int32_t LotId = 0;
  std::int64_t Price = 0;
  std::shared_ptr<loot::PackInfoPopupArgs> PackInfoArgs;
  std::function<void(std::int32_t lotId)> BuyItemHandler;
};

// The confirmation of a pack: its contents grouped by kind as the pack preview shows them, its price,
// and buy and cancel. Buying leaves the popup to whoever handles the purchase.
class BuyPackConfirmationUIPopup final : public ui::PopupOf<BuyPackConfirmPopupArgs> {
 public:
  static constexpr std::string_view PriceKey = "BANK_CONFIRM_PRICE";
  static constexpr std::string_view PacksTitleKey = "POPUP_PACK_PREVIEW_PACKS_TITLE";

  void OnBuyButtonClick();
  void OnCancelClick();
  void OnViewItem(std::int32_t id, config::LootType type);
  // Rows shown in a group (always, equipment, heroes, common, rare, very rare shards).
  std::size_t Shown(std::size_t group) const { return group < kGroups ? _groups[group].shown : 0; }
  bool GroupShown(std::size_t group) const;
  bool PacksTitleShown() const;
  static void Describe(platform::Fields<BuyPackConfirmationUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<BuyPackConfirmPopupArgs> args) override;
  void OnClose() override;

 private:
  static constexpr std::size_t kGroups = 6;
  struct Group {
    std::vector<generic::Ref<loot::PackInfoUIItem>> rows;
    std::size_t shown = 0;
  };
  // Fills a group from its pool of rows, making the rows it lacks; pools never shrink.
  void AddItems(std::size_t group, const std::vector<const model::PackInfoUIItemData*>& data);
  platform::Node* Root(std::size_t group) const;
  platform::Node* ItemsRoot(std::size_t group) const;

  Group _groups[kGroups];
  generic::Ref<platform::Node> _alwaysRoot, _alwaysItemsRoot, _equipRoot, _equipItemsRoot, _heroesRoot,
      _heroesItemsRoot, _commonShardsRoot, _commonShardsItemsRoot, _rareShardsRoot, _rareShardsItemsRoot,
      _veryRareShardsRoot, _veryRareShardsItemsRoot;
  generic::Ref<platform::Node> _packsTitleGroup;
  generic::Ref<platform::Label> _packsTitle, _title, _price;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::LayoutElement> _scrollLayout;
  generic::Ref<platform::Node> _scrollSize;
  float _heightLimit = 520;
  platform::TemplateRef _rowPrefab;
  loot::ViewItemHandler _viewItemHandler;
  std::function<void(std::int32_t)> _buyHandler;
  std::int32_t _packId = 0;
  loot::PackContentsWidth _width;
};

// Registers the shop's popup components with the canvas's components.
void InstallComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::features::bank
