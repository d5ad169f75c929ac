// Tells the player what loot was just issued: one popup an item, one summary of all items, or the
// pack wheel once a packed item, in the order the popup queue shows them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "features/loot/loot_popup_args.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "model/loot/issued_loot.h"

namespace orvik::config {
class IHeroesConfig;
class ILootConfig;
class IPVPItemsConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
struct IBankEvent;
struct ICurrencyEvent;
struct IUIEvent;
class IBankHelper;
class IBankMediatorHelper;
class IHeroesInfoHelper;
class IHeroesProfile;
class ILootDescriber;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::loot {

// How a caller wants its loot presented; everything is optional.
struct LootIssuedPopupCustomData {
  std::string TopIcon;
  bool HideIcon = false;
  // A ready title in place of the generated one; also the summary's header for some sources.
  std::string Title;
  // A ready message in place of the generated one.
  std::string Description;
  // Shows any kind a popup can show, not only heroes, hero shards, expendables and trash.
  bool Force = false;
  // Packs opened, for the summary; below 1 the items are counted instead.
  std::int64_t PacksCount = 0;
  // The wheel shows only the lines of the issued item's kind, their chances rescaled.
  bool TypeFilter = false;
  bool ForcePopup = false;
  bool ForceMultiply = false;
};

using IssuedLoot = std::shared_ptr<const model::IIssuedLootCollection>;
using IssuedLootOptions = std::shared_ptr<const LootIssuedPopupCustomData>;

class ShowLootIssuedPopupCommand final : public framework::Command<IssuedLoot, IssuedLootOptions> {
 public:
  static constexpr const char* StandardIcon = "opened_pack";
  static constexpr const char* DefaultPackKey = "WHEEL_POPUP_DEFAULTPACK";
  // From this many entries on, one summary replaces the single popups.
  static constexpr std::int64_t Capacity = 16;

  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IHeroesInfoHelper, HeroHelper);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IBankMediatorHelper, MediatorHelper);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);

  // Whether Execute would show anything of this collection.
  static bool CanBeShown(const model::IIssuedLootCollection* collection,
                         const LootIssuedPopupCustomData* options);
  // The sources whose packed items spin the wheel.
  static bool UsesWheel(model::LootIssueSource source);

  void Execute(IssuedLoot collection, IssuedLootOptions options) override;

  // The single-item popup's arguments for an issued entry.
  std::shared_ptr<LootIssuedUIPopupArgs> MakeArgs(const model::LootIssuedData& data,
                                                  const LootIssuedPopupCustomData* options);
  // What both kinds of the pack opening popup's arguments share: the title is the name of the bank lot
  // that gave the packs, or the default pack's without one.
  template <class TArgs>
  std::shared_ptr<TArgs> MakeOpenPackUiArgs(const config::IBankItemInfo* sourceLot,
                                            std::vector<model::PackInfoUIItemData> packPreview) {
    static_assert(std::is_base_of_v<LootOpenPackUIPopupArgs, TArgs>);
    auto args = std::make_shared<TArgs>();
    args->PackNameKey = sourceLot && sourceLot->Entry() ? sourceLot->Entry()->NameID : DefaultPackKey;
    args->AggregatedLootData = std::move(packPreview);
    args->ViewItem = ViewInfo();
    return args;
  }
  // The wheel's arguments for a packed entry: the item is fixed against the lines so that the wheel
  // can land on it.
  std::shared_ptr<LootOpenPackWheelUIPopupArgs> MakeWheelPackUiArgs(
      const model::LootIssuedData& entry, const config::IBankItemInfo* sourceLot, std::int32_t total,
      std::int32_t index, std::vector<model::PackInfoUIItemData> lines);
  // The offer to buy the lot again after its last pack, with the lot's possible drops.
  std::shared_ptr<LootOpenPackBuyMoreUIPopupArgs> MakeBuyMorePacksUiArgs(
      std::shared_ptr<const config::IBankItemInfo> sourceLot);
  // Buys the lot again from the offer; short of bottles, the offer closes and the bottle packs open
  // with the purchase waiting on them.
  void OnPurchaseItem(std::int32_t id);

 private:
  generic::Steps ExecuteFlow(std::shared_ptr<model::IssuedLootCollection> collection,
                             IssuedLootOptions options);
  std::string Title(const model::LootIssuedData& data) const;
  std::string Message(const model::LootIssuedData& data) const;
  ViewItemHandler ViewInfo();
  // While the offer is open the command waits for a purchase or a closed popup to close it, and lives
  // as long as it waits.
  void SubscribePopupCloseEvent();
  void UnsubscribePopupCloseEvent();
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> lot);
  void ClosePopupEvent();

  framework::KeepAlive _waiting;
};

}  // namespace orvik::features::loot
