// The castle scene over the world map: its castles intact or ruined with a siege's swords, the shield,
// and the owners' plates, the realm's NPC owners by default, each reporting its index when tapped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/realms/castles/castle_render.h"
#include "features/realms/install.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/hero_animated_avatar.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::realms {
namespace {

// Each test runs once for each orientation, with true for landscape at 1280 by 720 and false for
// portrait at 720 by 1280.
class CastleRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  CastleRenderTest() : ui(GetParam()) {
    // Components have to be registered before the template is instantiated, since its nodes are
    // built from them.
    ui::testing::InstallTestComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    // Expected and not asserted, because GoogleTest's fatal assertions return from the function
    // and cannot be used in a constructor.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.library->AddSource("test/castle_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"realms/castle_render\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/castle_canvas", nullptr);
    // The search includes inactive nodes, so the render is found even if its node starts hidden.
    // It is null if the template has none, which is why each test checks it first.
    render = root.GetComponentInChildren<CastleRender>(platform::Search::IncludeInactive);
  }
  std::string Title(std::size_t k) { return std::string(render->_userIcons[k]->_title->Text()); }
  // A missing node counts as not shown, and so does one whose parent is switched off.
  bool Shown(const generic::Ref<platform::Node>& node) { return node.Get() && node->ActiveInHierarchy(); }
  template <class C>
  bool Shown(const generic::Ref<C>& part) {
    return part.Get() && part->OwnerNode().ActiveInHierarchy();
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  CastleRender* render = nullptr;
};

TEST_P(CastleRenderTest, TheNpcOwnersStandUntilTheRealmNamesItsOwnAndATapReportsTheOwner) {
  ASSERT_NE(render, nullptr);
  // Null asks for the default owners, while a list, even a short one, replaces them.
  render->SetData(nullptr);
  ui.Frames(2);
  // Asserted because Title and the checks below index the plates without a bounds check.
  ASSERT_EQ(render->_userIcons.size(), 4u);
  EXPECT_EQ(Title(0), "The Iron King");
  EXPECT_EQ(Title(3), "Warden of the South");
  for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(Shown(render->_userIcons[k]->_icon)) << k;
  EXPECT_FALSE(Shown(render->_userIcons[1]->_avatar)) << "only the king is animated";

  std::vector<std::int32_t> clicks;
  render->PlayerClicked.Subscribe(
      generic::Handler<std::int32_t>::Closure(this, [&clicks](std::int32_t k) { clicks.push_back(k); }));
  render->_userIcons[2]->OnClick();
  render->OnCastlePlayerClick();
  // A plate reports its own index, here 2, and the castle's own player reports -1, which can't be
  // mistaken for a plate.
  EXPECT_EQ(clicks, (std::vector<std::int32_t>{2, -1}));

  CastleUserUIData king;
  king.title = "Vex the Unbowed Keeper of Gloomdelver";
  king.icon = "npc_rune_king";
  CastleUserUIData admin;
  admin.title = "Mora";
  // Two owners for four plates: plate 0 gets a name and a look, plate 1 a name only, and plate 2
  // has no owner and is hidden. SetData takes a pointer, so the list stays in scope until the
  // checks are done.
  const std::vector<CastleUserUIData> owners{king, admin};
  render->SetData(&owners);
  ui.Frames(1);
  EXPECT_EQ(Title(0), "Vex the Unbowed Keeper of Gloomdelver");
  EXPECT_FALSE(Shown(render->_userIcons[1]->_icon)) << "an owner with no look shows his name only";
  EXPECT_FALSE(Shown(render->_userIcons[2]->_actives[0])) << "an outpost without an admin shows no plate";
}

TEST_P(CastleRenderTest, EachCastleShowsRuinedOrIntactWithItsSiegeAndOutsideIndicesChangeNothing) {
  ASSERT_NE(render, nullptr);
  CastleScene* scene = render->Castle();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->Count(), 4);
  EXPECT_EQ(render->Castle(), scene) << "made once";
  scene->SetupShield(true);
  // The flags are ruined, then besieged: castle 0 stands under siege and castle 2 is a ruin
  // without one.
  scene->SetupCastle(0, false, true);
  scene->SetupCastle(2, true, false);
  // Valid indices run from 0 to 3, so 4 and -1 lie just outside on either end. Castle 3 is checked
  // below because an index clamped to the last castle would show there.
  scene->SetupCastle(4, true, true);
  scene->SetupCastle(-1, true, true);
  render->SetData(nullptr);
  ui.Frames(2);
  EXPECT_TRUE(Shown(scene->_shield));
  EXPECT_TRUE(Shown(scene->_mains[0]));
  EXPECT_TRUE(Shown(scene->_battles[0]));
  EXPECT_FALSE(Shown(scene->_mains[2]));
  EXPECT_TRUE(Shown(scene->_ruins[2]));
  EXPECT_FALSE(Shown(scene->_ruins[3]));
  EXPECT_FALSE(Shown(scene->_battles[3]));
  // The picture is taken only when there is a window to draw in; the other checks run without one.
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("castle_scene_") + (GetParam() ? "landscape" : "portrait"));
  // Going back to the default must undo all three changes: the shield, the ruin of castle 2 and
  // the siege of castle 0.
  scene->SetupDefault();
  EXPECT_FALSE(Shown(scene->_shield));
  EXPECT_TRUE(Shown(scene->_mains[2]));
  EXPECT_FALSE(Shown(scene->_battles[0]));
  render->Toggle(false);
  EXPECT_FALSE(render->IsActive());
}

// Bool() yields false and true, and the names given here take the place of bare numbers in the
// test list.
INSTANTIATE_TEST_SUITE_P(Orientations, CastleRenderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::realms
