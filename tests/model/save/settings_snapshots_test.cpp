/*
 * Checks the dictionaries that settings, statistics, PVP and offers are saved as, mostly by
 * writing one object and filling a second from the result. Hand-written dictionaries with missing
 * or mistyped values show which defaults the reading falls back to. Offers have two sources, the
 * save for offers and the server for bonuses, and the last tests cover how bonuses expire and are
 * removed.
 */
#include "model/save/settings_snapshots.h"

#include <gtest/gtest.h>

#include "config/offers/offers_config.h"
#include "generic/json/json.h"
#include "model/loot/offers_profile.h"
#include "model/save/save_time.h"

namespace orvik::model {
namespace {

using config::AbilityType;
using generic::DateTime;
using generic::Json;
using generic::ParseJson;
using generic::Quad;

TEST(GameSettingsSnapshot, WritesOnlyWhatDiffersFromTheDefaults) {
  GameSettingsSnapshot settings;
  EXPECT_EQ(settings.ToDict(), Json::MakeObject());
  settings.SoundsIsOn = true;
  settings.SelectedChat = ChatTypeText(1);
  // A negative state counts as not set and is left out of the dictionary.
  settings.MultButtonState = -2;
  EXPECT_EQ(settings.ToDict(), ParseJson(R"({"snd": true, "sl_ch": "clan"})"));
  GameSettingsSnapshot back;
  // Text is accepted for a flag and for a number, so "True" and "3" are read, but the number 1 is
  // no flag and the number 4 is no chat name.
  back.FillFromDict(ParseJson(R"({"adv": "True", "snd": 1, "sl_ch": 4, "mlt_btn": "3"})"));
  EXPECT_TRUE(back.AutoAdvanceIsOn);
  EXPECT_FALSE(back.SoundsIsOn);  // absent or unreadable means off
  EXPECT_EQ(back.SelectedChat, "");
  EXPECT_EQ(back.MultButtonState, 3);
  EXPECT_EQ(ChatTypeFromText("current"), 2);
  EXPECT_EQ(ChatTypeFromText("clanleaders"), 3);
}

TEST(StatisticsSnapshot, RestoresAnEqualStateAndKeepsEveryAbilityCount) {
  StatisticsSnapshot stats;
  // These values show a loss of precision: 2.5 needs a fraction, 1 << 50 needs more than 32 bits,
  // and 1.5E+400 is beyond the range of a double.
  stats.BossesKilled = 2.5;
  stats.TotalClicks = 1LL << 50;
  stats.TotalGoldEarned = Quad::Parse("1.5E+400");
  (*stats.AbilitiesActivationCount)[AbilityType::Ascension] = 4;
  Json dict = stats.ToDict();
  // Only four statistics were set, yet all fourteen keys are written, unlike the settings, which
  // leave out defaults.
  EXPECT_EQ(dict.Size(), 14u);
  StatisticsSnapshot back;
  back.FillFromDict(dict);
  EXPECT_EQ(back.ToDict(), dict);

  StatisticsSnapshot shortened;
  // The keys of "a_act" are ability numbers as text, here "1" for AutoClicks. The gold value has
  // no readable parts and becomes zero.
  shortened.FillFromDict(ParseJson(R"({"a_act": {"1": 3}, "t_g_e": {"b": "x"}})"));
  EXPECT_EQ(shortened.AbilitiesActivationCount->at(AbilityType::AutoClicks), 3);
  EXPECT_EQ(shortened.AbilitiesActivationCount->size(), 10u);  // the other types still count, from 0
  EXPECT_EQ(shortened.TotalGoldEarned, Quad::Zero);
  StatisticsSnapshot missing;
  missing.FillFromDict(Json::MakeObject());
  EXPECT_EQ(missing.AbilitiesActivationCount->size(), 10u);
}

TEST(PVPProfileSnapshot, RoundTrips) {
  PVPProfileSnapshot pvp;
  EXPECT_EQ(pvp.ToDict(), Json::MakeObject());
  pvp.MobsKilledSinceLastPVP = 12;
  pvp.HasPending = true;
  PVPProfileSnapshot back;
  back.FillFromDict(pvp.ToDict());
  EXPECT_EQ(back.MobsKilledSinceLastPVP, 12);
  EXPECT_TRUE(back.HasPending);
}

TEST(OffersProfile, RestoresAnEqualStateAndExpiresBonusesAlone) {
  OffersProfile offers;
  DateTime noon(2024, 3, 1, 12, 0);
  offers.AddOffer(5, noon);
  offers.MobsCountSinceAd = 30;
  offers.Ads().AdsWatchedTotal = 3;
  offers.AddBonus(9, noon);
  OffersProfile back;
  back.FillFromDict(offers.ToDict());
  EXPECT_EQ(back.Offers(), offers.Offers());
  EXPECT_EQ(back.MobsCountSinceAd, 30);
  EXPECT_EQ(back.Ads().AdsWatchedTotal, 3);
  EXPECT_TRUE(back.Bonuses().empty());  // bonuses come from the server, not from the save

  OffersProfile bonusesOnly;
  // Just the first of the four entries gives a bonus: the others have the id 0, no expiry time, or
  // are no object at all.
  bonusesOnly.FillFromServer(offer_entries::DeserializeOffers(ParseJson(
      R"([{"config_id": 9, "expires_at": "2024-03-01T12:00:00Z"}, {"config_id": 0, "expires_at": "2024-03-01T12:00:00Z"},
          {"config_id": 4}, 7])")));
  EXPECT_EQ(bonusesOnly.Bonuses().size(), 1u);
  // One second past the expiry time; the exact moment of expiry is not covered.
  bonusesOnly.CleanupExpired(noon.AddSeconds(1));
  EXPECT_TRUE(bonusesOnly.Bonuses().empty());

  offers.Reset();
  EXPECT_EQ(offers.MobsCountSinceAd, 0);
  // The ads part is written even at its defaults, so a reset profile does not give an empty
  // dictionary.
  EXPECT_EQ(offers.ToDict(), ParseJson(R"({"ads": {"ad_dt": 0}})"));
}

// Two bonus offers of one kind among others: removing that kind's bonus leaves the rest.
class TwoKindsOfOffers final : public config::IOffersConfig {
 public:
  TwoKindsOfOffers() {
    for (auto [id, type] :
         {std::pair{3, config::OfferType::DpsBonus}, std::pair{4, config::OfferType::GoldBonus},
          std::pair{8, config::OfferType::DpsBonus}}) {
      auto entry = std::make_shared<config::OfferEntry>();
      entry->ID = id;
      entry->Type = type;
      _offers.push_back(entry);
    }
  }
  // The counts and the lookup by id give nothing usable, so the kind of an offer can be learned
  // just from the list in Offers().
  int32_t OfferBankItemCount() const override { return -1; }
  int32_t OfferDPSCount() const override { return -1; }
  int32_t OfferBonusMaxTime() const override { return -1; }
  std::shared_ptr<const config::OfferEntry> operator[](int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::OfferEntry>> Offers() const override { return _offers; }

 private:
  std::vector<std::shared_ptr<const config::OfferEntry>> _offers;
};

TEST(OffersProfile, RemovesTheBonusesOfOneKindOfOffer) {
  OffersProfile offers;
  DateTime noon(2024, 3, 1, 12, 0);
  // Offers 3 and 8 are of the removed kind and 4 is of another. 11 is not in the config, so its
  // kind is unknown and its bonus stays.
  for (std::int32_t id : {3, 4, 8, 11}) offers.AddBonus(id, noon);
  offers.RemoveBonus(TwoKindsOfOffers(), config::OfferType::DpsBonus);
  EXPECT_EQ(offers.Bonuses(), (std::map<std::int32_t, DateTime>{{4, noon}, {11, noon}}));
}

}  // namespace
}  // namespace orvik::model
