#include "features/offers/offers_helper.h"

#include <algorithm>

#include "config/enumerations/enum_rules.h"
#include "config/offers/offers_config.h"
#include "config/screening/screening_groups_config.h"
#include "engine/split/platform_split.h"
#include "model/bank/bank_helper.h"
#include "model/loot/offers_profile.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/date_time_provider.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/split.h"

namespace orvik::features::offers {

using config::OfferType;
namespace kinds = config::OfferTypeExtensions;

namespace {

std::int32_t ScreeningGroup(model::IUserProfile& user) { return user.Stats().BattlerId; }

}  // namespace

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
  return gold > StatisticsProfile->TotalSessionGoldEarned - gold;
}

std::int32_t OffersHelper::GetAvailableAdsCount() const {
  const std::int32_t perDay = ScreeningGroupsConfig->GetAdsPerDay(ScreeningGroup(*UserProfile));
  return std::max(0, perDay - OffersProfile->Ads().NewAdWatchedCount);
}

std::vector<model::OfferInfo> OffersHelper::GetActive() const {
  std::vector<model::OfferInfo> active;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const auto& [id, limit] : OffersProfile->Offers()) {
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
    if (expiry > now) return {id, (expiry - now).TotalSeconds()};
    return {0, 0};
  }
  return {0, 0};
}

bool OffersHelper::CheckConditions(std::int32_t offerId) const {
  auto entry = (*OffersConfig)[offerId];
  if (!entry) return false;
  const std::int32_t level = ProgressProfile->MaxReachedLevel();
  if (level < entry->MinLevel || level > entry->MaxLevel) return false;
  if (entry->Type == OfferType::MultiplyOfflineGold) return true;
  if (!kinds::IsBonus(entry->Type) && !kinds::IsBank(entry->Type)) return false;
  const auto& offers = OffersProfile->Offers();
  return std::none_of(offers.begin(), offers.end(), [&](const auto& offer) {
    return offer.first != offerId && Same(offer.first, entry->Type);
  });
}

bool OffersHelper::Same(std::int32_t offerId, OfferType type) const {
  auto entry = (*OffersConfig)[offerId];
  if (!entry) return false;
  if (kinds::IsBonus(type)) return kinds::IsBonus(entry->Type);
  if (kinds::IsBank(type)) return kinds::IsBank(entry->Type);
  return entry->Type == type;
}

}  // namespace orvik::features::offers
