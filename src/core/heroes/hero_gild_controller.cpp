/*
 * Decides how far a hero may be gilded, prices it in souls and gild points, and shares out hidden
 * gild points. The price methods only report, and hidden points leave as a notification, so
 * nothing here writes to the hero profile. Eligibility goes through CanHeroBeGilded, which the
 * pricing and the hidden points both rely on.
 */
#include "core/heroes/hero_gild_controller.h"

#include <algorithm>
#include <vector>

#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "generic/numbers/quad_math.h"
#include "model/events/heroes_events.h"
#include "model/formulas/random_generator.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;

std::int32_t HeroGildController::DegildCost() const { return GlobalConfig->DegildSoulsCost(); }

// The lower of the rarity's maximum and the global cap; an unknown rarity gives 0, so nothing can
// be gilded.
std::int32_t HeroGildController::Limit(std::int32_t heroId) const {
  auto rarity = HeroesConfig->GetRarityEntry(HeroesProfile->HeroRarity(heroId));
  return rarity ? std::min(rarity->MaxGildLevel, GlobalConfig->GildCap()) : 0;
}

// IDs up to 1 and NPCs are refused before the profile is asked.
bool HeroGildController::CanHeroBeGilded(std::int32_t heroId) const {
  if (heroId <= 1 || HeroesConfig->NpcIDs().contains(heroId)) return false;
  const model::HeroData* hero = HeroesProfile->GetHeroData(heroId);
  if (hero == nullptr) return false;
  auto rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
  if (!rarity) return false;
  return hero->Gild < rarity->MaxGildLevel && hero->Gild < GlobalConfig->GildCap();
}

bool HeroGildController::CanHeroBeGildedHidden(std::int32_t heroId) const {
  return CanHeroBeGilded(heroId) && HeroesProfile->IsActiveAndNotShared(heroId);
}

std::int32_t HeroGildController::OneGildCost(std::int32_t heroId,
                                             std::pair<std::int64_t, std::int64_t>& cost) const {
  if (GlobalConfig->GildSoulsCost() < 1) {
    cost = {0, 0};
    return 0;
  }
  // The price is filled in even when the hero cannot be gilded, so judge by the return value and
  // not by the cost.
  cost = {1, GlobalConfig->GildSoulsCost()};
  return CanHeroBeGilded(heroId) ? 1 : 0;
}

std::int32_t HeroGildController::MaxGildCost(std::int32_t heroId,
                                             std::pair<std::int64_t, std::int64_t>& cost) const {
  cost = {0, 0};
  const std::int32_t soulsCost = GlobalConfig->GildSoulsCost();
  auto rarity = HeroesConfig->GetRarityEntry(HeroesProfile->HeroRarity(heroId));
  if (!CanHeroBeGilded(heroId) || !rarity || soulsCost <= 0) return 0;
  const std::int64_t cap = GlobalConfig->GildCap();
  const Quad souls = model::loot_helper::Count(*LootHelper, LootType::Soul);
  // Taking the minimum with the cap before converting keeps a huge soul count within 64 bits.
  const std::int64_t a = generic::ClampToLong(Quad::Min(souls / Quad(soulsCost), Quad(cap)));
  const std::int64_t b =
      std::min(generic::ClampToLong(model::loot_helper::Count(*LootHelper, LootType::GildPoint)), cap);
  const std::int64_t current = HeroesProfile->HeroGild(heroId);
  const std::int64_t limit = std::min<std::int64_t>(cap, rarity->MaxGildLevel);
  // With 250 souls at 50 each, 3 gild points, gild 6 and a limit of 8: min(5, 3) + 6 = 9 is held
  // at 8, so n is 2 and the cost is 2 points and 100 souls.
  const std::int64_t n = std::clamp<std::int64_t>(std::min(a, b) + current, 0, limit) - current;
  cost = {n, n * soulsCost};
  return static_cast<std::int32_t>(n);
}

void HeroGildController::ProcessHiddenGildPoints(std::int32_t heroId, std::int32_t count) {
  // Hero 0 asks for a random eligible hero; with none eligible it stays 0 and no gilds are given.
  if (heroId == 0) {
    std::vector<std::int32_t> eligible;
    for (std::int32_t id : HeroesProfile->IDs())
      if (CanHeroBeGildedHidden(id)) eligible.push_back(id);
    if (!eligible.empty())
      heroId = eligible[static_cast<std::size_t>(
          RandomGenerator->Range(0, static_cast<std::int32_t>(eligible.size())))];
  }
  std::int32_t gilds = 0;
  if (heroId != 0 && CanHeroBeGildedHidden(heroId))
    gilds = std::min(Limit(heroId) - HeroesProfile->HeroGild(heroId), count);
  // Sent even when gilds is 0, with the full count, so listeners can work out the remainder: a
  // limit of 8, gild 6 and count 5 give 2 gilds and leave 3.
  HeroesNotifier->Notify<model::HeroesEvents::ProccessHiddedGilds>(heroId, gilds, count);
}

}  // namespace orvik::core
