/*
 * Gathers what the hero lot's progress popup shows and reacts to purchases made from it.
 * SetBankLotId comes first; Initialize then builds the arguments through GetPopupArgs, hands them
 * to the view and subscribes. The arguments stay in _args, against which OnItemPurchased compares
 * each bought lot to choose between an animation, a refill and nothing. The close button and the
 * back key both end in ExitView, which picks the screen to return to from the last closed one and
 * the orientation.
 */
#include "features/bank/screens/void_shards_progress_mediator.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_extensions.h"
#include "engine/orientation/orientation.h"
#include "framework/events/notifier.h"
#include "model/bank/bank_helper.h"
#include "model/events/bank_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/loot/loot_helper.h"
#include "ui/screens/back_key.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

namespace {

using config::LootType;
using heroes::VoidShardsProgressPopupArgs;
using model::ViewType;

}  // namespace

std::shared_ptr<VoidShardsProgressPopupArgs> VoidShardsProgressUIMediator::GetPopupArgs(
    std::int32_t bankLotId) {
  auto info = BankHelper->GetItemInfo(bankLotId);
  // The first loot entry decides which hero the lot sells, so a lot without one gives no
  // arguments.
  if (!info || !info->Entry() || info->Entry()->LootFromPack.empty() || !info->Entry()->LootFromPack.front())
    return nullptr;
  const config::BankEntry& entry = *info->Entry();
  auto hero = HeroesConfig->GetHeroEntryByLootID(entry.LootFromPack.front()->ID(), LootType::Hero);
  if (!hero) return nullptr;
  auto args = std::make_shared<VoidShardsProgressPopupArgs>();
  args->HeroConfigEntry = hero;
  // A hero without a frame of its own gets the registry's default frame.
  args->FrameData =
      FrameRegistry->GetFrameSpriteData(hero.get(), false).value_or(FrameRegistry->GetDefaultData());
  const generic::Quad held = model::loot_helper::Count(*LootHelper, LootType::VoidShard);
  // -1 stands in for the price's loot ID when the lot has no loot price.
  const std::int32_t priceId = entry.LootPrice ? entry.LootPrice->ID() : -1;
  const bool canBuy =
      model::loot_helper::Enough(*LootHelper, LootType::VoidShard, generic::Quad(entry.Price()), priceId);
  args->HeroLot = {canBuy, info, held, generic::Quad(1)};
  if (!canBuy) {
    // The largest void shards lot that the shortfall covers; the first in the catalogue among equals.
    const generic::Quad shortfall = generic::Quad(entry.Price()) - held;
    std::shared_ptr<const config::IBankItemInfo> best;
    std::int64_t bestAmount = 0;
    for (const auto& lot : BankHelper->GetVoidItemInfos()) {
      if (!lot || !lot->Entry()) continue;
      generic::Quad count;
      config::LootConfigExtensions::FirstOrDefault(*LootConfig, lot->Entry()->PackFormats(), count, true);
      const double value = static_cast<double>(count);
      // Converting a double beyond the 64-bit range is undefined, so huge counts are held at the
      // largest integer and negative ones become 0, which the next line skips.
      const std::int64_t amount = value >= 9.2e18 ? std::numeric_limits<std::int64_t>::max()
                                                  : static_cast<std::int64_t>(std::max(value, 0.0));
      // With a price of 500 and 350 held the shortfall is 150. Among lots of 60, 140 and 200, the
      // 200 is too large and 140 wins; if no lot fits, ClosestCurrencyLot stays empty.
      if (amount < 1 || generic::Quad(amount) > shortfall) continue;
      if (!best || amount > bestAmount) {
        best = lot;
        bestAmount = amount;
      }
    }
    if (best)
      args->ClosestCurrencyLot =
          VoidShardsProgressPopupArgs::BankItemInfo{true, best, held, generic::Quad(bestAmount)};
  }
  // The handler is stored in the arguments, which can outlive this mediator, so it holds a Ref and
  // checks it before calling.
  const generic::Ref<VoidShardsProgressUIMediator> self(this);
  args->BankItemPurchaseHandler = [self](std::shared_ptr<const config::IBankItemInfo> item) {
    if (auto* mediator = self.Get()) mediator->OnBankItemPurchase(std::move(item));
  };
  return args;
}

// _lotId is read here, so SetBankLotId has to be called before the popup opens.
void VoidShardsProgressUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  _args = GetPopupArgs(_lotId);
  View->SetData(_args);
  Please(true);
  if (BackKeys) {
    const generic::Ref<VoidShardsProgressUIMediator> self(this);
    // Sends the back key along the same way as the close button, so both hide the confirmation and
    // choose the same target screen.
    BackKeys->Add(ViewType::VoidShardsProgressView, [self](ui::IScreenManager&) {
      if (auto* mediator = self.Get()) mediator->ExitView();
    });
  }
}

void VoidShardsProgressUIMediator::Remove() {
  // Must precede RemoveView, since Please reaches the close event through View.
  Please(false);
  RemoveView();
}

void VoidShardsProgressUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get())
    view->CloseClicked.Please(subscribe, this, &VoidShardsProgressUIMediator::ExitView);
  BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this,
                                                         &VoidShardsProgressUIMediator::OnItemPurchased);
}

void VoidShardsProgressUIMediator::OnBankItemPurchase(std::shared_ptr<const config::IBankItemInfo> info) {
  if (info && info->Entry()) model::InitialPurchasing(*BankNotifier, info->Entry()->ID(), false);
}

// Purchases from elsewhere arrive here too, so the bought ID is compared with the hero lot and the
// proposed lot, and anything else is ignored.
void VoidShardsProgressUIMediator::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> item) {
  if (!_args || !item || !item->Entry()) return;
  const std::int32_t bought = item->Entry()->ID();
  if (_args->HeroLot.ItemInfo && _args->HeroLot.ItemInfo->Entry() &&
      bought == _args->HeroLot.ItemInfo->Entry()->ID()) {
    // The hero is now owned, so the popup plays its animation and the progress is not worked out
    // again.
    if (auto* view = View.Get()) view->PlayHeroBoughtAnimation();
    return;
  }
  const auto& closest = _args->ClosestCurrencyLot;
  if (!closest || !closest->ItemInfo || !closest->ItemInfo->Entry() ||
      closest->ItemInfo->Entry()->ID() != bought)
    return;
  // Rebuilding reads the new holdings and may propose another lot: after buying 140 towards a
  // shortfall of 150, 10 remain. The reference closest points into the old arguments and must not
  // be used after this assignment.
  _args = GetPopupArgs(_args->HeroLot.ItemInfo->Entry()->ID());
  if (auto* view = View.Get()) view->SetData(_args);
}

void VoidShardsProgressUIMediator::ExitView() {
  auto* view = View.Get();
  if (view == nullptr) return;
  view->HideConfirmation();
  ViewType target = ViewType::GameHUDView;
  const ViewType last = ScreenManager->LastClosedView();
  if (last == ViewType::LandscapeBankView) {
    // If the landscape bank is still open beneath, hiding the popup is enough to return to it;
    // otherwise the bank is opened again below.
    if (ScreenManager->ViewActive(ViewType::LandscapeBankView)) {
      ScreenManager->HideView(ViewType::VoidShardsProgressView, false);
      return;
    }
    target = ViewType::LandscapeBankView;
  } else if (last == ViewType::BankView || last == ViewType::EliteHeroes) {
    // These two screens are simply returned to, whatever the orientation.
    target = last;
  } else if (engine::OR::Landscape() &&
             ScreenManager->GetLeftPanelState() == model::LeftPanelState::Visible) {
    // In landscape a visible left panel leads back to the heroes screen; in portrait that happens
    // only if it was the last one closed. In the remaining cases the HUD is the target.
    target = ViewType::HeroesView;
  } else if (engine::OR::Portrait() && last == ViewType::HeroesView) {
    target = ViewType::HeroesView;
  }
  // The screen it goes back to may still stand under the popup, as the bank does that opened it: opening
  // that screen again would leave the popup over it, so the popup only hides.
  if (ScreenManager->ViewActive(target) && ScreenManager->ViewActive(ViewType::VoidShardsProgressView)) {
    ScreenManager->HideView(ViewType::VoidShardsProgressView, false);
    return;
  }
  ScreenManager->OpenPanelByView(target, {}, true, true);
}

}  // namespace orvik::features::bank
