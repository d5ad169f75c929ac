/*
 * Checks two things the history list relies on: the text that shows a rating with its change, and
 * the row type and sort order that tell an empty row from a record.
 */
#include <gtest/gtest.h>

#include "features/autochess/history/chess_history_view.h"

namespace orvik::features::autochess {
namespace {

// Only the ratings vary; the fixed creation time gives the sorting test a known date to compare
// with.
model::ChessHistoryData Record(std::int32_t oldRating, std::int32_t newRating) {
  model::ChessHistoryData data;
  data.Id = "a";
  data.CreatedAt = generic::DateTime(2026, 3, 1, 12, 0);
  data.FinishedAt = generic::DateTime(2026, 3, 1, 12, 30);
  data.Position = 2;
  data.OldRating = oldRating;
  data.NewRating = newRating;
  return data;
}

TEST(ChessHistoryRows, TheRatingTextShowsTheNewRatingAndItsSignedChangeGroupedAsTheLobbyWritesThem) {
  struct Case {
    std::int32_t from, to;
    const char* text;
  };
  // Covers a loss (1480 - 1500 = -20), no change, which still carries a plus, and thousands
  // grouping in both numbers.
  for (const Case& c : {Case{1500, 1480, "1,480 (-20)"}, Case{1500, 1500, "1,500 (+0)"},
                        Case{0, 40, "40 (+40)"}, Case{0, 1250, "1,250 (+1,250)"}})
    EXPECT_EQ(ChessHistoryUIItem::RatingText(Record(c.from, c.to)), c.text) << c.from << " " << c.to;
}

TEST(ChessHistoryRows, TheEmptyRowStandsAboveEveryRecord) {
  ChessHistoryUIData record;
  record.Data = Record(0, 0);
  ChessHistoryUIData empty;
  EXPECT_EQ(record.GetPrefabType(), ChessHistoryUIData::RecordType);
  EXPECT_EQ(empty.GetPrefabType(), ui::PrefabEmptyIndex);
  // The empty row's order lies strictly between a real record's date and the maximum date.
  EXPECT_LT(empty.GetSortOrder(), generic::DateTime::MaxValue());
  EXPECT_GT(empty.GetSortOrder(), Record(0, 0).CreatedAt);
}

}  // namespace
}  // namespace orvik::features::autochess
