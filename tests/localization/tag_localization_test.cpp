#include "localization/tag_localization.h"

#include <gtest/gtest.h>

namespace orvik::localization {
namespace {

TEST(TagLocalization, ReplacesKnownTagsOnly) {
  EXPECT_EQ(TagLocalization::ReplaceTags("Get 5 @coins@ and @soul@ now"),
            "Get 5 <sprite=\"UI_StatsBar_Icon_Coin\" index=0> and <sprite=\"currency_soul\" index=0> now");
  EXPECT_EQ(TagLocalization::ReplaceTags("@bottle88@"),
            "<sprite=\"currency_bottle\" index=0 color=#FFFFFF88>");
  EXPECT_EQ(TagLocalization::ReplaceTags("price @inapp_price@ @unknown@"), "price @inapp_price@ @unknown@");
  EXPECT_EQ(TagLocalization::ReplaceTags("no tags"), "no tags");
  EXPECT_EQ(TagLocalization::ReplaceTags(""), "");
  EXPECT_EQ(TagLocalization::ReplaceTags("@coins@@coins@"),
            "<sprite=\"UI_StatsBar_Icon_Coin\" index=0><sprite=\"UI_StatsBar_Icon_Coin\" index=0>");
}

}  // namespace
}  // namespace orvik::localization
