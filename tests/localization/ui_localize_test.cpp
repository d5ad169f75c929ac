/*
 * Checks that localised components take their text from a shared language table and change it when
 * the table switches language. Each test writes language files into a temporary folder, loads them
 * into a Localization and hands its address to UILocalizeRichText through a static call. That
 * pointer is state shared by the tests, so each one sets it back to null at its end, while the
 * local table still exists. The starts are run by hand, which lets a test read a text both before
 * and after its component has started.
 */
#include "localization/ui_localize.h"

#include <gtest/gtest.h>

#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/support/temp_folder.h"
#include "platform/world/world_text.h"

namespace orvik::localization {
namespace {

TEST(UILocalizeRichText, LabelsFollowTheLanguage) {
  platform::testing::TempFolder temp;
  // Both files hold the same key, so a switch changes only the value found for it: PLAY gives
  // "Play" in english and "Jouer" in french.
  for (auto [language, text] : {std::pair{"english", "Play"}, std::pair{"french", "Jouer"}}) {
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / Localization::FileNameOf(language),
                                              MakeLanguageFile({{"PLAY", text}}, {}))
                    .Ok());
  }
  platform::Preferences preferences(temp.Path() / "prefs.txt");
  Localization table(preferences, "English");
  ASSERT_TRUE(table.Init(std::nullopt, temp.Path(), std::nullopt, std::vector<std::uint8_t>{}, true));
  UILocalizeRichText::UseLocalization(&table);

  platform::World world;
  platform::Node& button = world.ActiveScene().CreateRoot("Button");
  auto& label = button.AddComponent<platform::Label>();
  button.AddComponent<UILocalizeRichText>().key = "PLAY";
  platform::Node& other = world.ActiveScene().CreateRoot("Other");
  auto& otherLabel = other.AddComponent<platform::Label>();
  auto& localizator = world.ActiveScene().CreateRoot("Panel").AddComponent<UILocalizator>();
  // This label gets no localising component by hand. The localizator is told the label and its key
  // and sees to the rest when it starts.
  localizator.datas.push_back({generic::Ref<platform::Label>(&otherLabel), "PLAY"});
  world.RunStarts();
  world.RunStarts();  // the localizer added to the other label starts in the next pass
  EXPECT_EQ(label.Text(), "Play");
  EXPECT_EQ(otherLabel.Text(), "Play");
  ASSERT_TRUE(table.SwitchLanguage("french"));
  EXPECT_EQ(label.Text(), "Jouer");
  EXPECT_EQ(otherLabel.Text(), "Jouer");
  // The destroyed button must drop out of the set that a switch informs, or the next switch would
  // reach a component that is gone.
  button.DestroyNow();
  EXPECT_TRUE(table.SwitchLanguage("english")) << "a destroyed label is no longer told";
  UILocalizeRichText::UseLocalization(nullptr);
}

// A caption standing in a battle's field is a world text, localised and following the language as a
// label is.
TEST(UILocalizeRichText, AWorldTextFollowsTheLanguage) {
  platform::testing::TempFolder temp;
  for (auto [language, text] : {std::pair{"english", "Attackers"}, std::pair{"french", "Assaillants"}}) {
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / Localization::FileNameOf(language),
                                              MakeLanguageFile({{"ATTACKERS", text}}, {}))
                    .Ok());
  }
  platform::Preferences preferences(temp.Path() / "prefs.txt");
  Localization table(preferences, "English");
  ASSERT_TRUE(table.Init(std::nullopt, temp.Path(), std::nullopt, std::vector<std::uint8_t>{}, true));
  UILocalizeRichText::UseLocalization(&table);

  platform::World world;
  platform::Node& side = world.ActiveScene().CreateRoot("Side");
  auto& text = side.AddComponent<platform::WorldText>();
  // The placeholder proves that the start overwrites a text already set and does not merely fill
  // an empty one.
  text.SetText("placeholder");
  side.AddComponent<UILocalizeRichText>().key = "ATTACKERS";
  world.RunStarts();
  EXPECT_EQ(text.Text(), "Attackers");
  ASSERT_TRUE(table.SwitchLanguage("french"));
  EXPECT_EQ(text.Text(), "Assaillants");
  UILocalizeRichText::UseLocalization(nullptr);
}

// Covers two ways for a text to be set: at once when a hidden screen is activated, and at the next
// start when the key arrives after the component was added.
TEST(UILocalizeRichText, AScreenShownDuringAFrameHasItsTextsBeforeTheStartsRun) {
  platform::testing::TempFolder temp;
  ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / Localization::FileNameOf("english"),
                                            MakeLanguageFile({{"PLAY", "Play"}}, {}))
                  .Ok());
  platform::Preferences preferences(temp.Path() / "prefs.txt");
  Localization table(preferences, "English");
  ASSERT_TRUE(table.Init(std::nullopt, temp.Path(), std::nullopt, std::vector<std::uint8_t>{}, true));
  UILocalizeRichText::UseLocalization(&table);

  platform::World world;
  platform::Node& screen = world.ActiveScene().CreateRoot("Screen");
  // The screen is hidden before its children get their components, so the first RunStarts passes
  // while they are inactive. The label's text therefore has to come from the activation itself.
  screen.SetActive(false);
  platform::Node& button = screen.AddChild("Button");
  auto& label = button.AddComponent<platform::Label>();
  label.SetText("Button");
  button.AddComponent<UILocalizeRichText>().key = "PLAY";
  // A label whose key its owner sets after adding it is localised at its start.
  platform::Node& hint = screen.AddChild("Hint");
  auto& hintLabel = hint.AddComponent<platform::Label>();
  hintLabel.SetText("Hint");
  world.RunStarts();

  screen.SetActive(true);
  EXPECT_EQ(label.Text(), "Play") << "drawn in the frame it shows, before any start";
  // The node is already active here and the key is assigned only after AddComponent has returned,
  // so the text stays "Hint" until the next RunStarts.
  hint.AddComponent<UILocalizeRichText>().key = "PLAY";
  EXPECT_EQ(hintLabel.Text(), "Hint");
  world.RunStarts();
  EXPECT_EQ(hintLabel.Text(), "Play");
  EXPECT_EQ(label.Text(), "Play");
  UILocalizeRichText::UseLocalization(nullptr);
}

}  // namespace
}  // namespace orvik::localization
