/*
 * Holds the offer timers, the server's bonuses and the ad counters, and stores the timers and
 * counters as a JSON snapshot. Writing leaves out empty parts, and loading clears the old values
 * first, so a part missing from the snapshot does not keep its earlier state. Bonuses take another
 * path: they are decoded from a server list, are not written to the snapshot, and stay as they
 * were when one is loaded.
 */
#include "model/loot/offers_profile.h"

#include "config/offers/offers_config.h"
#include "model/json/dict_reads.h"
#include "model/save/save_time.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

DateTime AdsCountInfo::DefaultDate() { return save_time::SaveDatesStartPoint(); }

void AdsCountInfo::Reset() { *this = AdsCountInfo{}; }

AdsCountInfo& AdsCountInfo::FillFromDict(const Json& dict) {
  // The record keeps its values here, so a caller that wants defaults must reset it first, as
  // OffersProfile does.
  if (!dict.IsObject()) return *this;
  LastAdWatchedDate = save_time::SafeParseTime(dict::GetLong(dict, "ad_dt"));
  NewAdWatchedCount = dict::GetInt(dict, "ad_c");
  AdsWatchedTotal = dict::GetInt(dict, "t_ad_c");
  return *this;
}

Json AdsCountInfo::ToDict() const {
  Json dict = Json::MakeObject();
  if (LastAdWatchedDate != DateTime::MinValue())
    dict.Set("ad_dt", save_time::SafeSerializeTime(LastAdWatchedDate));
  if (NewAdWatchedCount > 0) dict.Set("ad_c", NewAdWatchedCount);
  if (AdsWatchedTotal > 0) dict.Set("t_ad_c", AdsWatchedTotal);
  return dict;
}

namespace offer_entries {

Json SerializeOffer(std::int32_t id, const DateTime& limit) {
  Json dict = Json::MakeObject();
  dict.Set("id", id);
  dict.Set("act", true);
  dict.Set("lim", save_time::SafeSerializeTime(limit));
  return dict;
}

std::pair<std::int32_t, std::optional<DateTime>> DeserializeOffer(const Json& dict) {
  std::int32_t id = dict::GetInt(dict, "id");
  // Id 0 doubles as the mark of no offer, so the optional must be tested before the id is used.
  if (dict.Contains("bns") || !dict.Contains("lim") || id == 0) return {0, std::nullopt};
  return {id, save_time::SafeParseTime(dict::GetLong(dict, "lim"))};
}

std::map<std::int32_t, DateTime> DeserializeOffers(const Json& list) {
  std::map<std::int32_t, DateTime> bonuses;
  if (!list.IsArray()) return bonuses;
  for (const Json& item : list.AsArray()) {
    if (!item.IsObject()) continue;
    std::int32_t id = dict::GetInt(item, "config_id");
    DateTime expires = dict::GetUniversalTime(item, "expires_at");
    // A repeated id keeps the expiry of its last accepted entry.
    if (id > 0 && expires > DateTime::MinValue()) bonuses[id] = expires;
  }
  return bonuses;
}

}  // namespace offer_entries

void OffersProfile::FillFromDict(const Json& dict) {
  // Clearing comes before the type check, so a dict that is not an object still leaves empty
  // timers and counters.
  _ads.Reset();
  MobsCountSinceAd = 0;
  _offers.clear();
  if (!dict.IsObject()) return;
  MobsCountSinceAd = dict::GetLong(dict, "m_cnt");
  if (const Json* ads = dict::GetObject(dict, "ads")) _ads.FillFromDict(*ads);
  if (const Json* offers = dict::GetObject(dict, "ofr")) {
    // The object's key is ignored and the id inside the entry counts; of two entries with one id,
    // the later wins.
    for (const auto& [key, entry] : offers->AsObject()) {
      if (!entry.IsObject()) continue;
      auto [id, limit] = offer_entries::DeserializeOffer(entry);
      if (limit) _offers[id] = *limit;
    }
  }
}

Json OffersProfile::ToDict() const {
  Json dict = Json::MakeObject();
  Json ads = _ads.ToDict();
  if (ads.Size() > 0) dict.Set("ads", std::move(ads));
  if (!_offers.empty()) {
    Json offers = Json::MakeObject();
    for (const auto& [id, limit] : _offers)
      offers.Set(std::to_string(id), offer_entries::SerializeOffer(id, limit));
    dict.Set("ofr", std::move(offers));
  }
  if (MobsCountSinceAd > 0) dict.Set("m_cnt", MobsCountSinceAd);
  return dict;
}

// The comparison is strict: a timer with limit 12:00:00 survives a cleanup at 12:00:00 and goes at
// any later time.
void OffersProfile::CleanupExpired(const DateTime& time) {
  // Bonuses expire whether or not any offer timer is held.
  std::erase_if(_offers, [&](const auto& entry) { return entry.second < time; });
  std::erase_if(_bonuses, [&](const auto& entry) { return entry.second < time; });
}

void OffersProfile::RemoveBonus(const config::IOffersConfig& offers, config::OfferType type) {
  // Bonuses are held by offer id without their type, so the config is walked to find the matching
  // ids; erasing an id that holds no bonus does nothing.
  for (const auto& entry : offers.Offers()) {
    if (entry && entry->Type == type) _bonuses.erase(entry->ID);
  }
}

void OffersProfile::Reset() {
  _ads.Reset();
  _offers.clear();
  // Loading a snapshot does not clear bonuses, so without this line they would pass to the next
  // account.
  _bonuses.clear();
  // A fresh account starts its ad cycle from nothing, not from the last account's kills.
  MobsCountSinceAd = 0;
}

}  // namespace orvik::model
