#include "features/bank/screens/bank_lot_presses.h"

#include <algorithm>
#include <utility>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/enumerations/enumerations.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/currency_events.h"
#include "model/events/stat_events.h"
#include "model/loot/loot_helper.h"
#include "model/loot/pack_info_data.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

namespace ext = config::bank_entry_extensions;
using config::BankItemType;
using config::LootType;

std::vector<std::shared_ptr<const config::IBankItemInfo>> SortedLots(
    model::IBankHelper& bank, const std::function<bool(std::int32_t page)>& shows) {
  std::vector<std::shared_ptr<const config::IBankItemInfo>> lots;
  for (auto& info : bank.GetBankItemInfos())
    if (info && info->Entry() && shows(info->Entry()->Tab)) lots.push_back(std::move(info));
  std::stable_sort(lots.begin(), lots.end(), [](const auto& a, const auto& b) {
    if (a->Entry()->SortId != b->Entry()->SortId) return a->Entry()->SortId < b->Entry()->SortId;
    return a->Entry()->ID() < b->Entry()->ID();
  });
  return lots;
}

void OfferForVoidShards(const std::shared_ptr<const config::IBankItemInfo>& info,
                        framework::INotifier<model::IUIEvent>& ui,
                        IPurchaseConfirmationMediator& confirmation, ui::IScreenManager& screens) {
  if (!info || !info->Entry()) return;
  if (ext::IsHero(*info->Entry())) {
    ui.Notify<model::UIEvents::ShowVoidShardsProgressPopup>(info->Entry()->ID());
    return;
  }
  confirmation.SetData(info);
  screens.ShowPopup(model::ViewType::PurchaseConfirmation);
}

void BuyOrTellTheBottlesShort(const config::BankEntry& entry, model::ILootHelper& loot,
                              framework::INotifier<model::ICurrencyEvent>& currency,
                              const std::function<void()>& purchase) {
  if (BankUIItem::PriceType(entry) == LootType::Bottle &&
      model::loot_helper::Count(loot, LootType::Bottle) < generic::Quad(entry.Price())) {
    currency.Notify<model::CurrencyEvents::NotEnoughBottles>(entry.Price(), purchase);
    return;
  }
  purchase();
}

bool AskToBuyAService(ui::BankConfirmationUIPopup* popup, const config::IBankItemInfo& info,
                      model::IClickerStats& stats, model::ILootHelper& loot,
                      model::IAbilitiesController& abilities, const std::function<void()>& confirm) {
  if (popup == nullptr || !info.Entry()) return false;
  const config::BankEntry& entry = *info.Entry();
  switch (entry.BankItemType) {
    case BankItemType::TimeWarp:
      popup->ShowTimeWarpConfirmation(
          entry.IconID, info.Price(),
          stats.GetStatValue(config::StatType::DPS, config::Element::Neutral) >= generic::Quad(1),
          static_cast<double>(entry.Seconds), confirm);
      return true;
    case BankItemType::SoulsTransfer:
      popup->ShowSoulsTransferConfirmation(entry.IconID, generic::Quad(info.Price()),
                                           model::loot_helper::Count(loot, LootType::InactiveSoul), confirm);
      return true;
    case BankItemType::CooldownsReset:
      popup->ShowCooldownResetConfirmation(entry.IconID, info.Price(), true,
                                           model::abilities_controller::CanResetCooldowns(abilities),
                                           confirm);
      return true;
    default:
      return false;
  }
}

void ShowLotInfo(const std::shared_ptr<const config::BankEntry>& entry, const std::string& source,
                 const std::function<bool(const config::LootBaseData& hero)>& showHero,
                 model::IBankMediatorHelper& packs, framework::INotifier<model::IStatEvent>& stats,
                 framework::INotifier<model::IUIEvent>& ui) {
  if (!entry) return;
  const bool hero = ext::IsHero(*entry);
  if (!hero && !ext::IsPacks(*entry) && !entry->IsChest) return;
  stats.Notify<model::StatEvents::ViewBankLotClick>(entry);
  if (hero && !entry->LootFromPack.empty() && entry->LootFromPack.front() &&
      showHero(*entry->LootFromPack.front()))
    return;
  auto preview =
      std::make_shared<model::PackInfoItemsData>(packs.GetPackPreview(&entry->PackFormats(), source, false));
  ui.Notify<model::UIEvents::ShowPackInfoPopup>(std::shared_ptr<const model::PackInfoItemsData>(preview),
                                                model::PackPopupDescrType::Pack, true);
}

}  // namespace orvik::features::bank
