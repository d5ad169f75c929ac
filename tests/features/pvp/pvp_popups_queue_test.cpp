// The result and tip popups of a run through the game's popup queue: play resumes only once the
// result and the tip its OK queued have both closed.
#include <gtest/gtest.h>

#include <memory>

#include "features/pvp/install.h"
#include "features/pvp/pvp_result_popup.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::pvp {
namespace {

TEST(PVPPopupsQueue, TheCloseActionWaitsForTheTipThatTheResultsOkQueued) {
  ui::testing::UiFixture ui(true);
  InstallComponents(platform::ComponentRegistry::Global());
  ASSERT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  ASSERT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
  ui::testing::EnglishTexts texts;
  ui.Start();

  int oks = 0, resumed = 0;
  auto info = std::make_shared<model::PVPInfo>("Ysolde", "FIN", model::VersusOutcome::Defeat,
                                               config::LootType::Heart, 0, nullptr);
  ShowPVPPopup(
      *ui.popups, info,
      [&] {
        ++oks;
        ShowPVPTipsPopup(*ui.popups, model::PVPTipType::UpgradeCrits);
      },
      [&] { ++resumed; });
  ui.Frames(2);
  auto* result = dynamic_cast<PVPResultUIPopup*>(ui.popups->OpenedPopup());
  ASSERT_NE(result, nullptr);
  result->OnOkClicked();
  ui.Frames(2);
  auto* tip = dynamic_cast<PVPTipsUIPopup*>(ui.popups->OpenedPopup());
  ASSERT_NE(tip, nullptr) << "the tip follows the result";
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(resumed, 0) << "play waits under the tip";
  tip->OnOkClicked();
  ui.Frames(2);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
  EXPECT_EQ(resumed, 1);

  // A result with no tip after it resumes play as it closes, once.
  ShowPVPPopup(*ui.popups, info, [&] { ++oks; }, [&] { ++resumed; });
  ui.Frames(2);
  dynamic_cast<PVPResultUIPopup*>(ui.popups->OpenedPopup())->OnOkClicked();
  ui.Frames(2);
  EXPECT_EQ(resumed, 2);
}

}  // namespace
}  // namespace orvik::features::pvp
