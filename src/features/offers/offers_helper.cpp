/*
 * Answers questions about offers from the config, the profile and the player's progress, and
 * changes none of them. For a bonus the controller asks in turn for the running one, the next step
 * above it and whether that may be offered; for the bank FindBankOffer does the whole choice.
 * CheckConditions is the common gate of both. For display, GetActive lists the stored offers
 * through GetInfo.
 */
#include "features/offers/offers_helper.h"

#include <algorithm>

#include "config/enumerations/enum_rules.h"
#include "config/offers/offers_config.h"
#include "config/screening/screening_groups_config.h"
#include "engine/split/platform_split.h"
#include "generic/random/random.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/loot/loot_helper.h"
#include "model/loot/offers_profile.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/split.h"

namespace orvik::features::offers {

using config::OfferType;
namespace kinds = config::OfferTypeExtensions;

namespace {

// The same group decides both the chance of offers and the adverts per day.
std::int32_t ScreeningGroup(model::IUserProfile& user) { return user.Stats().BattlerId; }

}  // namespace

// Gives null for an id the config does not know. Fields that do not concern the offer's type keep
// their defaults, so the advert count is filled in just for offers that have an advert price.
std::shared_ptr<const model::OfferInfo> OffersHelper::GetInfo(std::int32_t offerId) const {
  auto entry = (*OffersConfig)[offerId];
  if (!entry) return nullptr;
  auto info = std::make_shared<model::OfferInfo>();
  info->Entry = entry;
  if (entry->Type == OfferType::MultiplyOfflineGold) {
    const generic::Quad& offline = ClickerSessionController->OfflineGold().Offline;
    if (offline > generic::Quad::Zero) {
      info->GoldValue = offline;
      info->CanMultiplyOfflineGold = CanOfflineGoldBeMultiplied(offline);
    }
  } else if (entry->Type == OfferType::GoldPack) {
    generic::Quad mod;
    info->GoldValue = BankHelper->GetGoldValueForOffer(*entry, mod);
  }
  if (entry->AdsPrice > 0) info->AdsLeft = GetAvailableAdsCount();
  return info;
}

bool OffersHelper::CanOfflineGoldBeMultiplied(const generic::Quad& gold) const {
  if (engine::SplitBase::IsEditor()) return true;
  if (!(AdsSupported ? AdsSupported() : net::Split::IsAdsSupported())) return false;
  // True when the gold is more than half of the total earned: of 1000, 600 passes (600 > 400) and
  // 500 does not (500 > 500).
  return gold > StatisticsProfile->TotalSessionGoldEarned - gold;
}

std::int32_t OffersHelper::GetAvailableAdsCount() const {
  const std::int32_t perDay = ScreeningGroupsConfig->GetAdsPerDay(ScreeningGroup(*UserProfile));
  // The count can exceed the limit if the group's limit is lowered; 7 watched of 5 gives 0 and not
  // -2.
  return std::max(0, perDay - OffersProfile->Ads().NewAdWatchedCount);
}

std::vector<model::OfferInfo> OffersHelper::GetActive() const {
  std::vector<model::OfferInfo> active;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const auto& [id, limit] : OffersProfile->Offers()) {
    // The timer removes lapsed offers with a delay, so they are filtered here as well.
    if (limit <= now) continue;
    // An offer that the config no longer has cannot be shown whole, so it is not listed; it lapses
    // with its time.
    if (auto info = GetInfo(id)) active.push_back(*info);
  }
  return active;
}

std::pair<std::int32_t, double> OffersHelper::GetCurrentBonus(OfferType type) const {
  if (!kinds::IsBonus(type)) return {0, 0};
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const auto& [id, expiry] : OffersProfile->Bonuses()) {
    auto entry = (*OffersConfig)[id];
    if (!entry || entry->Type != type) continue;
    // The first entry of the kind settles the answer; if its time is up the result is the same as
    // for no bonus.
    if (expiry > now) return {id, (expiry - now).TotalSeconds()};
    return {0, 0};
  }
  return {0, 0};
}

// Finds the smallest value above the current one. With steps 2, 3 and 5, no bonus gives the 2, a
// running 3 gives the 5, and a running 5 gives -1. Of equal values the first in the config wins.
std::int32_t OffersHelper::GetNextBonusOffer(std::int32_t currentId, OfferType type) const {
  if (!kinds::IsBonus(type)) return -1;
  std::int32_t value = 0;
  if (currentId >= 1) {
    auto current = (*OffersConfig)[currentId];
    if (!current || current->Type != type) return -1;
    value = current->Value;
  }
  std::shared_ptr<const config::OfferEntry> next;
  for (const auto& entry : OffersConfig->Offers())
    if (entry->Type == type && entry->Value > value && (!next || entry->Value < next->Value)) next = entry;
  return next ? next->ID : -1;
}

float OffersHelper::GetOfferProb(OfferType type) const {
  const std::int32_t group = ScreeningGroup(*UserProfile);
  if (kinds::IsBonus(type)) return ScreeningGroupsConfig->GetDPSOfferProb(group);
  if (kinds::IsBank(type)) return ScreeningGroupsConfig->GetBankOfferProb(group);
  return 0;
}

std::int32_t OffersHelper::FindBankOffer(bool forceTimeWarp) const {
  // A warp farms at the heroes' pace, so it is worth nothing without damage.
  const bool canTimeWarp =
      ClickerStats->GetStatValue(config::StatType::DPS, config::Element::Neutral) >= generic::Quad(1);
  // A forced warp is dropped when the damage is too low, which opens the choice to the other kinds
  // instead of returning nothing.
  const bool onlyWarps = canTimeWarp && forceTimeWarp;
  const bool canResetCooldowns = model::abilities_controller::CanResetCooldowns(*AbilitiesController);
  // Gold packs are for players short of gold, under a tenth of what they earned: with 1000 earned,
  // 80 in hand qualifies and 150 does not.
  const bool canGold = model::loot_helper::Count(*LootHelper, config::LootType::Gold) <
                       StatisticsProfile->TotalSessionGoldEarned * generic::Quad(0.1);
  std::vector<std::int32_t> candidates;
  for (const auto& entry : OffersConfig->Offers()) {
    const bool fits = (entry->Type == OfferType::GoldPack && canGold && !onlyWarps) ||
                      (entry->Type == OfferType::CooldownsReset && canResetCooldowns && !onlyWarps) ||
                      (entry->Type == OfferType::TimeWarp && canTimeWarp);
    if (fits && CheckConditions(entry->ID)) candidates.push_back(entry->ID);
  }
  if (candidates.empty()) return -1;
  // The upper bound is left out, so three candidates give index 0, 1 or 2. The empty list has to
  // be ruled out first.
  return candidates[static_cast<std::size_t>(
      generic::random_utils::Range(0, static_cast<std::int32_t>(candidates.size())))];
}

// Both level limits are inclusive. The offline gold needs no more than the level, as it is never
// stored beside other offers.
bool OffersHelper::CheckConditions(std::int32_t offerId) const {
  auto entry = (*OffersConfig)[offerId];
  if (!entry) return false;
  const std::int32_t level = ProgressProfile->MaxReachedLevel();
  if (level < entry->MinLevel || level > entry->MaxLevel) return false;
  if (entry->Type == OfferType::MultiplyOfflineGold) return true;
  if (!kinds::IsBonus(entry->Type) && !kinds::IsBank(entry->Type)) return false;
  const auto& offers = OffersProfile->Offers();
  // A stored offer does not block itself, but another of its group does: a waiting gold bonus
  // holds back a damage bonus.
  return std::none_of(offers.begin(), offers.end(), [&](const auto& offer) {
    return offer.first != offerId && Same(offer.first, entry->Type);
  });
}

// Bonuses count as one group and bank offers as another; a type outside both matches only itself.
// An id without a config entry matches nothing, so it blocks no offer.
bool OffersHelper::Same(std::int32_t offerId, OfferType type) const {
  auto entry = (*OffersConfig)[offerId];
  if (!entry) return false;
  if (kinds::IsBonus(type)) return kinds::IsBonus(entry->Type);
  if (kinds::IsBank(type)) return kinds::IsBank(entry->Type);
  return entry->Type == type;
}

}  // namespace orvik::features::offers
