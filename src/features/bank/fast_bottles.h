// The answers to a currency shortage: the fast bottles offer of the bottle packs that cover what is
// missing, whose purchase resumes the interrupted action, and the shortage of another currency that
// bottles can make up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "framework/commands/base_command.h"
#include "generic/numbers/quad.h"
#include "model/events/event_groups.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::config {
class IBankItemInfo;
}  // namespace orvik::config

namespace orvik::framework {
template <class>
class INotifier;
}  // namespace orvik::framework

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::model {
class IBankHelper;
class IDateTimeProvider;
class IGameplayController;
class ILootHelper;
class IMagicBottlesHelper;
}  // namespace orvik::model

namespace orvik::platform {
class Button;
class Image;
class Label;
class Node;
}  // namespace orvik::platform

namespace orvik::ui {
class IPopupManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

// One bottle pack of the offer.
struct FastBottlesUIItemData {
  std::int32_t BankLotID = 0;
  std::string BankLotName;
  // The store's price text, or the void-shard amount.
  std::string BankLotPrice;
  std::int64_t Count = 0;
  std::string Icon;
  std::string Sticker;
  std::string Badge;
  bool ShowBadge = false;
  bool VoidsMode = false;
  bool ButtonDisabled = false;
  std::function<void(std::int32_t)> BuyButtonClicked;
};

class FastBottlesPopupArgs : public ui::PopupArgs {
 public:
  std::string Title;
  std::string Subtitle;
  std::vector<FastBottlesUIItemData> BankLotsDatas;
};

// One pack of the offer: its picture, name and bottles, its sticker and badge, and the buy button
// of its currency.
class FastBottlesUIItem final : public platform::Component {
 public:
  static void Describe(platform::Fields<FastBottlesUIItem>& f);
  void SetData(const FastBottlesUIItemData& data);
  void Clicked();

 private:
  generic::Ref<gui::ImageBind> _bankLotIcon;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _count;
  generic::Ref<platform::Label> _countBadged;
  generic::Ref<platform::Node> _rootBadged;
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _badge;
  generic::Ref<platform::Node> _badgeRoot;
  generic::Ref<platform::Label> _stickerText;
  generic::Ref<platform::Node> _sticker;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Label> _buttonText;
  generic::Ref<platform::Button> _voidButton;
  generic::Ref<platform::Label> _voidButtonText;
  std::function<void(std::int32_t)> _buyButtonClicked;
  std::int32_t _id = 0;
};

// The bottle packs that cover a shortage, one cell each; back closes it.
class FastBottlesUIPopup final : public ui::PopupOf<FastBottlesPopupArgs> {
 public:
  static void Describe(platform::Fields<FastBottlesUIPopup>& f);
  void OnBackClick();
  const std::vector<generic::Ref<FastBottlesUIItem>>& Items() const { return _items; }

 protected:
  void OnShow(std::shared_ptr<FastBottlesPopupArgs> args) override;

 private:
  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Node> _itemsRoot;
  generic::Ref<platform::Label> _titleText;
  generic::Ref<platform::Label> _subtitleText;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
  // The dialog's scale across the wide screen where it stands in the middle of it.
  float _wideScale = 1.0F;
  std::vector<generic::Ref<FastBottlesUIItem>> _items;
};

// Offers up to three bottle packs that cover an action's price, and resumes the action once a pack
// bought within a minute makes the bottles suffice.
class ShowBuyBottlesPopupCommand final : public framework::Command<std::int64_t, std::function<void()>> {
 public:
  static constexpr std::size_t LotsCountLimit = 3;
  static constexpr double IssueActionTimeout = 60;
  // What the player is told of a shortfall where no pack of bottles is on sale.
  static constexpr const char* NoPackOnSaleKey = "FAST_BOTTLES_NONE_ON_SALE";

  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  using Info = std::shared_ptr<const config::IBankItemInfo>;
  // What a pack's buy needs once the command is gone.
  struct Purchase {
    framework::INotifier<model::IBankEvent>* bank = nullptr;
    model::IGameplayController* gameplay = nullptr;
    model::IDateTimeProvider* time = nullptr;
    model::ILootHelper* loot = nullptr;
    ui::IPopupManager* popups = nullptr;
    std::int64_t price = 0;
    std::function<void()> onSuccess;
  };

  void Execute(std::int64_t price, std::function<void()> onSuccess) override;
  // None when the bottles suffice or no pack is on sale.
  std::shared_ptr<FastBottlesPopupArgs> GetFastBottlesPopupArgs();
  // The smallest pack that covers `lacking` and the next larger ones, or the largest when none does;
  // `sorted` is smallest first.
  static std::vector<Info> FilterBottlesItemInfos(std::vector<Info> sorted, const generic::Quad& lacking,
                                                  std::size_t countLimit);

 private:
  std::vector<Info> SearchInfos(bool& voidsMode);
  static void BuyBottlesPack(const Purchase& purchase, std::int32_t id);

  std::int64_t _price = 0;
  std::function<void()> _onSuccess;
};

// Another currency is short: the popup says how much, and its buy pays the bottles instead.
class ShowNotEnoughCurrencyPopupCommand final
    : public framework::Command<std::tuple<config::LootType, generic::Quad, generic::Quad>,
                                std::function<void()>> {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);

  void Execute(std::tuple<config::LootType, generic::Quad, generic::Quad> data,
               std::function<void()> onSuccess) override;
};

// Binds the shortage commands to the currency events.
void BindCurrencyCommands(framework::INotifier<model::ICurrencyEvent>& currency);

}  // namespace orvik::features::bank
