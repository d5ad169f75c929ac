/*
 * Opens the recycle popup and carries a confirmed choice through the server and into the player's
 * profile. Execute gathers the candidates and hands the popup two callbacks; OnRecycle locks the
 * game's input and sends the request. On success ProcessRewards unlocks it, removes what was given
 * up, issues the loot and opens the popup anew through Execute; on failure OnRecycleFailed just
 * unlocks it. The rows in _sent, the pack count and the two levels are kept in the command between
 * request and answer.
 */
#include "features/heroes/recycling/show_recycle_popup_command.h"

#include <algorithm>
#include <limits>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/loot/recycle_config.h"
#include "features/heroes/recycling/recycle_popup.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/battler/decks_profile.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_aggregator.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/features/hero_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

using model::HeroRecycleUIItemData;
using model::RecycleType;

namespace {

// Clamps the stock to 0 through the largest 32-bit value before the cast, since converting a
// double outside that range is undefined.
std::int32_t HeldShards(model::ILootHelper& loot, std::int32_t shardId) {
  const double held =
      static_cast<double>(loot.Count(config::LootType::HeroShard, shardId, model::LootStorageType::Default));
  return static_cast<std::int32_t>(
      std::clamp(held, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

// A negative altarMapLevel shows nothing at all, while a negative recycleLevel shows the popup as
// closed. Both levels are stored, because ProcessRewards calls Execute with them again.
void ShowRecycleUIPopupCommand::Execute(int recycleLevel, int altarMapLevel) {
  if (altarMapLevel < 0) return;
  _recycleLevel = recycleLevel;
  _altarMapLevel = altarMapLevel;
  _packsCount = 0;
  auto args = std::make_shared<RecycleUIPopupArgs>();
  args->HeroesData = HeroRecycleHelper->CalculateData();
  args->AltarMapLevel = altarMapLevel;
  args->CurrentLevel = ProgressProfile->MaxReachedLevel();
  args->Closed = recycleLevel < 0;
  // The callbacks hold a shared pointer, so the command lives as long as the popup keeps them. The
  // command must itself be owned by a shared_ptr, or shared_from_this throws.
  auto self = std::static_pointer_cast<ShowRecycleUIPopupCommand>(shared_from_this());
  args->InfoClicked = [self] { self->OnInfoClick(); };
  args->AcceptClicked = [self](const std::vector<HeroRecycleUIItemData>& datas) { self->OnRecycle(datas); };
  PopupManager->ShowPopup<RecycleUIPopup>(args, nullptr, false);
}

void ShowRecycleUIPopupCommand::OnInfoClick() {
  // There is no preview for a closed altar, nor for a level whose row is missing or has no packs.
  if (_recycleLevel < 0 || !RecycleConfig || !BankMediatorHelper) return;
  auto row = (*RecycleConfig)[_recycleLevel];
  if (!row || row->Packs.Count() == 0) return;
  auto preview = std::make_shared<model::PackInfoItemsData>(
      BankMediatorHelper->GetPackPreview(&row->Packs, "recycC_" + std::to_string(_recycleLevel), false));
  UINotifier->Notify<model::UIEvents::ShowPackInfoPopup>(std::move(preview),
                                                         model::PackPopupDescrType::Recycle, true);
}

void ShowRecycleUIPopupCommand::OnRecycle(const std::vector<HeroRecycleUIItemData>& datas) {
  if (_recycleLevel < 0 || datas.empty()) return;
  // Locks the input until the answer. ProcessRewards and OnRecycleFailed each unlock it with the
  // same owner, so a new way out of the request has to do so too.
  GameplayController->ToggleInteraction(false, this);
  std::vector<std::array<std::int32_t, 4>> report;
  std::vector<std::int32_t> heroIds;
  std::vector<std::int32_t> shardIds;
  std::int64_t packs = 0;
  for (const auto& row : datas) {
    if (row.Type == RecycleType::Shard) {
      const std::int32_t before = HeldShards(*LootHelper, row.Shards.ShardId);
      const std::int32_t spent = row.Shards.Count() * row.Shards.Size;
      // Each report row holds the shard id, the stock before, the amount spent and the rest. Two
      // sets of 10 from a stock of 25 give 25, 20 and 5 after the id.
      report.push_back({row.Shards.ShardId, before, spent, before - spent});
      shardIds.push_back(row.Shards.ShardId);
    } else if (row.Type == RecycleType::Hero) {
      heroIds.push_back(row.Shards.HeroId);
    }
    packs += row.PacksCount;
  }
  _packsCount =
      static_cast<std::int32_t>(std::min<std::int64_t>(packs, std::numeric_limits<std::int32_t>::max()));
  // Keeps the rows for ApplyLocally, which runs after the answer and must remove what was sent,
  // whatever the popup shows by then.
  _sent = datas;
  auto task = net::hero_requests::Disenchant(_packsCount, heroIds, shardIds, _recycleLevel, report);
  auto self = std::static_pointer_cast<ShowRecycleUIPopupCommand>(shared_from_this());
  task->Process = [self](const std::vector<config::LootData>& loot) { return self->ProcessRewards(loot); };
  // A refusal is told and the game goes on: the heroes and shards stay, the popup stays open with its
  // choice, and the altar answers taps again.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      [self](const net::NetworkingException&) { self->OnRecycleFailed(); }));
  // Sent last, when the handlers for success and failure are already attached.
  net::Send(task, *RequestController, net::RequestSpinner::Show);
}

void ShowRecycleUIPopupCommand::OnRecycleFailed() {
  _sent.clear();
  GameplayController->ToggleInteraction(true, this);
}

// The heroes and shards leave only once the server has taken them, so a refusal leaves them all.
void ShowRecycleUIPopupCommand::ApplyLocally() {
  std::vector<std::int32_t> heroIds;
  for (const auto& row : _sent) {
    if (row.Type == RecycleType::Shard) {
      // Spends count times size, the same product that OnRecycle reported to the server as spent.
      LootHelper->Spend(config::LootType::HeroShard, generic::Quad(row.Shards.Count() * row.Shards.Size),
                        row.Shards.ShardId);
    } else if (row.Type == RecycleType::Hero) {
      HeroesProfile->RemoveHero(row.Shards.HeroId);
      // A recycled hero must not stay in a deck. Decks hold card ids, so the hero's id is first
      // translated through the battler config.
      if (BattlerConfig && DecksProfile) {
        if (auto card = BattlerConfig->FindByHeroId(row.Shards.HeroId)) DecksProfile->RemoveHero(card->ID);
      }
      heroIds.push_back(row.Shards.HeroId);
    }
  }
  _sent.clear();
  // When just shards were given up, neither the stats nor the hero listeners are touched.
  if (heroIds.empty()) return;
  // Listeners are notified after this refresh and after the removals above, so they don't react to
  // a half-applied change.
  HeroStatsController->Refresh(heroIds);
  HeroesNotifier->Notify<model::HeroesEvents::HeroesRecycled>(heroIds);
  HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(heroIds);
}

bool ShowRecycleUIPopupCommand::ProcessRewards(const std::vector<config::LootData>& loot) {
  GameplayController->ToggleInteraction(true, this);
  // Runs before the loot is issued and before Execute gathers candidates again, so that the
  // reopened popup doesn't offer what was just given up.
  ApplyLocally();
  if (!loot.empty()) {
    // The loot is issued whether or not its popup can be shown; the check below decides about the
    // display alone.
    auto collection = std::make_shared<model::IssuedLootCollection>(
        LootController->Issue(loot, model::LootIssueSource::Recycling));
    auto options = std::make_shared<loot::LootIssuedPopupCustomData>();
    // Copied now, because Execute at the end resets _packsCount to 0.
    options->PacksCount = _packsCount;
    if (CommandRunner && loot::ShowLootIssuedPopupCommand::CanBeShown(collection.get(), options.get())) {
      auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
      CommandRunner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(
          *command, std::move(collection), std::move(options));
    }
  }
  // The old popup still holds the spent choice, so it is closed and opened afresh with new
  // candidates and empty slots. This happens even when the answer brought no loot.
  PopupManager->ClosePopup<RecycleUIPopup>(true, false);
  Execute(_recycleLevel, _altarMapLevel);
  return true;
}

}  // namespace orvik::features::heroes
