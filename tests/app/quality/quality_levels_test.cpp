/*
 * Reads the shipped list of quality levels, then feeds the parser broken lists. One bad level
 * fails the whole list, and the error has to say where the trouble lies.
 */
#include <gtest/gtest.h>

#include "app/quality/quality_levels.h"

namespace orvik::app {
namespace {

TEST(QualityLevels, TheShippedLevelsReadWithTheirPresetsDensitiesAndRates) {
  auto levels = LoadQualityLevels();
  ASSERT_TRUE(levels.Ok()) << levels.ErrorText();
  // The size is asserted before any indexing, because the checks below read levels 0 to 2.
  ASSERT_EQ(levels->size(), 3U);
  EXPECT_EQ((*levels)[0].Level, engine::QualitySettingLevel::Low);
  EXPECT_EQ((*levels)[1].PlinthSettingTitle, "Medium");
  EXPECT_EQ((*levels)[1].ScreenTargetRate.Desktop.Type, engine::TargetRateType::Value);
  EXPECT_EQ((*levels)[1].ScreenTargetRate.Desktop.Value, 60);
  EXPECT_EQ((*levels)[0].ResolutionScalingDpi.Android, 200);
  EXPECT_TRUE((*levels)[2].ScreenTargetRate.Desktop.VSync);
}

TEST(QualityLevels, ALevelThatDoesNotReadFailsTheListAndIsNamed) {
  // The dpi and rate parts of a level that reads well, shared so that a case spells out little
  // more than what it breaks.
  const char* ok = R"("dpi": {"desktop": 0, "web": 0, "android": 0, "ios": 0},
      "rate": {"desktop": {"type": "Unlimited"}, "web": {"type": "Unlimited"},
               "android": {"type": "Unlimited"}, "ios": {"type": "Unlimited"}})";
  struct Case {
    std::string json;
    const char* says;
  } cases[] = {
      {"{}", "no list of levels"},
      {R"({"levels": [{"title": "A", "level": "Ultra", "preset": "High", )" + std::string(ok) + "}]}",
       "level 0: the level is none"},
      {R"({"levels": [{"title": "A", "level": "Low", "preset": "Low", )" + std::string(ok) +
           R"(}, {"title": "B", "level": "High", "preset": "High", "dpi": {"desktop": 0}}]})",
       "level 1.dpi: no value for web"},
      {"not json", "quality_levels.json"},
  };
  for (const Case& c : cases) {
    auto levels = ParseQualityLevels(c.json);
    ASSERT_FALSE(levels.Ok()) << c.json;
    // Only a part of the text is compared. Levels count from 0: in the third case A reads well,
    // and B, with a dpi for desktop alone, is reported as level 1.dpi.
    EXPECT_NE(levels.ErrorText().find(c.says), std::string::npos) << levels.ErrorText();
  }
}

}  // namespace
}  // namespace orvik::app
