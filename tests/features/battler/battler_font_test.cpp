// The battle overlay's font: the new score's label draws with the game's one font set, so every face
// that the main font falls back to is the battle font's too, in the same order.
#include <gtest/gtest.h>

#include <string>

#include "features/battler/install.h"
#include "features/battler/overlay/battler_ui.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/scene/node.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

TEST(BattlerFont, TheNewScoreDrawsWithEveryFallbackOfTheMainFont) {
  ui::testing::UiFixture ui(true);
  ui::testing::EnglishTexts texts;
  InstallComponents(platform::ComponentRegistry::Global());
  for (const std::string& error : platform::RegisterAnimationClips(ui::testing::ContentRoot() / "animations"))
    ADD_FAILURE() << error;
  ASSERT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  ASSERT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
  platform::Node& holder = ui.host.GetWorld().FindScene("UI")->CreateRoot("Holder");
  auto* overlay = ui.library->Instantiate("battle/overlay", &holder).GetComponent<BattlerUI>();
  ASSERT_NE(overlay, nullptr);

  const platform::TextShaper* shaper = platform::CanvasResources::Shared().Shaper();
  ASSERT_NE(shaper, nullptr) << "the installed fonts are there";
  const platform::FontSet* font = overlay->BattlerFont();
  ASSERT_NE(font, nullptr);
  const platform::FontSet& main = shaper->Fonts();
  ASSERT_GT(main.regular.size(), 1u) << "the main font has fallbacks";
  EXPECT_EQ(font->regular, main.regular);
  EXPECT_EQ(font->bold, main.bold);
}

}  // namespace
}  // namespace orvik::features::battler
