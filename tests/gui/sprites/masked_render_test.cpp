/*
 * Renders three images through a real GL context and compares single pixels of the captured frame
 * with exact colours. An atlas built in memory supplies a gold square and a disc. It has to be
 * registered before the markup loads, because the instant binds look their names up in it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/sprites/image_masked_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/gui_components.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

using platform::Rgba8;

// A white disc on transparency: the mask.
platform::Image Disc(int size) {
  platform::Image image(size, size);
  float r = size / 2.0F;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A pixel is white when its centre lies within the radius. For size 32 the radius is 16:
      // pixel (0, 0) is 15.5 off on both axes, 480.5 against 256, and stays transparent, while (0,
      // 15) gives 240.5 and is white.
      float dx = x + 0.5F - r, dy = y + 0.5F - r;
      if (dx * dx + dy * dy <= r * r) image.Set(x, y, {255, 255, 255, 255});
    }
  return image;
}

class MaskedRenderTest : public platform::testing::WidgetTest {
 protected:
  MaskedRenderTest() {
    InstallGuiComponents();
    SpriteManager::Reset();
  }
  // The registered atlas is a local of the test body, so its registration is cleared before
  // another test can search it.
  ~MaskedRenderTest() override { SpriteManager::Reset(); }
};

// The mask reaches the screen: a gold square drawn through a round mask loses its corners, and a
// modifier that lays only the sprite's left half onto the mask leaves the right half out.
TEST_F(MaskedRenderTest, AMaskedImageIsDrawnThroughItsMask) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  platform::Renderer renderer;
  platform::SpriteAtlas atlas("masked", 128);
  atlas.Add("gold", platform::Image(32, 32, {230, 180, 60, 255}));
  atlas.Add("round", Disc(32));
  atlas.Build();
  SpriteManager::RegisterAtlases({&atlas});
  Load(R"(<Node anchor="stretch">
      <Image id="plain" anchor="bottom-left" pivot="0, 0" pos="20, 20" size="96, 96">
        <ImageBind instant="true" spriteName="gold"/>
      </Image>
      <Image id="round" anchor="bottom-left" pivot="0, 0" pos="140, 20" size="96, 96">
        <ImageMaskedBind instant="true" templateShader="UI/Masked" maskSprite="round" spriteName="gold"/>
      </Image>
      <Image id="half" anchor="bottom-left" pivot="0, 0" pos="260, 20" size="96, 96">
        <ImageMaskedBind instant="true" templateShader="UI/Masked" maskSprite="round" spriteName="gold"
                        spriteCoords="0, 0, 0.5, 1"/>
      </Image>
    </Node>)");
  host.RunFrames(2);
  const Rgba8 background{20, 16, 28, 255};
  auto frame = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ColorFromBytes(20, 16, 28));
  ASSERT_TRUE(frame.Ok()) << frame.ErrorText();
  platform::testing::SaveForViewing(frame.Value(), "gui_masked_image");

  // Rows are top first; images sit 20 pixels above the bottom edge.
  int bottom = host.ScreenSize().y - 1 - 20;
  // Turns a height above the images' lower edge into a row of the frame. On a screen 720 high,
  // bottom is 699 and at(24, 4) reads row 695.
  auto at = [&](int x, int up) { return frame.Value().At(x, bottom - up); };
  const Rgba8 gold{230, 180, 60, 255};
  EXPECT_EQ(at(24, 4), gold) << "an image without a mask keeps its corners";
  EXPECT_EQ(at(188, 48), gold) << "the middle of the disc";
  EXPECT_EQ(at(144, 4), background) << "a corner outside the disc";
  // The left half covers x 260 to 308, so the disc becomes an ellipse centred at 284 with half
  // axes 24 and 48. Column 330 is past it, and (304, 4) is 20/24 and 44/48 off, outside.
  EXPECT_EQ(at(286, 48), gold) << "the left half, stretched over the whole mask";
  EXPECT_EQ(at(330, 48), background) << "the right half lies beyond the mask";
  EXPECT_EQ(at(304, 4), background) << "the stretched disc's corner";
}

}  // namespace
}  // namespace orvik::gui
