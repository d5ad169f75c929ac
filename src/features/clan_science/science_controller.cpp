/*
 * Keeps the member's science state and the clan's science modifiers, and writes the modifiers into
 * the loot, clicker and gameplay parameters. Data comes as session events and as keys of server
 * answers, and both routes share the same refresh methods. The modifiers take effect only in a
 * living clan; elsewhere the defaults are written in their place while the received ones stay
 * stored. The lock timer runs on server time, and listeners learn of its changes through
 * TimersUpdated.
 */
#include "features/clan_science/science_controller.h"

#include <cmath>
#include <limits>

#include "config/science/sciences_config.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/science_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/json/dict_reads.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/stats/clicker_stats.h"
#include "model/stats/loot_stats.h"
#include "net/requests/request_controller.h"

namespace orvik::features::clan_science {

using config::Element;
using config::StatType;
using generic::Quad;
using model::ModifierType;
using model::ScienceEvents;
using model::ScienceModifiers;

namespace {

// Whole seconds of the boss timer, held at the ends of the 32-bit range.
std::int32_t ClampSeconds(double value) {
  // NaN would fail both comparisons below and reach the cast, where converting it is undefined.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  // The value is in range by now and loses its fraction toward zero: 12.9 gives 12 and -12.9 gives
  // -12.
  return static_cast<std::int32_t>(value);
}

}  // namespace

void ScienceController::OnInjected() {
  Please(true);
  if (!RequestController) return;
  RequestController->RegisterCallback("user_science", [this](const net::RequestCallbackData& data) {
    RefreshScienceData(model::UserScience::ParseScience(&data.json["user_science"]));
  });
  RequestController->RegisterCallback("science_modifiers", [this](const net::RequestCallbackData& data) {
    RefreshScienceModifiers(ScienceModifiers::Parse(&data.json["science_modifiers"]));
  });
  RequestController->RegisterCallback("science_seed", [this](const net::RequestCallbackData& data) {
    // An unreadable seed becomes 1, the value Reset also uses. Listeners are told even when the
    // seed has not changed, unlike with the souls multiplier below.
    _seed = model::dict::ToInt(data.json["science_seed"]).value_or(1);
    ScienceNotifier->Notify<ScienceEvents::SeedUpdated>();
  });
  RequestController->RegisterCallback(
      "science_souls_multiplier", [this](const net::RequestCallbackData& data) {
        const std::int64_t value = model::dict::ToLong(data.json["science_souls_multiplier"]).value_or(0);
        if (value == _soulsCostModifier) return;
        _soulsCostModifier = value;
        ScienceNotifier->Notify<ScienceEvents::SoulsModifierUpdated>();
      });
}

void ScienceController::OnDispose() { Please(false); }

void ScienceController::Please(bool subscribe) {
  using model::NetworkingSessionEvents;
  if (NetworkingNotifier) {
    NetworkingNotifier->Please<NetworkingSessionEvents::ApplySessionData<model::UserScience>>(
        subscribe, this, &ScienceController::RefreshScienceData);
    NetworkingNotifier->Please<NetworkingSessionEvents::UpdateScienceModifiers>(
        subscribe, this, &ScienceController::RefreshScienceModifiers);
    NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(subscribe, this,
                                                                        &ScienceController::OnLeaveClan);
  }
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &ScienceController::OnGameStopped);
}

bool ScienceController::InLivingClan() const {
  if (!model::HasClan(*UserProfile)) return false;
  const auto& clan = UserProfile->Clan();
  // A profile that has a clan but no clan record counts as Unknown, so the clan's science does not
  // apply without the record.
  const model::ClanPrivacy privacy = clan ? clan->Privacy : model::ClanPrivacy::Unknown;
  return privacy != model::ClanPrivacy::Dead && privacy != model::ClanPrivacy::Unknown;
}

void ScienceController::RefreshScienceData(model::UserScience data) {
  _data = data;
  const model::ServerTime time = RealmsController->GetServerTime();
  // Normalized before the event, so that listeners and the Locked check below see the state as it
  // is at the current server time.
  _data.Normalize(time);
  ScienceNotifier->Notify<ScienceEvents::TimersUpdated>();
  if (!_data.Locked) {
    ClanProfile->SetScienceNotificationAt(std::nullopt);
  } else {
    // With TimerTill 30 minutes ahead of server time, the notification is set 30 minutes after
    // UtcNow, however far the two clocks differ.
    ClanProfile->SetScienceNotificationAt(Clock->UtcNow() + (_data.TimerTill - time.Current()));
  }
}

void ScienceController::RefreshScienceModifiers(std::shared_ptr<const ScienceModifiers> modifiers) {
  // Null stands for the defaults. The swap has to come before the comparison, which dereferences
  // the pointer, as other methods do with _modifiers.
  if (!modifiers) modifiers = ScienceModifiers::Default();
  // Compared by value, so an equal set in a new object does not rewrite the stats.
  if (*modifiers == *_modifiers) return;
  _modifiers = std::move(modifiers);
  ApplyModifiers();
}

void ScienceController::ApplyModifiers() {
  // Each value below is written on every call under a fixed name, so outside a living clan the
  // defaults are written where the clan's values were, and no line is skipped.
  const ScienceModifiers& m = InLivingClan() ? *_modifiers : *ScienceModifiers::Default();
  // The cast comes before the division to keep the fraction: 25 gives 0.25, where integer division
  // would give 0.
  const auto percent = [](std::int64_t value) { return static_cast<double>(value) / 100; };
  LootStats->SetDPSMultiplier("science_dps_multiplier", Element::Neutral, m.DpsModifier / 100);
  ClickerStats->SetModifier("science_crit_chance_multiplier", StatType::CritChance, ModifierType::Additive,
                            Quad(percent(m.CritDamageChanceModifier)), Element::Neutral);
  // Adding 1 turns the bonus into a factor: 50 becomes 0.5 and then 1.5, while 0 gives 1 and
  // changes nothing.
  ClickerStats->SetModifier("science_crit_damage_multiplier", StatType::CritMultiplier,
                            ModifierType::Multiplicative, Quad(percent(m.CritDamageModifier) + 1),
                            Element::Neutral);
  ClickerStats->SetModifier("science_souls_income_multiplier", StatType::HeroSoulsMultiplier,
                            ModifierType::Additive, Quad(m.SoulsModifier / 100), Element::Neutral);
  ClickerStats->SetModifier("science_units_count_bonus", StatType::UnitsCountBonus, ModifierType::Additive,
                            Quad(m.UnitsModifier), Element::Neutral);
  // Gold and the two PvP values go in unscaled, as the factors themselves, so here 1 is neutral
  // and not 0.
  ClickerStats->SetModifier("science_gold_increase_multiplier", StatType::GoldMultiplier,
                            ModifierType::Multiplicative, Quad(m.GoldModifier), Element::Neutral);
  ClickerStats->SetModifier("science_pvp_health_multiplier", StatType::PVPHealth,
                            ModifierType::Multiplicative, Quad(m.PvpHealthModifier), Element::Neutral);
  ClickerStats->SetModifier("science_pvp_click_damage_multiplier", StatType::PVPMultiplier,
                            ModifierType::Multiplicative, Quad(m.PvpDamageModifier), Element::Neutral);
  GameplayParams->SetPrimalMobProbabilityModifier("science_soul_boss_chance_multiplier",
                                                  m.SoulsChanceModifier);
  GameplayParams->SetBossHPReductionModifier("science_boss_hp_decrease_multiplier", m.BossHpModifier, false);
  GameplayParams->SetBossTimerModifier("science_boss_time_increase", ClampSeconds(m.BossTimeModifier));
  GameplayParams->SetScienceUpgradeModifier("science_upgrade_multiplier", percent(m.SciencePointsModifier));
  GameplayParams->SetHeroPVPSurviveChanceModifier("science_hero_survive_chance", m.PvpHeroSurviveChance);
  GameplayParams->SetHeroesDisableTimersModifier("science_hero_disable_timers_modifier",
                                                 m.HeroReviveTimeModifier);
}

model::ClanBonusInfo ScienceController::GetScienceBonuses() const {
  // Gives the stored values without the check for a living clan, so they can differ from what
  // ApplyModifiers has written.
  return model::ClanBonusInfo{_modifiers->DpsModifier, _modifiers->GoldModifier, _modifiers->SoulsModifier};
}

bool ScienceController::IsArenaEnabled() const { return _modifiers->ArenaUnlocked && InLivingClan(); }

bool ScienceController::IsHuntEnabled() const { return _modifiers->RoyalHuntUnlocked && InLivingClan(); }

std::int32_t ScienceController::CalculateMinJoinLevel() const {
  // Id 0 means there is no tree to look up; a tree that the config does not know gives level 0 as
  // well.
  if (_modifiers->MaxTreeId == 0) return 0;
  auto tree = SciencesConfig->GetTree(_modifiers->MaxTreeId);
  return tree ? tree->MinMemberLevel : 0;
}

double ScienceController::Timer() {
  const model::ServerTime time = RealmsController->GetServerTime();
  if (_data.TimerTill > time.Current()) return (_data.TimerTill - time.Current()).TotalSeconds();
  // Normalize may change the state inside this getter. The event waits a frame, so that a listener
  // which calls Timer is not entered again during its own call.
  if (_data.Normalize(time)) RoutineExecutor->StartRoutine(DelayedNormilezUpdate());
  return 0;
}

generic::Steps ScienceController::DelayedNormilezUpdate() {
  co_yield generic::NextFrame();
  ScienceNotifier->Notify<ScienceEvents::TimersUpdated>();
}

std::int32_t ScienceController::CalculateResetCost() const {
  // Each skip counted in the data raises the price by the factor: a base of 20, a factor of 10 and
  // 2 skips give 40.
  return SciencesConfig->CooldownResetPriceBase() +
         _data.Skipped * SciencesConfig->CooldownResetPriceFactor();
}

void ScienceController::Reset() {
  _data = model::UserScience();
  _modifiers = ScienceModifiers::Default();
  // Reads _modifiers, so the defaults have to be in place first. The seed, the souls multiplier
  // and the timer state are reset without their events.
  ApplyModifiers();
  _soulsCostModifier = 0;
  _seed = 1;
}

}  // namespace orvik::features::clan_science
