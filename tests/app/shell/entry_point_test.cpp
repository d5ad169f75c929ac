#include "app/shell/entry_point.h"

#include <gtest/gtest.h>

namespace orvik::app {
namespace {

TEST(EntryPointTexts, EveryLanguageHasTheFourTextsAndUnknownKeysHaveNone) {
  for (const auto& [language, texts] : BaseEntryPoint::Texts()) {
    for (const char* key : {"OK", "EXIT", "POPUP_TITLE_ERROR", "POPUP_NO_SERVER_CONNECTION"})
      EXPECT_TRUE(texts.contains(key)) << language << " " << key;
  }
  EXPECT_EQ(BaseEntryPoint::Texts().size(), 10u);
  EXPECT_EQ(BaseEntryPoint::Texts().at("english").at("POPUP_NO_SERVER_CONNECTION"),
            "The server isn\u2019t responding, check your internet connection.");
  ClickerEntryPoint entry;
  // Whatever the machine's language, a row answers: English when the language has none.
  EXPECT_TRUE(entry.GetText("EXIT").has_value());
  EXPECT_EQ(entry.GetText("NO_SUCH_KEY"), std::nullopt);
}

}  // namespace
}  // namespace orvik::app
