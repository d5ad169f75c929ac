/*
 * Turns the reward tables of a weekly rating into the rows of the rewards list. Medals are
 * gathered into a separate list with the span of places that give them. AddRewards appends the
 * item rows first, then the currencies by place, then a separator and the currencies by score. It
 * only adds to the lists it is given, so a caller can fill one list in several calls, with
 * AddClanLeaderSeparator between them.
 */
#include "features/ratings/ratings_helper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/ratings/weekly_rating_entries.h"
#include "generic/numbers/big_number.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_ui_data.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::ratings {

using config::LootType;
using model::WeeklyRatingsRewardUIItemData;

namespace {

// One rewarded loot format with the places, or the score, that give it.
struct WeeklyRatingPackRewardData {
  std::int32_t MinPlace = 0;
  std::int32_t MaxPlace = 0;
  // Stays 0 for a reward given by place; AddRewards tells the two kinds apart by it.
  double Score = 0;
  config::LootFormat Loot;
};

bool IsItemRowKind(LootType type) {
  return std::find(RatingsHelper::PossibleType.begin(), RatingsHelper::PossibleType.end(), type) !=
         RatingsHelper::PossibleType.end();
}

// Places 1 to 1 give "#1", and places 4 to 10 give "#4-10".
std::string PlaceTitle(std::pair<std::int32_t, std::int32_t> place) {
  std::string title = "#" + std::to_string(place.first);
  if (place.second != place.first) title += "-" + std::to_string(place.second);
  return title;
}

// Replaces the first "{0}" only; a pattern without one comes back unchanged.
std::string Format(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}

}  // namespace

void RatingsHelper::AddClanLeaderSeparator(std::vector<WeeklyRatingsRewardUIItemData>& rewardsData) {
  // The separator is left out at the top of an empty list; the title row is added either way.
  if (!rewardsData.empty()) rewardsData.push_back(WeeklyRatingsRewardUIItemData{.IsSeparator = true});
  rewardsData.push_back(WeeklyRatingsRewardUIItemData{
      .ExplicitTitle = ui::popup_texts::Localized("RATINGS_CLANLEADER_REWARDS")});
}

void RatingsHelper::AddRewards(const model::PlaceRewards& placeRewards,
                               const model::ScoreRewards& scoreRewards,
                               std::vector<WeeklyRatingsRewardUIItemData>& rewardsData,
                               std::vector<std::shared_ptr<model::LootUIItemData>>& lootRewards,
                               bool allowCrowns) {
  const config::ILootConfig& lootConfig = *LootConfig;
  // An id missing from the config has type None.
  auto typeOf = [&](std::int32_t id) {
    auto entry = lootConfig[id];
    return entry ? entry->Type() : LootType::None;
  };

  std::vector<WeeklyRatingPackRewardData> packs;
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> medals;  // loot id, first, last place
  for (const auto& row : placeRewards) {
    if (!row) continue;
    for (const config::PackFormat& element : row->Packs) {
      const config::LootFormat& format = element.LootFormat;
      // Sorts each loot by kind: packs and item kinds are collected for the item rows, medals are
      // merged by id, and the rest is passed over here.
      if (format.IsPack || IsItemRowKind(typeOf(format.ID))) {
        packs.push_back(WeeklyRatingPackRewardData{row->Place.first, row->Place.second, 0, format});
      } else if (config::LootExtensions::IsMedal(typeOf(format.ID))) {
        auto known = std::find_if(medals.begin(), medals.end(),
                                  [&](const auto& medal) { return std::get<0>(medal) == format.ID; });
        if (known == medals.end()) {
          medals.emplace_back(format.ID, row->Place.first, row->Place.second);
        } else {
          // A medal given by several bands gets one span over them all: bands 1-3 and 4-10 become
          // 1-10.
          std::get<1>(*known) = std::min(std::get<1>(*known), row->Place.first);
          std::get<2>(*known) = std::max(std::get<2>(*known), row->Place.second);
        }
      }
    }
  }
  for (const auto& [id, first, last] : medals) {
    // Described with an amount of 1, since the text is replaced by the places below.
    auto item = LootDescriber->GetLootUIItemData(id, generic::Quad(1), false);
    if (!item) continue;
    item->Text = first == last ? "#" + std::to_string(first)
                               : "#" + std::to_string(first) + "-#" + std::to_string(last);
    item->range = {first, last};
    lootRewards.push_back(std::move(item));
  }
  for (const auto& row : scoreRewards) {
    if (!row) continue;
    for (const config::PackFormat& element : row->Packs) {
      const config::LootFormat& format = element.LootFormat;
      if (!format.IsPack && !IsItemRowKind(typeOf(format.ID))) continue;
      // A loot that places give too is listed with its lowest band; one only scores give comes last.
      std::int32_t place = INT_MAX;
      // Score entries added earlier in this loop are searched too, but they carry a place found
      // the same way, so they do not change the minimum.
      for (const WeeklyRatingPackRewardData& pack : packs)
        if (pack.Loot.ID == format.ID) place = std::min(place, pack.MaxPlace);
      packs.push_back(WeeklyRatingPackRewardData{place, place, row->Score, format});
    }
  }

  // One item row a loot, ordered by the lowest band that gives it.
  std::vector<const WeeklyRatingPackRewardData*> order;
  // Pointers into packs are taken only now that it has stopped growing; a later push_back could
  // move its elements and leave them dangling.
  for (const WeeklyRatingPackRewardData& pack : packs) order.push_back(&pack);
  std::stable_sort(order.begin(), order.end(),
                   [](const WeeklyRatingPackRewardData* a, const WeeklyRatingPackRewardData* b) {
                     // The largest MaxPlace goes first, so the pass below keeps, for each loot id,
                     // the entry that reaches furthest down the standings.
                     return a->MaxPlace > b->MaxPlace;
                   });
  std::vector<const WeeklyRatingPackRewardData*> firsts;
  for (const WeeklyRatingPackRewardData* pack : order)
    if (std::none_of(firsts.begin(), firsts.end(),
                     [&](const WeeklyRatingPackRewardData* p) { return p->Loot.ID == pack->Loot.ID; }))
      firsts.push_back(pack);
  std::stable_sort(firsts.begin(), firsts.end(),
                   [](const WeeklyRatingPackRewardData* a, const WeeklyRatingPackRewardData* b) {
                     // Example: a loot given for places 1-3 and 4-10 counts as 10, one given for
                     // 1-5 counts as 5 and is listed before it. Loot that only scores give holds
                     // INT_MAX and ends up last; on a tie the higher id leads.
                     return a->MaxPlace != b->MaxPlace ? a->MaxPlace < b->MaxPlace : a->Loot.ID > b->Loot.ID;
                   });
  for (const WeeklyRatingPackRewardData* first : firsts) {
    // Packs take part in the ordering but get no item row.
    if (first->Loot.IsPack) continue;
    auto loot = LootDescriber->GetLootUIItemData(first->Loot.ID, generic::Quad(first->Loot.Count), false);
    if (!loot) continue;
    WeeklyRatingsRewardUIItemData row{.Loot = std::move(loot), .AllowCrowns = allowCrowns};
    std::vector<const WeeklyRatingPackRewardData*> scored;
    for (const WeeklyRatingPackRewardData& pack : packs) {
      // Gathers everything that gives this loot into one row: place bands in config order, scores
      // from the highest down. Entries with a zero or negative count are dropped.
      if (pack.Loot.ID != first->Loot.ID || pack.Loot.Count <= 0) continue;
      if (pack.Score <= 0)
        row.Places.push_back({{pack.MinPlace, pack.MaxPlace}, {pack.Loot.Count, pack.Loot.Count}});
      else
        scored.push_back(&pack);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const WeeklyRatingPackRewardData* a, const WeeklyRatingPackRewardData* b) {
                       return a->Score > b->Score;
                     });
    for (const WeeklyRatingPackRewardData* pack : scored)
      row.Scores.push_back({pack->Score, {pack->Loot.Count, pack->Loot.Count}});
    rewardsData.push_back(std::move(row));
  }

  // Builds the currency list of one reward row, showing the guaranteed minimum. A currency whose
  // minimum is 0 is left out, and a reward with no currency gives an empty list and so no row.
  auto currencies = [&](const config::PackFormats& formats) {
    std::vector<model::WeeklyRatingCurrencyData> list;
    for (const auto& [id, min, max] :
         config::LootConfigExtensions::PackRangeInfo(lootConfig, formats, false)) {
      if (min <= 0 || !config::LootExtensions::IsCurrency(&lootConfig, id)) continue;
      if (auto item = LootDescriber->GetLootUIItemData(id, generic::Quad(min), false))
        list.push_back(model::WeeklyRatingCurrencyData{"", item->SmallIcon, std::to_string(min)});
    }
    return list;
  };
  for (const auto& row : placeRewards) {
    if (!row) continue;
    auto list = currencies(row->Packs);
    if (!list.empty())
      rewardsData.push_back(WeeklyRatingsRewardUIItemData{.CurrencyTitleText = PlaceTitle(row->Place),
                                                          .CurrencyRewards = std::move(list)});
  }
  if (!rewardsData.empty() && !scoreRewards.empty())
    rewardsData.push_back(WeeklyRatingsRewardUIItemData{.IsSeparator = true});
  // The input is const, so the order from highest to lowest score is made on a copy of the
  // pointers, which also drops null rows.
  std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>> byScore;
  for (const auto& row : scoreRewards)
    if (row) byScore.push_back(row);
  std::stable_sort(byScore.begin(), byScore.end(),
                   [](const auto& a, const auto& b) { return a->Score > b->Score; });
  const std::string scoreTitle = ui::popup_texts::Localized("RATINGS_SCORE_REWARD");
  for (const auto& row : byScore) {
    auto list = currencies(row->Packs);
    if (!list.empty())
      rewardsData.push_back(WeeklyRatingsRewardUIItemData{
          .CurrencyTitleText = Format(scoreTitle, generic::BigNumber::Grouped(row->Score)),
          .CurrencyRewards = std::move(list)});
  }
}

void RatingsHelper::ShowLootPopup(std::int32_t id) {
  // Ids of 0 and below open nothing. A positive id missing from the config still goes on, with
  // type None.
  if (id <= 0) return;
  auto entry = (*LootConfig)[id];
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id,
                                entry ? entry->Type() : LootType::None);
}

}  // namespace orvik::features::ratings
