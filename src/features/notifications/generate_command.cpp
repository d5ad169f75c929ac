/*
 * Forecasts idle play from the player's present state and passes the outcome on for scheduling.
 * Execute gathers controller and config values into three parameter sets, runs the calculator over
 * the obstacle table, then hands over a snapshot together with the records. Those records live in
 * one static store, cleared before each run and readable through LastStats until the next. Damage
 * goes in with its permanent and elemental modifiers already applied, while gold comes out as a
 * base amount and is multiplied only afterwards.
 */
#include "features/notifications/generate_command.h"

#include <ctime>
#include <memory>

#include "config/constants/global_config.h"
#include "config/levels/levels_config.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/idle/idle_obstacles.h"
#include "features/notifications/local_notifications_controller.h"
#include "generic/debug/errors.h"
#include "model/achievements/achievements_controller.h"
#include "model/clans/science_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/loot/loot_helper.h"
#include "model/loot/offers_profile.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/settings/game_settings.h"
#include "model/sieges/siege_services.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "net/session/split.h"

namespace orvik::features::notifications {

using generic::Quad;

namespace {

// While this is empty, LocalTime falls back to the device's own zone.
std::function<generic::TimeSpan(const generic::DateTime&)> gOffset;

// Looks the offset up for the given moment rather than for today, so daylight saving time is
// respected: one hour ahead of universal time, tm_gmtoff is 3600 and the result is one hour.
generic::TimeSpan DeviceOffset(const generic::DateTime& utc) {
  const auto seconds = static_cast<std::time_t>((utc - generic::DateTime(1970, 1, 1)).TotalSeconds());
  std::tm local{};
  // A moment the system can't convert gets no offset, so local time then equals universal time.
  if (localtime_r(&seconds, &local) == nullptr) return generic::TimeSpan();
  return generic::TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

// Built on the first call and shared by reference, so whatever LastStats returned earlier changes
// with the next run.
core::idle::Stats& Records() {
  // A week's records are large; one store serves every run.
  static const auto stats = std::make_unique<core::idle::Stats>();
  return *stats;
}

}  // namespace

generic::DateTime LocalTime(const generic::DateTime& utc) {
  return utc + (gOffset ? gOffset(utc) : DeviceOffset(utc));
}

void SetLocalOffsetForTests(std::function<generic::TimeSpan(const generic::DateTime&)> offset) {
  gOffset = std::move(offset);
}

const core::idle::Stats& GenerateLocalNotificationsCommand::LastStats() { return Records(); }

// Recalculates from a filtered copy of the modifiers, which leaves the live statistics untouched
// while the ability is running.
std::map<config::Element, Quad> GenerateLocalNotificationsCommand::GetCleanDPS() const {
  model::ModifierMap modifiers;
  for (const auto& [key, modifier] : ClickerStats->Stats().Modifiers())
    if (key != DpsAbilityModifierKey) modifiers[key] = modifier;
  std::map<config::Element, Quad> result;
  result[config::Element::Neutral] =
      core::ClickerStats::RecalcNeutralModifiers(config::StatType::DPS, modifiers);
  for (config::Element element : generic::EnumValues<config::Element>()) {
    // Neutral already has its value from its own formula above, and Unknown gets no entry in the
    // map.
    if (element == config::Element::Unknown || element == config::Element::Neutral) continue;
    result[element] = core::ClickerStats::RecalcElementalModifiers(config::StatType::DPS, element, modifiers);
  }
  return result;
}

// Takes the first running bonus of the type and ignores further ones, so two at once don't
// multiply. A bonus with Value 2 that ends 90 seconds from now gives (2, 90).
std::pair<float, float> GenerateLocalNotificationsCommand::GetBonusMultiplier(config::OfferType type) const {
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const auto& [id, end] : OffersProfile->Bonuses()) {
    // A bonus ending exactly now still passes, with zero seconds left.
    if (end < now) continue;
    const auto offer = OffersConfig->operator[](id);
    // An id that the offers config doesn't know is skipped.
    if (offer && offer->Type == type)
      return {static_cast<float>(offer->Value), static_cast<float>((end - now).TotalSeconds())};
  }
  return {1.0f, 0.0f};
}

// Multiplies three independent factors, each 1 when it has no source. Artifact modifiers of 2 and
// 1.5, an ability of 3 and science of 1.2 give 3 * 3 * 1.2 = 10.8.
Quad GenerateLocalNotificationsCommand::GetGoldModifier() const {
  Quad artifacts(1);
  Quad abilities(1);
  const std::string goldName(generic::EnumName(config::StatType::GoldMultiplier));
  for (const auto& [key, modifier] : ClickerStats->Stats().Modifiers()) {
    if (modifier->Target != config::StatType::GoldMultiplier ||
        modifier->Type != model::ModifierType::Multiplicative)
      continue;
    // A modifier's origin is told from its key text alone. Renaming these keys elsewhere would
    // silently drop their share from the forecast gold.
    if (key.find("artifact") != std::string::npos &&
        key.find("GoldCritChanceArtifactEffect") != std::string::npos)
      artifacts = artifacts * modifier->Value;
    if (key.find("ability-modifier") != std::string::npos && key.find("stat") != std::string::npos &&
        key.find(goldName) != std::string::npos)
      abilities = abilities * modifier->Value;
  }
  Quad science(1);
  const auto& clan = UserProfile->Clan();
  // The optional clan is checked before it is read. A dead clan or one of unknown privacy brings
  // no science bonus, and the factor stays 1.
  const bool living = model::HasClan(*UserProfile) && clan.has_value() &&
                      clan->Privacy != model::ClanPrivacy::Dead &&
                      clan->Privacy != model::ClanPrivacy::Unknown;
  if (living) science = Quad(ScienceController->GetScienceBonuses().GoldBonus);
  return artifacts * abilities * science;
}

void GenerateLocalNotificationsCommand::Execute() {
  // Leaving here cancels nothing: the clearing happens in SetScheduledNotifications, so earlier
  // notifications stay scheduled.
  if (!LocalNotificationsController->Enabled() || !net::Split::LocalNotificationsSupported()) return;
  const std::vector<model::AchievementStat> achievements = AchievementsController->TryUncompleted();
  const std::optional<model::DailyBossData> boss = DailyBossController->Data();

  core::idle::OParams oparams{.primalProbability = GameplayParams->PrimalMobProbability(),
                              .chestProbability = GameplayParams->TreasureChestProbability(),
                              .bossHpMult = GameplayParams->BossHPMultiplier(),
                              .chestHpMult = GameplayParams->TreasureChestHPMultiplier()};
  core::idle::CParams cparams{.dps = GetCleanDPS(),
                              .bossTimer = static_cast<double>(GameplayParams->BossTimer()),
                              .mobsCountReduction = GameplayParams->MobCountReduction(),
                              .mobsBaseCount = GlobalConfig->MobsForNextLevel(),
                              .isTimeWarp = false,
                              .transitionTime = GlobalConfig->SceneTransitionTime(),
                              .levelTime = GlobalConfig->LevelTransitionTime()};
  const auto [goldBonus, goldTimeLeft] = GetBonusMultiplier(config::OfferType::GoldBonus);
  const auto [dpsBonus, dpsTimeLeft] = GetBonusMultiplier(config::OfferType::DpsBonus);
  // The gold field isn't set here; it is read from this object once the calculation is over.
  core::idle::Progress progress{.seconds = CalculationTime,
                                .autoAdvance = GameSettings->AutoAdvanceIsOn(),
                                .dpsBonus = dpsBonus,
                                .goldBonus = goldBonus,
                                .dpsTimeLeft = dpsTimeLeft,
                                .goldTimeLeft = goldTimeLeft,
                                .level = ProgressProfile->CurrentLevel(),
                                .maxLevel = ProgressProfile->CurrentMaxLevel(),
                                .mobNumber = ProgressProfile->CurrentMobNumber()};

  // The table is checked before the records are emptied and before anything is cancelled, so a
  // throw leaves the previous forecast and schedule in place.
  auto* table = dynamic_cast<core::idle::IdleObstacleConfig*>(LevelsConfig->FactoryConfig());
  if (table == nullptr) throw generic::InvalidOperationError("The levels config has no idle obstacle table");
  core::idle::IdleObstacleFactory factory(*table);
  core::idle::Calculator calculator(factory);
  core::idle::Stats& stats = Records();
  // The store still holds the previous run, which would otherwise mix with this one.
  stats.Clear();
  calculator.Calculate(progress, oparams, cparams, &stats);

  const Quad goldMod = GetGoldModifier();
  model::LocalNotificationsSnapshot snapshot;
  snapshot.maxlevel = ProgressProfile->CurrentMaxLevel();
  snapshot.gold = model::loot_helper::Count(*LootHelper, config::LootType::Gold);
  // The records go on without the gold modifier, so the modifier travels in the snapshot as well.
  // Base gold of 1000 with a modifier of 3 is handed over as 3000 earned and 3.
  snapshot.goldEarned = progress.gold * goldMod;
  snapshot.goldMod = goldMod;
  snapshot.time = LocalTime(Clock->UtcNow());
  snapshot.achievements = achievements;
  // Before any session has brought a daily boss there is none to announce.
  if (boss) {
    snapshot.dailyBossConfigId = boss->ConfigId;
    snapshot.dailyBossState = boss->State;
  }
  LocalNotificationsController->SetScheduledNotifications(snapshot, stats);
}

}  // namespace orvik::features::notifications
