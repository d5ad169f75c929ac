/*
 * Adds up a bonus from held currencies and the multipliers registered under string keys, and
 * writes the sums to the clicker stats. Currency events, authentication and both setters meet in
 * NeedRecalculate, which starts one routine that waits a frame and then runs both updates. The
 * stored routine handle is the shared mark that a pass is pending, so each path that ends a pass
 * has to clear it.
 */
#include "core/loot/loot_stats.h"

#include <array>

#include <fmt/format.h>
#include "config/enumerations/enumerations.h"
#include "generic/routines/routine_executor.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/loot/loot_helper.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

using config::Element;
using config::LootType;
using generic::Quad;

void LootStats::OnInjected() { Please(true); }

void LootStats::OnDispose() { Please(false); }

// The same calls subscribe and unsubscribe, which keeps the two sets of events equal; a notifier
// that is not set is passed over.
void LootStats::Please(bool subscribe) {
  if (CurrencyNotifier) {
    CurrencyNotifier->Please<model::CurrencyEvents::SoulsChanged>(subscribe, this,
                                                                  &LootStats::OnSoulsChanged);
    CurrencyNotifier->Please<model::CurrencyEvents::HeartsChanged>(subscribe, this,
                                                                   &LootStats::NeedRecalculate);
    CurrencyNotifier->Please<model::CurrencyEvents::GreenShardsChanged>(subscribe, this,
                                                                        &LootStats::NeedRecalculate);
  }
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                       &LootStats::NeedRecalculate);
  // On disposal this keeps a waiting pass from running after the events are gone.
  StopRecalculation();
}

void LootStats::StopRecalculation() {
  if (_recalculateRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_recalculateRoutine);
  // The handle is dropped even without an executor, since NeedRecalculate takes a held one for a
  // pending pass and would refuse to start another.
  _recalculateRoutine.reset();
}

void LootStats::NeedRecalculate() {
  // A waiting pass reads the values when it runs, so ten setter calls before it runs still lead to
  // one pass.
  if (_recalculateRoutine || !RoutineExecutor) return;
  _recalculateRoutine = RoutineExecutor->StartRoutine(Recalculate());
}

generic::Steps LootStats::Recalculate() {
  // Nothing is read before this wait, so changes made in the meantime are part of the same pass.
  co_yield generic::NextFrame();
  UpdatePVPHPMultiplier();
  UpdateDPSMultiplier();
  // Without this reset no later change could start a new pass.
  _recalculateRoutine.reset();
}

void LootStats::SetPVPHPMultiplier(const std::string& key, double value) {
  // Registering a key again replaces its value instead of adding to it.
  _artifactPVPHPMultipliers[key] = value;
  NeedRecalculate();
}

void LootStats::SetDPSMultiplier(const std::string& key, Element element, double value) {
  _artifactsDPSMultipliers[key] = {element, value};
  NeedRecalculate();
}

Quad LootStats::LootBonus(LootType type) const {
  switch (type) {
    case LootType::Soul:
    case LootType::GreenShard:
    case LootType::Heart:
    case LootType::InactiveSoul:
      // Each piece held is worth 0.1, so 50 souls give 5. Inactive souls can be asked for here but
      // are left out of the combined bonus below.
      return LootHelper ? model::loot_helper::Count(*LootHelper, type) * Quad(0.1) : Quad::Zero;
    default:
      return Quad::Zero;
  }
}

Quad LootStats::LootBonus() const {
  return LootBonus(LootType::Soul) + LootBonus(LootType::Heart) + LootBonus(LootType::GreenShard);
}

void LootStats::UpdatePVPHPMultiplier() {
  double sum = 0;
  for (const auto& [key, value] : _artifactPVPHPMultipliers) sum += value;
  // The leading 1 makes the modifier neutral when nothing is held or registered. Values of 0.25
  // and 0.5 with 20 souls give 1 + 0.75 + 2 = 3.75.
  const Quad value = Quad(1 + sum) + LootBonus();
  ClickerStats->SetModifier(HeartsAndSoulsPVPHPModifier, config::StatType::PVPHealth,
                            model::ModifierType::Multiplicative, value, Element::Neutral);
}

void LootStats::UpdateDPSMultiplier() {
  const Quad bonus = LootBonus();
  constexpr std::array<Element, 3> kElements{Element::Neutral, Element::Fire, Element::Ice};
  std::array<double, 3> sums{};
  for (const auto& [key, entry] : _artifactsDPSMultipliers) {
    for (std::size_t i = 0; i < kElements.size(); ++i) {
      // The sums share their index with kElements; a multiplier for an element outside these three
      // is added to none of them.
      if (kElements[i] == entry.first) sums[i] += entry.second;
    }
  }
  ClickerStats->PrepareRecalculation();
  for (std::size_t i = 0; i < kElements.size(); ++i) {
    // The currency bonus goes into the neutral modifier alone. With a bonus of 2 and a sum of 0.5
    // for each element, neutral gets 3.5 while fire and ice get 1.5.
    const Quad base = kElements[i] == Element::Neutral ? Quad(1) + bonus : Quad(1);
    ClickerStats->SetModifier(
        fmt::format("{}_{}", HeartsSoulsAndArtifactsModifierKey, generic::EnumName(kElements[i])),
        config::StatType::DPS, model::ModifierType::Multiplicative, base + Quad(sums[i]), kElements[i]);
  }
  ClickerStats->Recalculate();
  // Sent after the recalculation, so listeners that read the stats find the new ones.
  if (HeroesNotifier) HeroesNotifier->Notify<model::HeroesEvents::HeroStatsIncreased>();
}

}  // namespace orvik::core
