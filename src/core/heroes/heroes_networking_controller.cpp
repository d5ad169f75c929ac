/*
 * Carries out the player's actions on heroes: the profile is changed at once and the server is
 * told by request. Level upgrades gather per hero in _upgrades and leave as one batch, after a
 * short wait or sooner when something needs the server to be up to date. Creation, activation,
 * stars, rarity, valor and the infinity gem each send a request of their own. Where SendTakingBack
 * is used, a refusal can put the heroes and the payment back. Listeners are notified after the
 * profile and the stats have been brought up to date.
 */
#include "core/heroes/heroes_networking_controller.h"

#include <algorithm>

#include <fmt/format.h>
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "core/heroes/hero_level_controller.h"
#include "core/loot/loot_controller.h"
#include "generic/functional/null_safe.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_popup_args.h"
#include "model/time/date_time_provider.h"
#include "net/features/hero_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::core {

using config::HeroAbilityType;
using config::HeroType;
using config::LootType;
using generic::Quad;
using model::HeroesEvents;
using model::HeroUpgradeStep;

// Reaching an ability of one of these kinds sends the waiting level upgrades at once instead of
// after the delay.
const std::set<HeroAbilityType>& HeroesNetworkingController::FlushAbilities() {
  static const std::set<HeroAbilityType> kinds{HeroAbilityType::GoldIncrease,
                                               HeroAbilityType::ActiveAbility,
                                               HeroAbilityType::SoulsIncrease,
                                               HeroAbilityType::SciencePointsIncrease,
                                               HeroAbilityType::InfluencePointsIncrease,
                                               HeroAbilityType::CompetitionPointsFactorIncrease,
                                               HeroAbilityType::SiegePointsIncrease,
                                               HeroAbilityType::RoyalHuntPointsIncrease,
                                               HeroAbilityType::PerfectMiner,
                                               HeroAbilityType::PerfectRecruiter,
                                               HeroAbilityType::PerfectAlchemist,
                                               HeroAbilityType::PerfectHunter,
                                               HeroAbilityType::LabyrinthPointsIncrease};
  return kinds;
}

HeroesNetworkingController::HeroesNetworkingController() = default;

// Appends the later target levels in order and adds up the gold: levels {5} for 100 merged with
// {6} for 20 give {5, 6} for 120. The hero id is not compared, so both sides must belong to the
// same hero.
void HeroesNetworkingController::Upgrade::Merge(const Upgrade& another) {
  levels.insert(levels.end(), another.levels.begin(), another.levels.end());
  gold = gold + another.gold;
}

void HeroesNetworkingController::OnInjected() {
  Please(true);
  // The registrations outlive a disposed controller, so they reach it only while it lives.
  const generic::Ref<HeroesNetworkingController> self(this);
  // A heroes sync sends the waiting level upgrades.
  RequestController->RegisterSync(net::RequestSync::Heroes, [self](net::RequestSync) {
    if (auto* controller = self.Get()) controller->FlushHeroes();
  });
  RequestController->RegisterCallback(
      "isouls_added",
      [self](const net::RequestCallbackData& data) {
        auto* controller = self.Get();
        const std::int32_t count = model::dict::GetInt(data.json, data.key);
        // A count below one, or a controller that is gone, issues nothing.
        if (controller == nullptr || count < 1) return;
        auto loot = config::LootConfigExtensions::Single(*controller->LootConfig, LootType::InactiveSoul,
                                                         Quad(count));
        controller->LootController->Issue(std::span<const config::LootData>(loot),
                                          model::LootIssueSource::Default);
      },
      net::RequestCallbackPriority::Default);
}

// The same table serves both directions, so a handler added here is also removed on dispose.
void HeroesNetworkingController::Please(bool subscribe) {
  using Self = HeroesNetworkingController;
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &Self::OnGameStopped);
  HeroesNotifier->Please<HeroesEvents::DoStarsUpgrade>(subscribe, this, &Self::DoStarsUpgrade);
  HeroesNotifier->Please<HeroesEvents::DoValorUpgrade>(subscribe, this, &Self::DoValorUpgrade);
  HeroesNotifier->Please<HeroesEvents::DoRarityUpgrade>(subscribe, this, &Self::DoRarityUpgrade);
  HeroesNotifier->Please<HeroesEvents::DoBlessingUpgrade>(subscribe, this, &Self::DoBlessingUpgrade);
  HeroesNotifier->Please<HeroesEvents::DoBlessingReset>(subscribe, this, &Self::DoBlessingReset);
  HeroesNotifier->Please<HeroesEvents::DoTalentsUpgrade>(subscribe, this, &Self::DoTalentsUpgrade);
  HeroesNotifier->Please<HeroesEvents::DoTalentsReset>(subscribe, this, &Self::DoTalentsReset);
  HeroesNotifier->Please<HeroesEvents::DoRuneInsertion>(subscribe, this, &Self::DoRuneInsertion);
  HeroesNotifier->Please<HeroesEvents::DoRuneRemoval>(subscribe, this, &Self::DoRuneRemoval);
  HeroesNotifier->Please<HeroesEvents::CreateBaseHero>(subscribe, this, &Self::CreateBaseHero);
  HeroesNotifier->Please<HeroesEvents::CreateShardHero>(subscribe, this, &Self::CreateShardHero);
  HeroesNotifier->Please<HeroesEvents::CreateClanHero>(subscribe, this, &Self::CreateClanHero);
  HeroesNotifier->Please<HeroesEvents::CreateDiscordHero>(subscribe, this, &Self::CreateDiscordHero);
  HeroesNotifier->Please<HeroesEvents::DoHeroActivation>(subscribe, this, &Self::DoHeroActivation);
  HeroesNotifier->Please<HeroesEvents::DoHeroUpgrade>(subscribe, this, &Self::MaybeHeroUpgrade);
  HeroesNotifier->Please<HeroesEvents::HeroLootIssued>(subscribe, this, &Self::OnHeroLootIssued);
  HeroesNotifier->Please<HeroesEvents::DoInfinityGem>(subscribe, this, &Self::DoInfinityGem);
  HeroesNotifier->Please<HeroesEvents::DoGildsUpgrade>(subscribe, this, &Self::DoGildsUpgrade);
  HeroesNotifier->Please<HeroesEvents::DoGildsReset>(subscribe, this, &Self::DoGildsReset);
  HeroesNotifier->Please<HeroesEvents::ProccessHiddedGilds>(subscribe, this, &Self::ProcessHiddenGilds);
  HeroesNotifier->Please<HeroesEvents::RequestPending>(subscribe, this, &Self::RequestPending);
}

// Used as the right side of a failed check, as in "if (!entry && Report(...)) return;". It runs
// only when the check has failed, and its true result is what makes the caller stop.
bool HeroesNetworkingController::Report(const std::string& message) const {
  return generic::argument_check::Error("HeroesNetworkingController", message, true);
}

void HeroesNetworkingController::Send(const std::shared_ptr<net::RequestTask>& task, bool spinner,
                                      bool queued) {
  net::Send(task, *RequestController, spinner ? net::RequestSpinner::Show : net::RequestSpinner::None,
            queued ? net::RequestQueue::Queued : net::RequestQueue::Default);
}

// Sends a request whose refusal can be undone on the spot. The caller passes copies taken before
// its change and calls this after the change, because the state to compare with later is recorded
// here. giveBack returns what was paid and may be empty when nothing was.
void HeroesNetworkingController::SendTakingBack(const std::shared_ptr<net::RequestTask>& task,
                                                std::vector<model::HeroData> before,
                                                std::function<void()> giveBack, bool spinner) {
  std::vector<model::HeroData> after;
  for (const model::HeroData& hero : before)
    if (const model::HeroData* now = HeroesProfile->GetHeroData(hero.ConfigId)) after.push_back(*now);
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this, before = std::move(before), after = std::move(after),
             giveBack = std::move(giveBack)](const model::NetworkingException& error) {
        // An error that only stopped this request along with others is left alone, with nothing
        // undone here.
        if (net::StoppedWithTheOthers(error)) return;
        // Without a notifier the refusal could not be told to the player, so the undo is not
        // tried.
        bool standsAsLeft = NetworkingNotifier != nullptr;
        for (const model::HeroData& left : after) {
          const model::HeroData* now = HeroesProfile->GetHeroData(left.ConfigId);
          // The heroes must still be exactly as the action left them. If a star was added and the
          // hero then gained a level before the refusal came, restoring the old copy would wipe
          // out that level too, so the request is aborted instead.
          standsAsLeft = standsAsLeft && now != nullptr && *now == left;
        }
        if (!net::GoesOnFrom(error) || !standsAsLeft) {
          RequestController->Abort(error, true);
          return;
        }
        std::vector<std::int32_t> ids;
        // Heroes come back first, then the payment, then the stats; listeners hear of it last and
        // so read the restored state.
        for (const model::HeroData& was : before) {
          RestoreHero(was);
          ids.push_back(was.ConfigId);
        }
        if (giveBack) giveBack();
        HeroStatsController->Refresh(ids);
        HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(ids);
        net::TellRefusal(*NetworkingNotifier, error);
      }));
  Send(task, spinner);
}

// Writes an earlier copy back through the profile's setters. A hero no longer in the profile is
// left alone.
void HeroesNetworkingController::RestoreHero(const model::HeroData& was) {
  const model::HeroData* now = HeroesProfile->GetHeroData(was.ConfigId);
  if (now == nullptr) return;
  const std::int32_t id = was.ConfigId;
  // Valor and runes are copied out before the setters run, since the pointer leads to the record
  // being changed.
  const std::int32_t valor = now->Valor;
  const std::vector<std::int32_t> runes = now->Runes;
  HeroesProfile->SetHeroLevel(id, was.Level);
  HeroesProfile->SetHeroRarity(id, was.Rarity);
  HeroesProfile->SetHeroGild(id, was.Gild);
  HeroesProfile->SetHeroStars(id, was.Stars);
  HeroesProfile->SetInfinityGem(id, was.InfinityGemSince);
  // Valor has no plain setter here, so the difference is applied: from 3 back to 2 adds -1.
  if (valor != was.Valor) HeroesProfile->IncreaseValor(id, was.Valor - valor);
  // Only slots that differ are touched, and 0 marks an empty one. A slot that held rune 4 and now
  // holds 7 has 7 ejected before 4 goes in; one that was empty is only ejected.
  for (std::size_t slot = 0; slot < runes.size() && slot < was.Runes.size(); ++slot) {
    if (runes[slot] == was.Runes[slot]) continue;
    if (runes[slot] != 0) HeroesProfile->EjectRune(id, static_cast<std::int32_t>(slot));
    if (was.Runes[slot] != 0) HeroesProfile->AddRune(id, was.Runes[slot], static_cast<std::int32_t>(slot));
  }
}

void HeroesNetworkingController::GiveBack(std::vector<config::LootData> loot) {
  if (!loot.empty())
    LootController->Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
}

// Returns the profile's record itself, not a copy, so callers save the values they need before
// changing the hero. Null means not owned or, when asked for, not active or shared.
const model::HeroData* HeroesNetworkingController::FindHeroData(std::int32_t configId,
                                                                bool activeAndNotShared) const {
  const model::HeroData* hero = HeroesProfile->GetHeroData(configId);
  if (hero == nullptr) return nullptr;
  if (activeAndNotShared && !hero->IsActiveAndNotShared()) return nullptr;
  return hero;
}

void HeroesNetworkingController::Changed(std::int32_t heroId) {
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{heroId});
}

std::vector<std::int32_t> HeroesNetworkingController::PendingHeroes() const {
  std::vector<std::int32_t> ids;
  for (const auto& [id, upgrade] : _upgrades) ids.push_back(id);
  return ids;
}

// Level upgrades.

void HeroesNetworkingController::MaybeHeroUpgrade(std::int32_t configId, HeroUpgradeStep step) {
  // DoHeroUpgrade has no case for Automax and would do nothing with it.
  DoHeroUpgrade(configId, step == HeroUpgradeStep::Automax ? HeroUpgradeStep::Maximum : step);
}

// Works out the target level and its price for the step, checks both, takes the gold and raises
// the level. The server hears of it through the pending batch.
void HeroesNetworkingController::DoHeroUpgrade(std::int32_t configId, HeroUpgradeStep step) {
  auto entry = HeroesConfig->GetHeroEntry(configId);
  if (!entry && Report(fmt::format("Unknown hero {0}", configId))) return;
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr) return;
  const std::int32_t cap = HeroLevelCap(*HeroesConfig, *entry, hero->Rarity);
  const Quad gold = model::loot_helper::Count(*LootHelper, LootType::Gold);
  // Kept by value because the hero's record changes further down, while the old level is still
  // needed to find new abilities and to report the levels gained.
  const std::int32_t level = hero->Level;
  Quad price = Quad::Zero;
  std::int32_t target = 0;
  switch (step) {
    case HeroUpgradeStep::One:
    case HeroUpgradeStep::Ten:
    case HeroUpgradeStep::TwentyFive:
    case HeroUpgradeStep::Hundred:
      // The step's own value is the number of levels. A step of 10 at level 95 with a cap of 100
      // aims at 100, and only those five levels are priced.
      target = std::min(level + static_cast<std::int32_t>(step), cap);
      price = HeroLevelController->CostForUpgrade(configId, level, target);
      break;
    case HeroUpgradeStep::Maximum: {
      Quad next;
      // The gold held sets how far this goes; the target is returned and the price comes back
      // through the reference.
      target = HeroLevelController->HeroMaxUpgradeCost(configId, gold, level, cap, price, next);
      break;
    }
    case HeroUpgradeStep::NextAbility:
      HeroLevelController->CostForNextAbility(configId, level, target);
      // With no further ability the next multiple of 25 is the goal: level 30 goes to 50, and so
      // does level 25.
      if (target < 0) target = (level / 25) * 25 + 25;
      target = std::min(target, cap);
      // The cap may have lowered the target, so the price is worked out for the final one rather
      // than taken from the call above.
      price = HeroLevelController->CostForUpgrade(configId, level, target);
      break;
    default:
      return;
  }
  if (price <= Quad::Zero &&
      Report(fmt::format("Zero cost to upgrade hero {0} for {1}", configId, generic::EnumToString(step))))
    return;
  // A hero already at its cap ends here, since its target equals its level.
  if (level >= target && Report(fmt::format("Wrong target level {0} to upgrade hero {1} from {2} by {3}",
                                            target, configId, level, generic::EnumToString(step))))
    return;
  // Spending comes after the other checks, so an upgrade they stop costs nothing.
  if (!LootHelper->Spend(LootType::Gold, price, -1) &&
      Report(fmt::format("Not enough gold {0} to upgrade hero {1}", price.ToString(), configId)))
    return;

  HeroesProfile->SetHeroLevel(configId, target);
  HeroStatsController->Refresh(configId);
  // Read before this upgrade is stored: the first waiting upgrade starts the timer, and later ones
  // join that wait.
  const bool wasEmpty = _upgrades.empty();
  Upgrade upgrade{configId, {target}, price};
  if (Upgrade* pending = _upgrades.Find(configId)) {
    pending->Merge(upgrade);
  } else {
    _upgrades.Set(configId, std::move(upgrade));
  }
  bool flush = false;
  // Looks at unlock levels above the old level and up to the target. Going from 20 to 50, an
  // ability at 20 is passed over while those at 25 and 50 count.
  for (auto it = entry->Abilities.upper_bound(level); it != entry->Abilities.end() && it->first <= target;
       ++it) {
    for (const auto& ability : it->second)
      if (ability && FlushAbilities().contains(ability->AbilityType)) flush = true;
  }
  if (flush) {
    // This upgrade is already stored, so it leaves with the others.
    FlushHeroes();
  } else if (wasEmpty) {
    RoutineExecutor->StartRoutine(UpgradeRoutine());
  }
  HeroesNotifier->Notify<HeroesEvents::HeroLevelUpgraded>(
      model::HeroLevelUpgradeData{configId, target, price, target - level});
  Changed(configId);
}

// A flush does not stop a timer that is already running. When that timer ends it finds nothing to
// send, or sends newer upgrades after less than the full five seconds.
generic::Steps HeroesNetworkingController::UpgradeRoutine() {
  co_yield generic::Wait::Seconds(5.0f);
  FlushHeroes();
}

// With nothing waiting no request is made, which lets callers flush freely. The clearing must
// follow the sending, which reads the same map.
void HeroesNetworkingController::FlushHeroes() {
  if (_upgrades.empty()) return;
  SendHeroUpgrades();
  _upgrades.Clear();
}

// One item per hero with its target levels in order, and one sum of gold for the batch: a hero
// raised to 10 and 20 for 100 and another to 5 for 30 make two items and 130 gold.
void HeroesNetworkingController::SendHeroUpgrades() {
  std::vector<net::hero_requests::LevelBatchItem> batch;
  Quad gold = Quad::Zero;
  for (const auto& [id, upgrade] : _upgrades) {
    batch.push_back({upgrade.configId, upgrade.levels});
    gold = gold + upgrade.gold;
  }
  Send(net::hero_requests::UpgradeLevels(batch, gold));
}

// Upgrades still waiting are dropped rather than sent, so a timer ending later has nothing from
// before the stop.
void HeroesNetworkingController::OnGameStopped(model::StopArgs) { _upgrades.Clear(); }

// Creation and progression.

void HeroesNetworkingController::Activate(std::int32_t configId, std::optional<std::int32_t> rarity) {
  // The hero enters at level 1. The stats are refreshed right after, before the callers notify
  // anyone.
  HeroesProfile->ActivateHero(configId, 1, rarity);
  HeroStatsController->Refresh(configId);
}

// The hero came as loot, so nothing is spent and no request is sent from here. A hero already
// owned is reported instead of being activated again.
void HeroesNetworkingController::OnHeroLootIssued(std::int32_t configId) {
  auto entry = HeroesConfig->GetHeroEntry(configId);
  if (!entry && Report(fmt::format("Unknown hero {0}", configId))) return;
  if (HeroesProfile->IsHeroPresent(configId) &&
      Report(fmt::format("Hero {0} already exists for loot issued", configId)))
    return;
  Activate(configId, entry->InitialRarity);
  HeroesNotifier->Notify<HeroesEvents::HeroActivated>(configId);
  Changed(configId);
}

void HeroesNetworkingController::CreateBaseHero(std::int32_t configId) {
  auto entry = HeroesConfig->GetHeroEntry(configId);
  if (!entry && Report(fmt::format("Unknown hero {0}", configId))) return;
  // A hero already hired would take the gold and give nothing.
  if (HeroesProfile->IsHeroPresent(configId)) return;
  // Hiring is priced as the upgrade from level 0 to 1, and the same price goes into the request.
  const Quad price = HeroLevelController->CostForUpgrade(configId, 0, 1);
  if (!LootHelper->Spend(LootType::Gold, price, -1) &&
      Report(fmt::format("Not enough gold {0}", price.ToString())))
    return;
  Activate(configId, entry->InitialRarity);
  Send(net::hero_requests::CreateBaseHero(configId, price));
  HeroesNotifier->Notify<HeroesEvents::HeroActivated>(configId);
  Changed(configId);
}

void HeroesNetworkingController::CreateShardHero(std::int32_t configId) {
  auto entry = HeroesConfig->GetHeroEntry(configId);
  if (!entry && Report(fmt::format("Unknown hero {0}", configId))) return;
  if (HeroesProfile->IsHeroPresent(configId)) return;
  // The clan and Discord heroes skip the shard payment, because the condition stops before Spend
  // is reached. For others the shards are taken here, and a failed payment ends the call before
  // the hero is made.
  if (configId != ClanHeroId && configId != DiscordHeroId &&
      !LootHelper->Spend(LootType::HeroShard, Quad(entry->TotalShardsCount), entry->ShardLootID) &&
      Report(fmt::format("Not enough hero shards to unlock {0}", configId)))
    return;
  Activate(configId, entry->InitialRarity);
  Send(net::hero_requests::CreateShardHero(configId));
  HeroesNotifier->Notify<HeroesEvents::HeroShardsChanged>(configId);
  HeroesNotifier->Notify<HeroesEvents::HeroActivated>(configId);
  Changed(configId);
}

void HeroesNetworkingController::DoHeroActivation(std::int32_t configId) {
  auto entry = HeroesConfig->GetHeroEntry(configId);
  if (!entry && Report(fmt::format("Unknown hero {0}", configId))) return;
  // Only a hero that activation changes pays for it: one not owned, or owned and inactive.
  const model::HeroData* hero = HeroesProfile->GetHeroData(configId);
  if (hero != nullptr && !hero->Inactive()) return;
  const Quad price = HeroLevelController->CostForUpgrade(configId, 0, 1);
  if (!LootHelper->Spend(LootType::Gold, price, -1) &&
      Report(fmt::format("Not enough gold {0}", price.ToString())))
    return;
  // No rarity is passed here, whereas creation passes the hero's initial one.
  Activate(configId, std::nullopt);
  Send(net::hero_requests::ActivateHero(configId, price));
  HeroesNotifier->Notify<HeroesEvents::HeroActivated>(configId);
  Changed(configId);
}

// Raises the hero by one star in exchange for the items of the next star's row. No row for the
// next star means there is nothing to buy.
void HeroesNetworkingController::DoStarsUpgrade(std::int32_t configId) {
  const model::HeroData* hero = FindHeroData(configId, true);
  auto entry = HeroesConfig->GetHeroEntry(configId);
  if (hero == nullptr || !entry) return;
  auto row = HeroesConfig->GetStarUpgradeEntry(&entry->Stars, hero->Stars + 1);
  if (!row) return;
  // One unit of each required item; an item named in two places is needed twice, and the whole set
  // is checked before any of it is spent.
  model::LootAmounts items;
  // Ids of 0 or below are passed over. A row naming items 101, 102 and 101 gives three entries of
  // one unit each, so two units of 101 are needed.
  for (const auto& [slot, lootId] : row->Inventory)
    if (lootId > 0) items.emplace_back(lootId, 1);
  if (!model::loot_helper::Spend(*LootHelper, items)) {
    // The star's row marks the missing items; the dialog says why the tap raised nothing.
    if (LootPopups) {
      auto* texts = Localization.Get();
      const char* title = "POPUP_STARSUPGRADE_CLOSE_TITLE";
      const char* text = "POPUP_STARSUPGRADE_CLOSE_INFO";
      LootPopups->ShowInfo(texts ? texts->GetOrKey(title) : title, texts ? texts->GetOrKey(text) : text);
    }
    return;
  }
  // The copy must be taken before the star is added, as the pointer leads to the record that is
  // about to change.
  const model::HeroData before = *hero;
  HeroesProfile->SetHeroStars(configId, hero->Stars + 1);
  HeroStatsController->Refresh(configId);
  std::vector<config::LootData> spent;
  // The items spent are listed again as loot, so a refusal can hand back the same units.
  for (const auto& [lootId, count] : items) spent.emplace_back(lootId, Quad(count));
  SendTakingBack(net::hero_requests::UpgradeStars(configId), {before}, [this, spent] { GiveBack(spent); });
  Changed(configId);
}

// Moves the hero to the next rarity, paid with the hidden item, a star elixir or the rarity's own
// currency.
void HeroesNetworkingController::DoRarityUpgrade(std::int32_t configId, std::int32_t lootId) {
  // Levels gained under the old rarity are sent ahead of the rarity request.
  FlushHeroes();
  const bool hidden = lootId == HiddenRarityId;
  // The hidden item also works on a hero that is inactive or shared, but then the hero must have
  // reached at least level 1.
  const model::HeroData* hero = FindHeroData(configId, !hidden);
  if (hero == nullptr || (hidden && hero->Level < 1)) return;
  auto next = HeroesConfig->GetNextRarityEntry(hero->Rarity);
  if (!next) return;
  // The hidden item and the elixir cost one unit. Any other item must be the currency of the next
  // rarity and is charged at that rarity's cost; a different one ends the call with nothing spent.
  Quad price(1);
  if (!hidden && lootId != StarElixirId) {
    if (lootId != next->Currency) return;
    price = Quad(next->Cost);
  }
  if (!model::loot_helper::Spend(*LootHelper, lootId, price)) return;
  const model::HeroData before = *hero;
  HeroesProfile->SetHeroRarity(configId, next->ID);
  HeroStatsController->Refresh(configId);
  SendTakingBack(net::hero_requests::UpgradeRarity(configId, lootId), {before},
                 [this, lootId, price] { GiveBack({config::LootData(lootId, price)}); });
  HeroesNotifier->Notify<HeroesEvents::HeroRarityIncreased>(configId);
  Changed(configId);
}

// Adds one valor in one of two ways. Loot id 0 is the ascension, which asks for the highest rarity
// and starts the hero over; otherwise one valor elixir is spent and the hero keeps its level, gild
// and rarity.
void HeroesNetworkingController::DoValorUpgrade(std::int32_t configId, std::int32_t lootId) {
  FlushHeroes();
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr || hero->Valor >= HeroesConfig->MaxHeroValor()) return;
  if (lootId == 0) {
    const auto rarities = HeroesConfig->RarityIDs();
    // The highest id in the config is the top rarity; a hero below it cannot ascend.
    if (rarities.empty() || hero->Rarity < *std::max_element(rarities.begin(), rarities.end())) return;
  } else if (lootId != ValorElixirId || !LootHelper->Spend(LootType::Trash, Quad(1), lootId)) {
    return;
  }
  if (lootId == 0) {
    // Saved before the gild is set to 0, or there would be no count left to refund. A gild of 12
    // comes back as 12 gild points.
    const std::int32_t gild = hero->Gild;
    HeroesProfile->SetHeroLevel(configId, 1);
    if (gild > 0) {
      HeroesProfile->SetHeroGild(configId, 0);
      auto loot = config::LootConfigExtensions::Single(*LootConfig, LootType::GildPoint, Quad(gild));
      LootController->Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
    }
    HeroesProfile->SetHeroRarity(configId, 0);
  }
  // Only the elixir way uses this copy, and on that way nothing about the hero has changed yet.
  const model::HeroData before = *hero;
  HeroesProfile->IncreaseValor(configId, 1);
  HeroStatsController->Refresh(configId);
  if (lootId == 0) {
    // The ascension to valor gave the gild points back at the tap, to be spent at once.
    Send(net::hero_requests::UpgradeValor(configId, lootId));
  } else {
    SendTakingBack(net::hero_requests::UpgradeValor(configId, lootId), {before},
                   [this, lootId] { GiveBack({config::LootData(lootId, Quad(1))}); });
  }
  Changed(configId);
}

// Moves the infinity gem to the chosen hero, taking it from the hero that holds it now.
void HeroesNetworkingController::DoInfinityGem(std::int32_t configId) {
  const model::HeroData* target = FindHeroData(configId, true);
  if (target == nullptr) return;
  // The copies cover both the target and the former holder, so a refusal returns the gem with its
  // old time.
  std::vector<model::HeroData> before{*target};
  std::vector<std::int32_t> changed{configId};
  // The search runs before the target gets the gem, or it could find the one just given. It stops
  // at the first holder. If the target itself is the holder, its id is listed twice and the gem's
  // time starts anew.
  for (const auto& [id, hero] : HeroesProfile->Heroes()) {
    if (!hero.HasInfinityGem()) continue;
    before.push_back(hero);
    HeroesProfile->SetInfinityGem(id, std::nullopt);
    changed.push_back(id);
    break;
  }
  HeroesProfile->SetInfinityGem(configId, DateTimeProvider->OnlineSyncTime());
  HeroStatsController->Refresh(changed);
  // Nothing was paid, so there is nothing to give back.
  SendTakingBack(net::hero_requests::ActivateInfinityGem(configId), std::move(before), nullptr);
  HeroesNotifier->Notify<HeroesEvents::HeroesAreChanged>(changed);
}

void HeroesNetworkingController::RequestPending() {
  auto task = net::hero_requests::RequestPending();
  // Polled in passing while heroes are away: a refusal goes unsaid, the heroes stand as they were and the
  // next poll asks again.
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, false);
  // No spinner is shown, and the request goes to the queued kind of sending.
  Send(task, false, true);
}

// The loot is issued before the screen that shows it is asked for. The result is true whatever the
// list holds, even when it is empty.
bool HeroesNetworkingController::IssueLoot(const std::vector<config::LootData>& loot,
                                           model::LootIssueSource source) {
  LootController->Issue(std::span<const config::LootData>(loot), source);
  UINotifier->Notify<model::UIEvents::ShowCollectedLoot>(loot);
  return true;
}

}  // namespace orvik::core
