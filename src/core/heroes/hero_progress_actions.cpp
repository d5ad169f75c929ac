// The gild, blessing and talent actions of the hero networking controller. Every price is checked
// whole, summed by item, before any of it is spent, and nothing changes after a refused spend.
#include <algorithm>

#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/talents/talents_config.h"
#include "core/heroes/heroes_networking_controller.h"
#include "core/loot/loot_controller.h"
#include "generic/lifetime/ref.h"
#include "model/events/heroes_events.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_popup_args.h"
#include "net/features/hero_requests.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;
using model::HeroesEvents;

namespace {

// Keeps one pair per price item, in order and without merging, so an item listed twice gives two
// pairs.
model::LootAmounts Amounts(const std::vector<config::LootFormat>& price) {
  model::LootAmounts amounts;
  for (const auto& item : price) amounts.emplace_back(item.ID, item.Count);
  return amounts;
}

}  // namespace

// Both gild actions start here: null means that the profile has no such hero, or that the hero is
// shared or away on a realm mission, and the caller then does nothing.
const model::HeroData* HeroesNetworkingController::FindHeroDataForGilds(std::int32_t configId) const {
  const model::HeroData* hero = HeroesProfile->GetHeroData(configId);
  if (hero == nullptr || hero->Shared || hero->MisssionId.IsRealm()) return nullptr;
  return hero;
}

// Checks come first, then the spending, and only then the profile, the stats, the request and the
// change notice, so a return at the checks leaves purse and hero as they were.
void HeroesNetworkingController::DoGildsUpgrade(std::int32_t configId, std::int32_t count) {
  const model::HeroData* hero = FindHeroDataForGilds(configId);
  if (hero == nullptr || count < 1) return;
  auto rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
  // The sum is taken in 64 bits so that a huge count cannot overflow and slip under the limit.
  // With Gild 8, a count of 5 and MaxGildLevel 12, the sum 13 is over the cap and the whole order
  // is refused, not trimmed to 4.
  if (!rarity || static_cast<std::int64_t>(count) + hero->Gild > rarity->MaxGildLevel) return;
  // The price is flat per gild: at a cost of 100 souls, 3 gilds take 300 souls and 3 gild points.
  const Quad souls = Quad(static_cast<std::int64_t>(count) * GlobalConfig->GildSoulsCost());
  // Both currencies are checked before either is taken.
  if (!model::loot_helper::Enough(*LootHelper, LootType::Soul, souls, -1) ||
      !model::loot_helper::Enough(*LootHelper, LootType::GildPoint, Quad(count), -1))
    return;
  if (!LootHelper->Spend(LootType::Soul, souls, -1)) return;
  if (!LootHelper->Spend(LootType::GildPoint, Quad(count), -1)) return;
  // The profile is written before the refresh, because Refresh takes only the id and reads the
  // hero's state from the profile.
  HeroesProfile->SetHeroGild(configId, hero->Gild + count);
  HeroStatsController->Refresh(configId);
  Send(net::hero_requests::UpgradeGuild(configId, count));
  Changed(configId);
}

void HeroesNetworkingController::DoGildsReset(std::int32_t configId) {
  const model::HeroData* hero = FindHeroDataForGilds(configId);
  if (hero == nullptr || hero->Gild <= 0) return;
  // The fee does not depend on how many gilds the hero has, and if it cannot be paid the gilds
  // stay.
  if (!LootHelper->Spend(LootType::Soul, Quad(GlobalConfig->DegildSoulsCost()), -1)) return;
  // The count is copied while it still stands in the profile; the points are given back one for
  // one, so 7 gilds return 7 gild points.
  const std::int32_t gild = hero->Gild;
  auto loot = config::LootConfigExtensions::Single(*LootConfig, LootType::GildPoint, Quad(gild));
  LootController->Issue(std::span<const config::LootData>(loot), model::LootIssueSource::HeroDegild);
  HeroesProfile->SetHeroGild(configId, 0);
  HeroStatsController->Refresh(configId);
  Send(net::hero_requests::ResetGuild(configId));
  Changed(configId);
}

// Takes count hidden points from the purse, puts up to that many gilds on one hero and pays out
// the rest as ordinary points. A refused spend ends it before any of this.
void HeroesNetworkingController::ProcessHiddenGilds(std::int32_t configId, std::int32_t gilds,
                                                    std::int32_t count) {
  if (!LootHelper->Spend(LootType::GildPointHidden, Quad(count), -1)) return;
  // The hero never gets more gilds than points were spent: 12 gilds for a count of 10 become 10.
  // The inner max keeps the upper bound at zero or more, which std::clamp needs to be defined.
  gilds = std::clamp(gilds, 0, std::max(count, 0));
  if (configId != 0 && gilds > 0 && HeroesProfile->IsHeroPresent(configId)) {
    HeroesProfile->SetHeroGild(configId, HeroesProfile->HeroGild(configId) + gilds);
    HeroStatsController->Refresh(configId);
    HeroesNotifier->Notify<HeroesEvents::HeroAutogilded>(configId, gilds);
    Changed(configId);
  } else {
    // With no hero to take them, the whole count goes to the branch below and the request reports
    // zero gilds.
    gilds = 0;
  }
  // With a count of 10 and 7 gilds placed, 3 ordinary gild points are issued; when all were
  // placed, nothing is.
  if (gilds < count) {
    // Points that no hero can take become ordinary gild points.
    auto loot = config::LootConfigExtensions::Single(*LootConfig, LootType::GildPoint, Quad(count - gilds));
    auto issued = std::make_shared<const model::IssuedLootCollection>(
        LootController->Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default));
    // The player is shown the points, so that none seems lost.
    if (LootPopups) LootPopups->ShowIssuedLoot(issued, true);
  }
  Send(net::hero_requests::UpgradeGuildHidden(configId, count, gilds));
}

void HeroesNetworkingController::DoBlessingUpgrade(std::int32_t configId) {
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr) return;
  const std::int32_t next = hero->Cap + 1;
  // The price is looked up by the level being bought, so a hero at Cap 3 pays the price of 4. A
  // missing or empty price refuses the upgrade and so also ends the ladder.
  const std::vector<config::LootFormat>* price = HeroesConfig->GetBlessing(next);
  if (price == nullptr || price->empty()) return;
  if (!model::loot_helper::Spend(*LootHelper, Amounts(*price))) return;
  HeroesProfile->SetHeroCap(configId, next);
  Send(net::hero_requests::UpgradeBlessing(configId, next));
  Changed(configId);
}

void HeroesNetworkingController::DoBlessingReset(std::int32_t configId) {
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr || hero->Cap < 1) return;
  // The old cap is kept before the profile is zeroed, because the request has to name the level
  // that was given up.
  const std::int32_t old = hero->Cap;
  HeroesProfile->SetHeroCap(configId, 0);
  auto task = net::hero_requests::ResetBlessing(configId, old);
  // Each reset keeps its own source, so that two replies in flight are told apart.
  task->Process =
      [self = generic::Ref<HeroesNetworkingController>(this)](const std::vector<config::LootData>& loot) {
        // The refund is not worked out here: it is the loot in the reply, issued when that
        // arrives. The reply may outlive the controller, so the reference is asked again and a
        // null one issues nothing.
        if (auto* controller = self.Get()) controller->IssueLoot(loot, model::LootIssueSource::Blessing);
        return true;
      };
  Send(task, true);
  Changed(configId);
}

// A node is bought once, only with a price, after all nodes it depends on, and with enough Valor.
// All four are tested before the spend, so a refusal costs nothing.
void HeroesNetworkingController::DoTalentsUpgrade(std::int32_t configId, std::int32_t nodeId) {
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr) return;
  if (std::find(hero->Talents.begin(), hero->Talents.end(), nodeId) != hero->Talents.end()) return;
  auto node = TalentsConfig->GetNode(nodeId);
  if (!node || !node->Items || node->Items->empty()) return;
  for (std::int32_t required : node->DependsOn)
    if (std::find(hero->Talents.begin(), hero->Talents.end(), required) == hero->Talents.end()) return;
  if (hero->Valor < node->Valor) return;
  if (!model::loot_helper::Spend(*LootHelper, Amounts(*node->Items))) return;
  HeroesProfile->AddTalent(configId, nodeId);
  Send(net::hero_requests::UpgradeTalent(configId, nodeId));
  Changed(configId);
}

void HeroesNetworkingController::DoTalentsReset(std::int32_t configId) {
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr) return;
  // The talents leave the profile at once, while their loot comes only with the reply, as in the
  // blessing reset.
  HeroesProfile->ClearTalents(configId);
  auto task = net::hero_requests::ResetTalents(configId);
  task->Process =
      [self = generic::Ref<HeroesNetworkingController>(this)](const std::vector<config::LootData>& loot) {
        if (auto* controller = self.Get()) controller->IssueLoot(loot, model::LootIssueSource::Talents);
        return true;
      };
  Send(task, true);
  Changed(configId);
}

}  // namespace orvik::core
