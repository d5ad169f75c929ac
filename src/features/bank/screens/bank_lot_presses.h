// What the bank's lots do, alike on the tall bank's list and the wide bank's pages: the lots a page
// lists in the bank's order, a press on a lot priced in void shards or bottles or on a lot of a
// service, and a lot's info button. Each layout keeps what it does apart: its own popups and pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/events/event_groups.h"
#include "model/events/ui_events.h"

namespace orvik::config {
struct BankEntry;
class IBankItemInfo;
class LootBaseData;
}  // namespace orvik::config
namespace orvik::framework {
template <class>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IAbilitiesController;
class IBankHelper;
class IBankMediatorHelper;
class IClickerStats;
class ILootHelper;
}  // namespace orvik::model
namespace orvik::ui {
class BankConfirmationUIPopup;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

class IPurchaseConfirmationMediator;

// The bank's lots whose page `shows` takes, by their sort id and then their id.
std::vector<std::shared_ptr<const config::IBankItemInfo>> SortedLots(
    model::IBankHelper& bank, const std::function<bool(std::int32_t page)>& shows);

// The press on a lot priced in void shards: a hero's shows the shards' progress toward him, any other
// lot asks on the purchase's confirmation.
void OfferForVoidShards(const std::shared_ptr<const config::IBankItemInfo>& info,
                        framework::INotifier<model::IUIEvent>& ui,
                        IPurchaseConfirmationMediator& confirmation, ui::IScreenManager& screens);

// Buys the lot by `purchase`, or where it is priced in more bottles than the player holds tells of the
// shortfall, whose offer buys it once he has them.
void BuyOrTellTheBottlesShort(const config::BankEntry& entry, model::ILootHelper& loot,
                              framework::INotifier<model::ICurrencyEvent>& currency,
                              const std::function<void()>& purchase);

// The services the bank sells for bottles, asked on its confirmation popup: an hour of time warp,
// which a game without damage cannot use, a transfer of inactive souls, and a reset of the abilities'
// cooldowns; `confirm` buys. False, with nothing asked, for a lot of another kind or with no popup.
bool AskToBuyAService(ui::BankConfirmationUIPopup* popup, const config::IBankItemInfo& info,
                      model::IClickerStats& stats, model::ILootHelper& loot,
                      model::IAbilitiesController& abilities, const std::function<void()>& confirm);

// A lot's info button: a hero's lot shows its hero by `showHero`, which is false where it shows none,
// and a pack's or a chest's lot what it holds in the pack-info popup, its preview named `source`; the
// button of any other lot does nothing. Each shown counts as a look at the lot.
void ShowLotInfo(const std::shared_ptr<const config::BankEntry>& entry, const std::string& source,
                 const std::function<bool(const config::LootBaseData& hero)>& showHero,
                 model::IBankMediatorHelper& packs, framework::INotifier<model::IStatEvent>& stats,
                 framework::INotifier<model::IUIEvent>& ui);

}  // namespace orvik::features::bank
