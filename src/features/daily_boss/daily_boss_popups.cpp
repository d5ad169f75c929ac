/*
 * Holds the commands behind the three daily boss popups and the estimate of the chance to win. The
 * entry command finds today's record, held or requested, shows it with the estimate, and from its
 * buttons starts the fight or pays to skip the boss. The won and lose commands run after the fight
 * with the record that was fought and send the player back to the main cave on closing. Each
 * command blocks interaction under its own pointer and has to release it on every way out. The
 * popup callbacks hold the command by shared pointer, so it lives as long as they do.
 */
#include "features/daily_boss/daily_boss_popups.h"

#include <algorithm>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/daily_boss_entry.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "features/world_map/custom_levels/custom_level_popup_args.h"
#include "model/events/heroes_events.h"
#include "model/events/ui_events.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "model/sieges/siege_services.h"
#include "model/stats/clicker_stats.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::daily_boss {

using config::Element;
using config::StatType;
using generic::Quad;
using world_map::CustomLevelPopupArgs;

namespace {

// Damage of a hit while the armour still holds: the share of the hits landed so far.
Quad Armoured(Quad damage, std::int32_t landed, std::int32_t armor) {
  // With an armour of 4, the first hit does a quarter of its damage and the fourth does all of it.
  // The armour must be above zero, which the caller ensures by raising it to at least 1.
  return damage * Quad(static_cast<std::int64_t>(landed)) / Quad(static_cast<std::int64_t>(armor));
}

}  // namespace

// Goes from cheap tests to costly ones and returns at the first that settles the answer: DPS
// alone, then a fight of one tap a second, then one with the abilities' taps. The simulated fights
// draw random crits, so a borderline boss can get a different label each time.
std::string EstimateVictoryChance(const VictoryChanceInputs& in, Quad hp, std::int32_t armor,
                                  model::IRandomGenerator& random) {
  const Quad C = in.ClickDamage, D = in.DPS, M = in.CritMultiplier;
  const std::int32_t T = in.BossTimer;
  const Quad timed = D * Quad(static_cast<std::int64_t>(T));
  // DPS alone is enough: 10 a second over 30 seconds covers up to 300 hit points.
  if (armor <= 0 && hp <= timed) return "100%";
  const std::int32_t A = std::max(armor, 1);
  const Quad a(static_cast<std::int64_t>(A));
  // Even the weakest armoured hit does 1/A of its damage. With 300 timed damage and an armour of
  // 3, a boss of 100 hit points or fewer falls at that rate.
  if (hp <= timed / a) return "> 99%";
  if (T > 1000 && hp <= timed * Quad(static_cast<std::int64_t>(std::min(A, T))) / a) return "> 50%";

  // A tap a second.
  Quad rest = hp;
  std::int32_t left = A;
  for (std::int32_t second = 0; second < T; ++second) {
    const float r = random.NextFloat();
    const Quad tap = r <= in.CritChance ? C * M : C;
    if (left <= 0) {
      rest -= tap + D;
    } else {
      // Counted down before the damage, so the current hit is included in A - left. For A = 3 the
      // shares are 1/3, 2/3 and 3/3, and from then on the branch above applies full damage.
      --left;
      rest -= Armoured(tap + D, A - left, A);
    }
  }
  // The rest falls below -hp only when the damage exceeds twice the hit points: 210 damage against
  // 100 leaves -110.
  if (rest < -hp) return "> 95%";
  if (rest <= Quad(0)) return "> 90%";

  // The abilities' taps, several a second; the crit multiplier plays no part here.
  const std::int32_t taps = static_cast<std::int32_t>(in.AutoClicks) * 2 + 8;
  // Bonuses below 1 are raised to 1, so an absent ability leaves the tap as it is and does not
  // weaken it.
  const Quad kc(std::max(in.ClickDamageIncrease, 1.0));
  const Quad kr(std::max(in.CritIncrease, 1.0));
  rest = hp;
  left = A;
  for (std::int32_t second = 0; second < T; ++second) {
    Quad sum(0);
    for (std::int32_t tap = 0; tap < taps; ++tap) {
      const float r = random.NextFloat();
      sum += r <= in.CritChance ? C * kc * kr : C * kc;
    }
    if (left <= 0) {
      rest -= sum + D;
    } else {
      // All taps of the second come off the armour at once, stopping at zero. With A = 20 and 14
      // taps, the first second deals 14/20 of its damage and the next deals all of it.
      left = std::max(left - taps, 0);
      rest -= Armoured(sum + D, A - left, A);
    }
  }
  if (rest <= Quad(0)) return "> 90%";
  // The share of hit points left, compared without a division: rest / hp against 0.8 and 0.5.
  if (rest * Quad(5) >= hp * Quad(4)) return "< 1%";
  if (rest * Quad(2) < hp) return "< 5%";
  // Left for a remaining share from one half up to 0.8: with 100 hit points, a rest of 60 ends
  // here, while 40 gives "< 5%" and 80 gives "< 1%".
  return "1%";
}

// --- the daily boss popup

void ShowDailyBossPopupCommand::Execute() {
  GameplayController->ToggleInteraction(false, this);
  const std::optional<model::DailyBossData> data = DailyBossController->Data();
  const model::ServerTime time = RealmsController->GetServerTime();
  // A record made at the very start of the server's day still counts as today's; an older one is
  // requested anew.
  if (data && data->CreatedAt >= time.BeginningOfDay()) return Show(data);
  auto self = std::static_pointer_cast<ShowDailyBossPopupCommand>(shared_from_this());
  DailyBossController->Request([self](std::optional<model::DailyBossData> reply) { self->Show(reply); });
}

void ShowDailyBossPopupCommand::Show(std::optional<model::DailyBossData> data) {
  // Looks up the controller's held record, not the argument, which only tells whether there is an
  // answer. The two agree because Request stores its reply before calling back.
  std::optional<model::DailyBossInfo> info = DailyBossController->GetInfo();
  if (!data || !info) return ClosePopup();
  std::string chance = GetBossVictoryChance(info->Entry->BossID, info->Entry->BossHP, info->Entry->BossArmor);
  auto self = std::static_pointer_cast<ShowDailyBossPopupCommand>(shared_from_this());
  auto args = CustomLevelPopupArgs::GetDailyBossEnter(
      *info, std::move(chance), [self] { self->Attack(); }, [self] { return self->GetBossTimer(); },
      [self] { self->SkipBoss(); });
  args->OnCloseCallback = [self] { self->ClosePopup(); };
  world_map::ShowCustomLevelPopup(*PopupManager, std::move(args));
}

void ShowDailyBossPopupCommand::ClosePopup() { GameplayController->ToggleInteraction(true, this); }

void ShowDailyBossPopupCommand::Attack() {
  auto self = std::static_pointer_cast<ShowDailyBossPopupCommand>(shared_from_this());
  DailyBossController->Start([self](std::optional<model::DailyBossData> data) {
    // Interaction is released whether or not the fight started; the switch into the mode is asked
    // for only with a record.
    self->GameplayController->ToggleInteraction(true, self.get());
    if (data)
      self->UINotifier->Notify<model::UIEvents::SwitchToDailyBossLocationButtonClicked>(
          std::make_shared<const model::DailyBossData>(*data));
  });
}

// Gives the seconds left in the server's day and the price of skipping. Two hours before the end
// of the day the first value is 7200; without a record the price is 0.
std::pair<float, std::int32_t> ShowDailyBossPopupCommand::GetBossTimer() const {
  const model::ServerTime time = RealmsController->GetServerTime();
  const float left =
      static_cast<float>((time.EndOfDay() - DateTimeProvider->OnlineSyncTime()).TotalSeconds());
  const std::optional<model::DailyBossData> data = DailyBossController->Data();
  return {left, data ? data->Cost : 0};
}

void ShowDailyBossPopupCommand::SkipBoss() {
  const std::optional<model::DailyBossData> data = DailyBossController->Data();
  if (!data || data->Cost <= 0 || data->State != model::DailyBossData::Satte::Created) return;
  // Released and closed before the bottles are checked, so nothing of this popup stays behind if
  // the purchase does not go through.
  GameplayController->ToggleInteraction(true, this);
  PopupManager->ClosePopup<world_map::CustomLevelUIPopup>(true, false);
  auto self = std::static_pointer_cast<ShowDailyBossPopupCommand>(shared_from_this());
  MagicBottlesHelper->CheckBottlesOrShowPopup(data->Cost, [self] {
    self->DailyBossController->Skip([self](std::optional<model::DailyBossData> reply) {
      // Runs the whole command again, which blocks interaction anew and shows the record the
      // purchase returned.
      if (reply) self->Execute();
    });
  });
}

std::string ShowDailyBossPopupCommand::GetBossVictoryChance(std::int32_t bossID, Quad hp,
                                                            std::int32_t armor) {
  auto mob = MobsConfig->GetEntry(bossID);
  if (!mob) return "0%";
  const model::IClickerStatsData& stats = ClickerStats->Stats();
  VictoryChanceInputs in;
  // Damage and DPS are read for the boss's weak element, so the estimate assumes the player's hits
  // use it; the crit values are read as neutral.
  in.ClickDamage = stats.GetStatValue(StatType::ClickDamage, mob->WeakElement);
  in.DPS = stats.GetStatValue(StatType::DPS, mob->WeakElement);
  in.CritChance =
      static_cast<float>(static_cast<double>(stats.GetStatValue(StatType::CritChance, Element::Neutral)));
  in.CritMultiplier = stats.GetStatValue(StatType::CritMultiplier, Element::Neutral);
  in.BossTimer = GameplayParams->BossTimer();
  in.AutoClicks = ActiveAbilitiesConfig->GetBonus(config::AbilityType::AutoClicks);
  in.CritIncrease = ActiveAbilitiesConfig->GetBonus(config::AbilityType::CritIncrease);
  in.ClickDamageIncrease = ActiveAbilitiesConfig->GetBonus(config::AbilityType::ClickDamageIncrease);
  return EstimateVictoryChance(in, hp, armor, *RandomGenerator);
}

// --- victory

void ShowDailyBossWonPopupCommand::Execute(model::DailyBossData data) {
  // Resolved from the record passed in, as the controller already holds the reply that followed
  // the win. If the boss does not resolve, the command ends before blocking interaction.
  std::optional<model::DailyBossInfo> info = DailyBossController->GetInfo(data);
  if (!info) return;
  GameplayController->ToggleInteraction(false, this);
  auto self = std::static_pointer_cast<ShowDailyBossWonPopupCommand>(shared_from_this());
  auto args = CustomLevelPopupArgs::GetDalyBossWon(*info);
  args->OnCloseCallback = [self] { self->ExitLevel(); };
  world_map::ShowCustomLevelPopup(*PopupManager, std::move(args));
  const std::vector<std::int32_t> heroes = HeroesHelper->GetHeroesToIncreaseRarity();
  // Without a hero whose rarity can rise, the victory popup is all that is shown.
  if (heroes.empty()) return;
  AdsNotifier->Notify<model::AdsEvents::CockInterstitial>();
  ShowPopup(heroes);
}

void ShowDailyBossWonPopupCommand::UpgradeRarityAction(std::int32_t heroId) {
  const config::LootData point(model::client_consts::loot::HiddenRarity.ID, Quad(1));
  // The point is issued before the upgrade is announced, so it is there to be used. A negative
  // heroId stops right after this, leaving the point with the player.
  LootController->Issue(std::span<const config::LootData>(&point, 1), model::LootIssueSource::DailyBoss);
  if (heroId < 0) return;
  HeroesNotifier->Notify<model::HeroesEvents::DoRarityUpgrade>(heroId,
                                                               model::client_consts::loot::HiddenRarity.ID);
  RateGameController->TryToShowRateGamePopup("daily_boss");
}

void ShowDailyBossWonPopupCommand::ExitLevel() {
  GameplayController->ToggleInteraction(true, this);
  // A win leads to the current maximum level, whereas a defeat returns to the current level.
  UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentMaxLevel());
}

// --- defeat

void ShowDailyBossLosePopupCommand::Execute(model::DailyBossData data, std::vector<std::int32_t> lostHeroes) {
  std::optional<model::DailyBossInfo> info = DailyBossController->GetInfo(data);
  if (!info) return;
  GameplayController->ToggleInteraction(false, this);
  std::vector<std::shared_ptr<const config::HeroConfigEntry>> entries;
  // Lost heroes without a config entry are left out of the popup; they remain disabled all the
  // same.
  for (std::int32_t id : lostHeroes)
    if (auto entry = HeroesConfig->GetHeroEntry(id)) entries.push_back(std::move(entry));
  auto self = std::static_pointer_cast<ShowDailyBossLosePopupCommand>(shared_from_this());
  auto args = CustomLevelPopupArgs::GetDailyBossLose(*info, std::move(entries));
  args->OnCloseCallback = [self] { self->ExitLevel(); };
  world_map::ShowCustomLevelPopup(*PopupManager, std::move(args));
}

void ShowDailyBossLosePopupCommand::ExitLevel() {
  GameplayController->ToggleInteraction(true, this);
  UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
}

}  // namespace orvik::features::daily_boss
