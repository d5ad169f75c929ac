/*
 * Loads rating kinds, their place and score rewards and the week calendar, then joins them on
 * request. Configure stores the enabled rows, ResolveCrossDependencies swaps the rewards' loot for
 * its unpacked form, and the reward getters follow a rating's id list into the reward map. Ratings
 * hold plain ids rather than pointers, so their rows can be read before the rewards, and an id
 * without a reward only shortens the result.
 */
#include "config/ratings/weekly_ratings_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

template <class Map, class Entry>
void AddEnabled(Map& map, Entry entry) {
  // Disabled rows leave before the duplicate check, so one may share its id with an enabled row.
  if (!entry->IsEnabled) return;
  // Copied first, because the entry is moved from in the call below and the message still needs
  // the id.
  const int32_t id = entry->ID;
  if (!map.emplace(id, std::move(entry)).second) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(id));
  }
}

// Returns a reference into the rating, so the caller has to keep the rating alive while using it.
// isClanMember counts only together with isClan; otherwise the player lists are used.
const std::vector<int32_t>& ListOf(const WeeklyRatingEntry& rating, bool isClan, bool isClanMember,
                                   bool place) {
  if (!isClan) return place ? rating.PlaceRewardIDs : rating.ScoreRewardIDs;
  if (!isClanMember) return place ? rating.ClanPlaceRewardIDs : rating.ClanScoreRewardIDs;
  return place ? rating.ClanMemberPlaceRewardIDs : rating.ClanMemberScoreRewardIDs;
}

template <class Entry, class Map>
std::vector<std::shared_ptr<const Entry>> Rewards(const std::vector<int32_t>& ids, const Map& map) {
  std::vector<std::shared_ptr<const Entry>> rewards;
  for (int32_t id : ids) {
    // With ids 5, 9, 5 and no row 9, the result holds row 5 twice.
    if (const auto found = map.find(id); found != map.end()) rewards.push_back(found->second);
  }
  return rewards;
}

}  // namespace

void WeeklyRatings::FillFromTable(const ConfigTable* table) {
  if (table == nullptr) return;
  const auto header = table->Header();
  const int week = ConfigValidationExtensions::TakeIndex(header, "week");
  const int rating = ConfigValidationExtensions::TakeIndex(header, "ratingid");
  const int enabled = ConfigValidationExtensions::TakeIndex(header, "isenabled");
  if (week < 0 || rating < 0) return;
  for (const CsvRow& row : table->Rows()) {
    const auto cell = [&](int at) -> const std::string& {
      // The header fixes the index, but a row can be shorter, so the length is checked before the
      // cell is read.
      if (static_cast<size_t>(at) >= row.size())
        throw std::out_of_range("The weeks row ends before its cell");
      return row[static_cast<size_t>(at)];
    };
    // Checked first, so the week and rating of a disabled row are never converted.
    if (enabled >= 0 && generic::try_parse::ToInt(cell(enabled)) != 1) continue;
    _weeks[generic::parse::ToInt(cell(week))] = generic::parse::ToInt(cell(rating));
  }
}

int32_t WeeklyRatings::RatingOf(int32_t week) const {
  const auto found = _weeks.find(week);
  return found == _weeks.end() ? 0 : found->second;
}

generic::Steps WeeklyRatingsConfig::Configure(bool, ConfigTables tables) {
  // All four tables are fetched before anything is stored, so a missing one fails with no data
  // half filled.
  const ConfigTable& ratings = GetTableOrThrowEx(tables, tables::WeeklyRatingsConfigTable);
  const ConfigTable& places = GetTableOrThrowEx(tables, tables::WeeklyRatingsPlaceRewardsConfigTable);
  const ConfigTable& scores = GetTableOrThrowEx(tables, tables::WeeklyRatingsScoreRewardsConfigTable);
  const ConfigTable& weeks = GetTableOrThrowEx(tables, tables::WeeklyRatingsWeeksConfigTable);
  weekly_ratings_detail::Data& data = Building();
  for (const CsvRow& row : ratings.Rows()) {
    AddEnabled(data.ratings, WeeklyRatingEntry::ParseFromTable(row, ratings.Header(), ratings.ValidHeader()));
  }
  for (const CsvRow& row : places.Rows()) {
    AddEnabled(data.placeRewards,
               WeeklyRatingPlaceRewardEntry::ParseFromTable(row, places.Header(), places.ValidHeader()));
  }
  for (const CsvRow& row : scores.Rows()) {
    AddEnabled(data.scoreRewards,
               WeeklyRatingScoreRewardEntry::ParseFromTable(row, scores.Header(), scores.ValidHeader()));
  }
  data.weeks.FillFromTable(&weeks);
  co_return;
}

void WeeklyRatingsConfig::ResolveCrossDependencies() {
  // Without a loot config the packs stay as they were parsed.
  if (LootConfig == nullptr) return;
  weekly_ratings_detail::Data& data = Resolving();
  for (auto& [id, reward] : data.placeRewards)
    reward->Packs = LootConfigExtensions::UnpackLoot(*LootConfig, reward->Packs);
  for (auto& [id, reward] : data.scoreRewards)
    reward->Packs = LootConfigExtensions::UnpackLoot(*LootConfig, reward->Packs);
}

std::shared_ptr<const WeeklyRatingEntry> WeeklyRatingsConfig::GetRatingEntry(int32_t configId) const {
  const auto found = Live().ratings.find(configId);
  return found == Live().ratings.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>> WeeklyRatingsConfig::GetRatingPlaceRewards(
    int32_t configId, bool isClanRating, bool isClanMemberRating) const {
  // Holding the shared pointer keeps the id list that ListOf refers to alive until the rewards are
  // collected.
  const auto rating = GetRatingEntry(configId);
  if (!rating) return {};
  return Rewards<WeeklyRatingPlaceRewardEntry>(ListOf(*rating, isClanRating, isClanMemberRating, true),
                                               Live().placeRewards);
}

std::vector<std::shared_ptr<const WeeklyRatingScoreRewardEntry>> WeeklyRatingsConfig::GetRatingScoreRewards(
    int32_t configId, bool isClanRating, bool isClanMemberRating) const {
  const auto rating = GetRatingEntry(configId);
  // An unknown rating gives an empty result, the same as a rating without rewards.
  if (!rating) return {};
  return Rewards<WeeklyRatingScoreRewardEntry>(ListOf(*rating, isClanRating, isClanMemberRating, false),
                                               Live().scoreRewards);
}

}  // namespace orvik::config
