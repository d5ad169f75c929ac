#include "localization/tag_localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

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

// Every icon tag that the shipped texts write is one the game draws: a tag it does not know is shown to
// the player as it stands, as the clan's ritual lines showed "for 100 @souls@".
TEST(TagLocalization, EveryTagOfTheShippedTextsIsDrawn) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream texts(std::filesystem::path(source) / "content" / "texts" / "english.csv");
  ASSERT_TRUE(texts) << "the shipped English texts";
  const std::regex tag("@[a-z0-9]+@");
  int tagged = 0;
  for (std::string line; std::getline(texts, line);) {
    const auto separator = line.find(';');
    if (separator == std::string::npos) continue;
    const std::string text = line.substr(separator + 1);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
      ++tagged;
      EXPECT_EQ(TagLocalization::ReplaceTags(it->str()).find('@'), std::string::npos)
          << line.substr(0, separator) << " writes the unknown tag " << it->str();
    }
  }
  EXPECT_GT(tagged, 0) << "the texts write icon tags";
}

}  // namespace
}  // namespace orvik::localization
