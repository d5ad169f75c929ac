/*
 * Checks that resolved settings are reachable through the shared instance, and covers chip-name
 * and JSON dictionary parsing.
 */
#include "engine/app/project_settings.h"

#include <gtest/gtest.h>

namespace orvik::engine {
namespace {

TEST(ProjectSettings, ResolvedOnceAndReadThroughTheInstance) {
  ProjectRuntimeSettings settings;
  settings.iosApplicationId = "123";
  settings.Resolve();
  EXPECT_EQ(ProjectRuntimeSettings::Instance().iosApplicationId, "123");
  EXPECT_EQ(project_utils::GetProject(), Project::Clicker);
}

TEST(ProjectSettings, SocNamesAndTextDictionaries) {
  EXPECT_EQ(GetPossibleSoc("SM8550", "qcom", "kalama"), "sm8550");
  // Without a model name, "qcom" is passed over for the last argument, while an MT name in the
  // same place is taken. Results are lowercased.
  EXPECT_EQ(GetPossibleSoc(std::nullopt, "qcom", "Kalama"), "kalama");
  EXPECT_EQ(GetPossibleSoc(std::nullopt, "MT6789", "x"), "mt6789");
  EXPECT_EQ(GetPossibleSoc(std::nullopt, std::nullopt, std::nullopt), "");
  EXPECT_TRUE(TextAssetDictionary(R"({"a": 1})").has_value());
  // Valid JSON is not enough: the root must be an object.
  EXPECT_FALSE(TextAssetDictionary("[1, 2]").has_value());
  EXPECT_FALSE(TextAssetDictionary("{broken").has_value());
}

}  // namespace
}  // namespace orvik::engine
