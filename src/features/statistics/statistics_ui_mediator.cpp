/*
 * Feeds the statistics screen from the profiles, stats and configs while it is open. Initialize
 * draws the clan part and starts the Refresh routine. That routine draws the ascension and VIP
 * parts once, then calls Update every RefreshSeconds until the view is gone or Remove stops it.
 * Figures drawn outside Update therefore stay as they were until the screen is initialized again.
 */
#include "features/statistics/statistics_ui_mediator.h"

#include "config/arena/arena_entries.h"
#include "config/arena/clan_arena_config.h"
#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "generic/numbers/quad_math.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/clans/science_controller.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/clicker_stats.h"
#include "model/stats/loot_stats.h"

namespace orvik::features::statistics {

using config::Element;
using config::LootType;
using config::StatType;
using generic::Quad;

void StatisticsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  if (auto* view = View.Get()) UpdateClan(*view);
  // Fetched before the routine starts, because Update reads the entry on every pass. It may be
  // null, which Update checks.
  _swordEntry = ArtifactsConfig->GetArtifactEntry(SwordArtifactId);
  // Ends a loop left from an earlier Initialize; otherwise two would refresh the same screen and
  // only the newer could be stopped.
  StopRefresh();
  _updateRoutine = RoutineExecutor->StartRoutine(Refresh());
}

void StatisticsUIMediator::Remove() {
  // The loop is stopped before the view is removed, so no refresh falls in between.
  StopRefresh();
  RemoveView();
}

void StatisticsUIMediator::StopRefresh() {
  if (_updateRoutine) RoutineExecutor->StopRoutine(_updateRoutine);
  _updateRoutine.reset();
}

generic::Steps StatisticsUIMediator::Refresh() {
  if (auto* view = View.Get()) UpdateOnce(*view);
  // The view is fetched anew after each wait, since it may have gone in the meantime; a null ends
  // the routine.
  while (auto* view = View.Get()) {
    Update(*view);
    co_yield generic::Wait::Seconds(RefreshSeconds);
  }
}

void StatisticsUIMediator::UpdateClan(StatisticsUIView& view) {
  const model::ClanBonusInfo bonuses = ScienceController->GetScienceBonuses();
  const auto& clan = UserProfile->Clan();
  // Both the membership test and the clan's data are required before `clan` is read. The science
  // bonuses are passed on in either case, with Unknown privacy for a player without a clan.
  if (model::HasClan(*UserProfile) && clan) {
    view.UpdateClanLogo(clan->Logo, clan->Privacy);
    view.UpdateClanBonusesInfo(bonuses, clan->Privacy);
  } else {
    view.UpdateClanLogo(std::nullopt, model::ClanPrivacy::Unknown);
    view.UpdateClanBonusesInfo(bonuses, model::ClanPrivacy::Unknown);
  }
}

void StatisticsUIMediator::UpdateOnce(StatisticsUIView& view) {
  view.UpdateAscendTheWorldInfo(UserProfile->RestartsCount(), StatisticsProfile->TotalGoldSacrificedOnAscend,
                                StatisticsProfile->TotalDPSSacrificedOnAscend);
  const std::int32_t vip = UserProfile->VipAccountLevel();
  // VIP levels start at 1 here; below that the view gets null instead of an entry.
  view.UpdateVipInfo(vip >= 1 ? BankConfig->GetVipAccountEntry(vip) : nullptr);
}

// Reads everything again on each pass and keeps nothing between passes except the sword's entry.
void StatisticsUIMediator::Update(StatisticsUIView& view) {
  const auto& stats = ClickerStats->Stats();
  auto stat = [&](StatType type, Element element = Element::Neutral) {
    return stats.GetStatValue(type, element);
  };
  auto count = [&](LootType type) { return model::loot_helper::Count(*LootHelper, type); };
  const model::StatisticsProfile& profile = *StatisticsProfile;

  view.UpdateCommonInfo(count(LootType::Gold), stat(StatType::GoldMultiplier),
                        ProgressProfile->MaxReachedLevel());
  StatisticsUIView::Damages damages;
  // Each element gets a pair, click damage first and DPS second.
  for (Element element : {Element::Neutral, Element::Fire, Element::Ice})
    damages[element] = {stat(StatType::ClickDamage, element), stat(StatType::DPS, element)};
  view.UpdateDamageInfo(damages, static_cast<double>(stat(StatType::CritChance)),
                        static_cast<double>(stat(StatType::CritMultiplier)));
  view.UpdateSessionInfo(profile.TotalSessionHeroesLevelUps, profile.GoldEarnedPerMinute,
                         profile.TotalSessionGoldEarned);
  view.UpdateClicksInfo(profile.TotalClicks, profile.MaxClicksPerSecond);
  view.UpdateKillsInfo(profile.TotalCrits, profile.MobsKilled, profile.BossesKilled, profile.ChestOpened);
  view.UpdateSoulsInfo(count(LootType::InactiveSoul), count(LootType::Soul),
                       generic::ToPercents(LootStats->LootBonus(LootType::Soul)),
                       stat(StatType::HeroSoulsMultiplier));

  // Stays null while the current player has no ID, and the view then gets a null league and a
  // multiplier of 0.0. The shared pointer keeps the entry alive while the view uses the raw one.
  std::shared_ptr<const config::ArenaLeagueEntry> league;
  if (!UserProfile->CurrentPlayer().ID.empty())
    league = ClanArenaConfig->FindLeague(InfluenceController->Points());
  view.UpdateHeartsAndPVPInfo(InfluenceController->BattlesFought(), InfluenceController->BattlesWon(),
                              count(LootType::Heart),
                              generic::ToPercents(LootStats->LootBonus(LootType::Heart)), league.get(),
                              league ? league->BonusMultiplier : 0.0);
  view.UpdateShardsInfo(count(LootType::GreenShard),
                        generic::ToPercents(LootStats->LootBonus(LootType::GreenShard)));

  std::optional<std::pair<Quad, Quad>> sword;
  // The sword is compared only when its entry exists, its effect is above zero, which also guards
  // the division below, and the player has the item.
  if (_swordEntry && _swordEntry->EffectValue > 0 && ArtifactsProfile->Item(SwordArtifactId) != nullptr) {
    const Quad with = stat(StatType::DPS);
    // The current DPS is taken to include the sword, so dividing by its effect gives the figure
    // without it: 900 DPS and an effect of 3 give the pair 300 and 900.
    sword = std::pair{with / Quad(_swordEntry->EffectValue), with};
  }
  // Passed on even when empty, so a sword no longer held reaches the view as none.
  view.UpdateSword(sword);
}

}  // namespace orvik::features::statistics
