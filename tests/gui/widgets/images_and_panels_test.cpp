/*
 * Checks image geometry, panel and rectangle helpers, texture bookkeeping and shader properties,
 * mostly by loading nodes from markup and reading back meshes, transforms or component state. The
 * fixture installs the widgets and puts a bordered sprite into the shared canvas resources, which
 * the markup then refers to as test-frame. Some results can be read straight after loading or a
 * setter call, while fades, scrolling and redraws need host frames first. The log subscriber, the
 * texture unloader and the shader table are set outside the fixture, so the tests that set them
 * also take them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/materials/material_cache.h"
#include "generic/routines/routine.h"
#include "gui/toolkit/event_catcher.h"
#include "gui/toolkit/shader_utils.h"
#include "gui/widgets/gui_components.h"
#include "gui/widgets/mesh_renderers.h"
#include "gui/widgets/rotated_panels.h"
#include "gui/widgets/small_components.h"
#include "gui/widgets/special_images.h"
#include "gui/widgets/texture_info.h"
#include "gui/widgets/ui_extensions.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/system/log.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class ImagesTest : public platform::testing::WidgetTest {
 protected:
  ImagesTest() {
    InstallGuiComponents();
    // A 100 by 50 sprite with 20-pixel borders, at a density of one pixel a unit.
    static bool added = false;
    // The atlas goes into a shared object that outlives the fixture, and the fixture is
    // constructed anew for each test, so the static flag keeps test-frame from being added twice.
    if (!added) {
      auto atlas = std::make_unique<platform::SpriteAtlas>("test-images", 256);
      atlas->Add("test-frame", platform::Image(100, 50, {255, 255, 255, 255}), {20, 20, 20, 20});
      atlas->Build();
      platform::CanvasResources::Shared().AddAtlas(std::move(atlas));
      added = true;
    }
  }
  // Looks at the first part of the mesh; at(0) throws when the graphic has produced no parts, so a
  // missing mesh shows up as a failure here. Call it again after a change instead of keeping the
  // old reference.
  static const platform::Mesh& MeshOf(platform::Graphic& graphic) {
    return graphic.LocalMesh().parts.at(0).mesh;
  }
  // Finds the smallest x strictly greater than the bound. Passing the left edge itself skips the
  // outer vertices and yields the first inner cut; 1e9 comes back when no vertex qualifies.
  static float MinX(const platform::Mesh& mesh, float above) {
    float best = 1e9F;
    for (const auto& v : mesh.vertices) {
      if (v.position.x > above) best = std::min(best, v.position.x);
    }
    return best;
  }
};

TEST_F(ImagesTest, SlicedCutsKeepTheOrnamentAndSqueezeTheBands) {
  float cuts[6];
  glm::vec4 standard{0.1F, 0.3F, 0.3F, 0.1F};
  // On a length of 100 the fractions 0.1 and 0.3 cut at 10 and 30 from one end and at 90 and 70
  // from the other, leaving a middle piece of 40.
  SlicedImage::Cuts(standard, 100, 100, 100, 1, cuts);
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(cuts[i], (std::vector<float>{0, 10, 30, 70, 90, 100})[i], 1e-4) << i;
  // At 50 the middle piece keeps its 40 units, the two bands of 20 beside it shrink to nothing,
  // and the outer pieces share the remaining 10 as 5 each. That is why neighbouring cuts coincide
  // at 5 and at 45.
  SlicedImage::Cuts(standard, 50, 50, 100, 1, cuts);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(cuts[i], (std::vector<float>{0, 5, 5, 45, 45, 50})[i], 1e-4) << i;

  platform::Node& root = Load(R"(<SlicedImage anchor="center" size="200, 100" sprite="test-frame"/>)");
  const platform::Mesh& mesh = MeshOf(Get<SlicedImage>(root));
  // Six cuts an axis make five by five cells; at four vertices and six indices a cell that gives
  // 100 and 150.
  EXPECT_EQ(mesh.vertices.size(), 100U);
  EXPECT_EQ(mesh.indices.size(), 150U);
  // Without a sprite there are no borders to cut along, so a single quad of four vertices is
  // enough.
  platform::Node& plain = Load(R"(<SlicedImage anchor="center" size="200, 100"/>)");
  EXPECT_EQ(MeshOf(Get<SlicedImage>(plain)).vertices.size(), 4U);
}

TEST_F(ImagesTest, RotationsAndFlipsChooseTheTextureCorners) {
  // A half turn mirrors both axes and the horizontal flip undoes the left-right half of it, which
  // leaves a vertical mirror. The test sprite is plain white, so the difference can be seen in the
  // texture coordinates alone.
  platform::Node& root = Load(
      R"(<RotatedSimpleImage anchor="center" size="100, 50" sprite="test-frame" rotate="Turn180" flip="FlipHorizontally"/>)");
  auto& image = Get<RotatedSimpleImage>(root);
  const platform::Sprite* sprite = image.GetSprite();
  ASSERT_NE(sprite, nullptr);
  const platform::Mesh& mesh = MeshOf(image);
  // Mirrored top to bottom: the left edge keeps the left of the sprite, the bottom shows its top.
  EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(sprite->uv.x, sprite->uv.Top()));
  EXPECT_EQ(mesh.vertices[1].uv, glm::vec2(sprite->uv.x, sprite->uv.y));
  EXPECT_EQ(mesh.vertices[3].uv, glm::vec2(sprite->uv.Right(), sprite->uv.Top()));
  // Setting the rotation the image already has must not mark it for a rebuild; a real change must.
  image.SetRotation(ImageRotation::Turn180);
  EXPECT_FALSE(image.VerticesDirty());
  image.SetRotation(ImageRotation::Clockwise90);
  EXPECT_TRUE(image.VerticesDirty());
}

TEST_F(ImagesTest, ACustomDensityScalesTheBordersAndAtlasCoordinatesAreTheSpritesRectangle) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <CustomPPIImage id="normal" anchor="center" size="300, 300" sprite="test-frame" customPixelsPerUnit="100"/>
      <CustomPPIImage id="dense" anchor="center" size="300, 300" sprite="test-frame" customPixelsPerUnit="200"/>
    </Node>)");
  auto& normal = Get<CustomPPIImage>(root, "normal");
  auto& dense = Get<CustomPPIImage>(root, "dense");
  // The attribute 200 reads back as 2: the getter gives a scale factor, not the number written in
  // the markup.
  EXPECT_FLOAT_EQ(dense.customPixelsPerUnit(), 2);
  // The first inner cut lies a border in from the left edge at -150.
  EXPECT_NEAR(MinX(MeshOf(normal), -150), -130, 1e-3);
  // At twice the density the 20-pixel border covers 10 units, so the cut moves from -150 + 20 =
  // -130 to -150 + 10 = -140.
  EXPECT_NEAR(MinX(MeshOf(dense), -150), -140, 1e-3);

  platform::Sprite sprite;
  sprite.uv = {0, 0, 0.25F, 0.25F};
  // The result holds edges, not an origin and a size: for this rectangle the uv itself would read
  // 0, 0, 0.25, 0.25, while here the zero of the second edge comes last.
  EXPECT_EQ(SpriteExtensions::GetAtlasCoords(&sprite), glm::vec4(0, 0.25F, 0.25F, 0));
}

TEST_F(ImagesTest, HugeTilesAreCappedWithAnError) {
  std::string logged;
  auto id = platform::EngineLog::Subscribe([&](const platform::LogMessage& m) { logged += m.text; });
  // The borders leave a centre tile of 60 by 10 pixels, and the high density shrinks it further,
  // so filling 10000 by 10000 units tile by tile would go far past the vertex limit checked below.
  platform::Node& root = Load(
      R"(<CustomPPIImage anchor="center" size="10000, 10000" sprite="test-frame" type="Tiled" customPixelsPerUnit="1500"/>)");
  const platform::Mesh& mesh = MeshOf(Get<CustomPPIImage>(root));
  // Pending messages have to be delivered while the lambda is still subscribed. It must then be
  // unsubscribed before the test returns, because it writes to the local string by reference.
  platform::EngineLog::DeliverPending();
  platform::EngineLog::Unsubscribe(id);
  EXPECT_NE(logged.find("The tile size will be increased"), std::string::npos);
  EXPECT_LE(mesh.vertices.size(), 65000U);
  // The lower bound shows that the image is still tiled, with larger tiles, and has not collapsed
  // into a few quads.
  EXPECT_GT(mesh.vertices.size(), 1000U);
}

TEST_F(ImagesTest, ACustomMeshIsStretchedOverItsRectangleAndAFlatOneDividesByNothing) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <UiCustomMeshRenderer id="m" anchor="center" size="200, 100" points="0, 0; 10, 0; 10, 4" triangles="0; 1; 2" color="#ff0000"/>
      <UiCustomMeshRenderer id="flat" anchor="center" size="200, 100" points="0, 3; 10, 3; 5, 3" triangles="0; 1; 2"/>
    </Node>)");
  auto& m = Get<UiCustomMeshRenderer>(root, "m");
  const platform::Mesh& mesh = MeshOf(m);
  // The points span 10 by 4 and the rectangle 200 by 100, so x is scaled by 20 and y by 25 around
  // the centre: 0, 0 goes to -100, -50 and 10, 4 goes to 100, 50.
  EXPECT_EQ(mesh.vertices[0].position, glm::vec3(-100, -50, 0));
  EXPECT_EQ(mesh.vertices[2].position, glm::vec3(100, 50, 0));
  const platform::Mesh& flat = MeshOf(Get<UiCustomMeshRenderer>(root, "flat"));
  // The three points share y = 3, so the height to divide by is zero. The result must stay finite
  // and lands on the edge at 50, while x still stretches normally and its midpoint 5 goes to 0.
  for (const auto& v : flat.vertices) EXPECT_FLOAT_EQ(v.position.y, 50);
  EXPECT_FLOAT_EQ(flat.vertices[2].position.x, 0);

  // The colour was taken when the mesh was built.
  m.SetColor(platform::colors::White);
  EXPECT_EQ(MeshOf(m).vertices[0].color.g, 0);
  // RebuildMesh takes the colour afresh, so the green channel goes from red's 0 to white's 255.
  m.RebuildMesh();
  EXPECT_EQ(MeshOf(m).vertices[0].color.g, 255);
}

TEST_F(ImagesTest, RotatedPanelsFixedScalesAndGraphicLists) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Node id="frame" anchor="center" size="1080, 1920"/>
      <Node id="panel" anchor="center" size="10, 10">
        <RectTransformRotator _root="frame" _horizontalPadding="20" _verticalPadding="40"/>
      </Node>
      <Node id="big" scale="2, 2, 2"><Node id="badge"><ReferenceScale/><Graphic id="g"/><Graphic id="h" active="false"/></Node></Node>
      <Node id="none" scale="0, 0, 0"><Node id="lost" scale="3, 3, 3"><ReferenceScale/></Node></Node>
    </Node>)");
  platform::RectTransform& panel = platform::RectTransform::Of(*root.Find("panel"));
  // The panel is turned by 90 degrees, so its width comes from the frame's height: 1920 - 2 * 40 =
  // 1840. Its height comes from the frame's width: 1080 - 2 * 20 = 1040.
  EXPECT_EQ(panel.SizeDelta(), glm::vec2(1840, 1040));
  EXPECT_NEAR(root.Find("panel")->LocalEulerAngles().z, 90, 1e-3);
  platform::RectTransform::Of(*root.Find("frame")).SetSizeDelta({1920, 1080});
  // Resizing the frame reaches the panel without a host frame in between. The axes stay swapped:
  // 1080 - 80 = 1000 and 1920 - 40 = 1880.
  EXPECT_EQ(panel.SizeDelta(), glm::vec2(1000, 1880));

  // The parent's scale of 2 is cancelled by a local scale of 1 / 2, which brings the badge back to
  // a total of 1.
  EXPECT_NEAR(root.Find("big/badge")->LocalScale().x, 0.5F, 1e-6);
  // A parent scale of zero has no inverse, so the node keeps the scale of 3 it was given.
  EXPECT_EQ(root.Find("none/lost")->LocalScale(), glm::vec3(3));

  std::vector<generic::Ref<platform::Graphic>> list;
  ListExtensions::FillCache(list, *root.Find("big/badge"));
  // The list includes the graphic on the inactive node h, so filling it does not depend on what is
  // visible at the time.
  EXPECT_EQ(list.size(), 2U);
  ListExtensions::ToggleAll(list, false);
  // ToggleAll switches the graphic component off and leaves its node active, so other components
  // on the node are not affected.
  EXPECT_FALSE(Get<platform::Graphic>(root, "big/badge/g").Enabled());
  EXPECT_TRUE(root.Find("big/badge/g")->ActiveSelf());
}

TEST_F(ImagesTest, SmallComponentsPresetsFadesAndMargins) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Graphic id="g" size="10, 10"><ColorAutoPreset _presets="#ff0000; #00ff00; #0000ff"/></Graphic>
      <Node id="fade" size="10, 10"><CanvasGroup/><FadeComponent _time="0.5"/></Node>
      <Node id="box" anchor="stretch">
        <Label id="label" anchor="stretch" text="abc"/>
        <TextAutoAlignment _text="label"><_datas><Item characters="3" left="1" right="2" top="3" bottom="4"/></_datas></TextAutoAlignment>
      </Node>
    </Node>)");
  auto& preset = Get<ColorAutoPreset>(root, "g");
  // With three presets the last index is 2, so 7 is clamped to it and the graphic turns blue.
  preset.Setup(7);
  EXPECT_EQ(preset._preset, 2);
  EXPECT_EQ(Get<platform::Graphic>(root, "g").GetColor(), (platform::Color{0, 0, 1, 1}));

  auto& fade = Get<FadeComponent>(root, "fade");
  auto& group = Get<platform::CanvasGroup>(root, "fade");
  fade.Hide(false);
  // 15 frames fall inside the 0.5-second fade and 31 run past its end, where alpha must be exactly
  // 0.
  host.RunFrames(15);
  EXPECT_TRUE(fade.InTransition());
  host.RunFrames(16);
  EXPECT_EQ(group.Alpha(), 0);
  // Hiding at once on an inactive node must not switch the node back on.
  root.Find("fade")->SetActive(false);
  fade.Hide(true);
  EXPECT_FALSE(root.Find("fade")->ActiveSelf());

  // The four values go to the left, top, right and bottom margins in that order.
  auto& align = Get<TextAutoAlignment>(root, "box");
  host.RunFrames(1);
  EXPECT_EQ(align.Margins(), glm::vec4(1, 2, 3, 4));
  // The item applies to texts of 3 characters. The new text has 4 and matches no item, so the
  // margins fall back to zero on the next frame.
  Get<platform::Label>(root, "box/label").SetText("abcd");
  host.RunFrames(1);
  EXPECT_EQ(align.Margins(), glm::vec4(0));
}

TEST_F(ImagesTest, RectangleAndScrollViewOperations) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Node id="a" anchor="center" size="200, 100" pos="10, 20"/>
      <Graphic id="view" anchor="center" size="200, 200" color="#00000000">
        <ScrollRect horizontal="false"/>
        <Node id="content" anchor="top" pivot="0.5, 1" size="200, 1000"/>
      </Graphic>
    </Node>)");
  platform::RectTransform& a = platform::RectTransform::Of(*root.Find("a"));
  platform::Rect before = RectTransformExtensions::GetScreenRect(a);
  // A new pivot alone would shift the rectangle, since the anchored position refers to the pivot.
  // SetPivot has to move the position by the same amount for the screen rectangle to stay put.
  RectTransformExtensions::SetPivot(&a, {0, 0});
  platform::Rect after = RectTransformExtensions::GetScreenRect(a);
  EXPECT_EQ(before.Min(), after.Min());
  EXPECT_EQ(before.Size(), glm::vec2(200, 100));
  EXPECT_EQ(RectTransformExtensions::SetSizeDeltaY(a, 7), glm::vec2(200, 7));

  auto& scroll = Get<platform::ScrollRect>(root, "view");
  scroll.SetVerticalNormalizedPosition(0.9995F);
  // The two reset calls differ in the last flag alone: false leaves the position at 0.9995, true
  // takes the view to 0.
  ScrollRectExtensions::ResetVerticalPosition(scroll, true, false);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.9995F);
  ScrollRectExtensions::ResetVerticalPosition(scroll, true, true);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4);

  // Speed 2 takes half a second of frames, and lands exactly.
  auto routine = scroll.StartRoutine(ScrollRectExtensions::NormalizedSmoothScroll(scroll, 1, 2, true, true));
  // The scroll starts from the 0 left by the reset, so the distance is 1 and a speed of 2 gives
  // the half second. After 28 frames it is still short, and the next one lands on 1 without
  // passing it.
  host.RunFrames(28);
  EXPECT_LT(scroll.VerticalNormalizedPosition(), 1);
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
}

TEST_F(ImagesTest, TexturesOfAHierarchyAreCountedAndUnloadedExceptTheReserved) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Image id="a" sprite="test-frame" size="10, 10"/>
      <Node id="deep"><RawImage id="b" size="10, 10"/></Node>
    </Node>)");
  auto texture = platform::Texture::FromImage(platform::Image(64, 32));
  Get<platform::RawImage>(root, "deep/b").SetTexture(texture.get());
  TextureInfo::TextureSet set;
  TextureInfo::GetAllSpriteTextures(set, root);
  // The set holds the atlas texture behind the image and the one given to the raw image, which
  // sits a level deeper.
  ASSERT_EQ(set.size(), 2U);
  // 64 * 32 pixels at 4 bytes each are 8192 bytes, shown as 8KB.
  EXPECT_EQ(TextureInfo::GetTexturesInfo({texture.get()}), "Textures info: Total count: 1, 8KB");

  std::vector<platform::Texture*> unloaded;
  TextureInfo::UnloadAllSprites(root);  // with no unloader nothing happens
  TextureInfo::SetUnloader([&](platform::Texture& t) { unloaded.push_back(&t); });
  // Reserving the sprite protects the atlas texture it lies on, which the other tests still draw
  // with, so the raw image's texture is the one handed to the unloader.
  TextureInfo::ReserveSpriteTexture(Get<platform::CanvasImage>(root, "a").GetSprite());
  TextureInfo::UnloadAllSprites(root);
  // The unloader captures a local vector by reference, so it has to be cleared before the test
  // returns.
  TextureInfo::SetUnloader({});
  EXPECT_EQ(unloaded, (std::vector<platform::Texture*>{texture.get()}));
}

TEST_F(ImagesTest, AnEventCatcherCallsWhatIsSet) {
  platform::Node& root = Load(R"(<Graphic anchor="center" size="100, 100"><EventCatcher/></Graphic>)");
  auto& catcher = Get<EventCatcher>(root);
  std::vector<std::string> seen;
  catcher.PointerDown = [&](platform::PointerEventData&) { seen.push_back("down"); };
  catcher.PointerClick = [&](platform::PointerEventData&) { seen.push_back("click"); };
  catcher.PointerMove = [&](platform::PointerEventData&) { seen.push_back("move"); };
  host.PointerMove(CenterOf(root));
  // The tap lands where the pointer already rests, so it adds a press and a click but no second
  // move.
  host.Tap(CenterOf(root));
  host.RunFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"move", "down", "click"}));

  XELEventListener listener;
  // Called before a handler is set, so the listener has to skip an empty callback.
  listener.OnAccountIdChanged({});
  bool told = false;
  listener.AccountIdChanged = [&](ostrel::Guid) { told = true; };
  listener.OnAccountIdChanged({});
  EXPECT_TRUE(told);
}

// An image whose sprite has no texture yet waits in the canvas's list until it draws with one, and the
// diagnostic tells those destroyed while they waited.
TEST_F(ImagesTest, ImagesWaitingForTexturesAreListedAndTheLostOnesTold) {
  platform::Sprite bare{.name = "waiting-for-its-atlas", .size = {8, 8}};
  platform::Node& root = Load(R"(<Node anchor="stretch"><Image id="kept" size="10, 10"/>
      <Image id="lost" size="10, 10"/></Node>)");
  Get<platform::CanvasImage>(root, "kept").SetSprite(&bare);
  Get<platform::CanvasImage>(root, "lost").SetSprite(&bare);
  host.RunFrames(1);
  auto waiting = [&] {
    int count = 0;
    // Entries are counted by sprite name and by whether their image still exists, so the entry of
    // a destroyed image no longer adds to the count.
    for (const auto& entry : *ImageExtensions::TrackedTexturelessImages())
      count += entry.spriteName == bare.name && entry.image ? 1 : 0;
    return count;
  };
  EXPECT_EQ(waiting(), 2);
  // The path is read before Destroy, because the node cannot be found through the root afterwards.
  std::string lostPath = root.Find("lost")->Path();
  root.Find("lost")->Destroy();
  auto texture = platform::Texture::FromImage(platform::Image(8, 8));
  bare.texture = texture.get();
  // Giving the sprite a texture does not tell the image that uses it, so the image is marked dirty
  // to make it draw again in the next frame.
  Get<platform::CanvasImage>(root, "kept").SetVerticesDirty();
  host.RunFrames(1);
  EXPECT_EQ(waiting(), 0) << "an image that draws with a texture leaves the list";
  std::string told = ImageExtensions::TrackTexturelessImages();
  // rfind with position 0 can match at the very start alone, which makes this a prefix check.
  EXPECT_EQ(told.rfind("TexturelessImages:", 0), 0U);
  EXPECT_NE(told.find(lostPath + " (CanvasImage) " + lostPath + "  waiting-for-its-atlas"),
            std::string::npos);
}

// Properties are read and written by their index in the shader's listed table, by type.
TEST_F(ImagesTest, ShaderUtilsReadAndWriteByTheShadersPropertyTable) {
  // The table is shared through a static instance, so it is replaced here and reset to null at the
  // end of the test.
  engine::ShaderProperties::SetInstance(
      std::make_unique<engine::ShaderProperties>(engine::ShaderProperties::Parse(R"({"entries": [
      {"shader": "Test/Glow", "properties": [{"name": "_Color", "type": "Color"},
        {"name": "_Offset", "type": "Vector"}, {"name": "_Power", "type": "Float"},
        {"name": "_Blend", "type": "Range"}, {"name": "_MainTex", "type": "TexEnv"},
        {"name": "_GLOW", "type": "ShaderKeyword"}, {"name": "_Mask", "type": "TexEnv"}]}]})")));
  platform::Material material("Test/Glow");
  ASSERT_EQ(ShaderUtils::GetPropertyCount(material), 7);
  std::vector<int> types;
  for (int i = 0; i < 7; ++i) types.push_back(ShaderUtils::GetPropertyType(material, i));
  // Color, Vector, Float, Range and TexEnv map to 0 to 4. The keyword gives -1 but still takes up
  // index 5, so the texture after it stays at 6.
  EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 4, -1, 4}));
  EXPECT_EQ(ShaderUtils::GetPropertyName(material, 2), "_Power");
  EXPECT_EQ(std::get<float>(*ShaderUtils::GetProperty(material, 2)), 0.0F) << "unset reads as zero";

  ShaderUtils::SetProperty(material, 2, 1.5F);
  ShaderUtils::SetProperty(material, 3, platform::Color{1, 0, 0, 1});  // not a range's kind: ignored
  ShaderUtils::SetProperty(material, 5, 1.0F);                         // a keyword: neither read nor written
  EXPECT_EQ(material.GetFloat(platform::Material::PropertyId("_Power")), 1.5F);
  EXPECT_FALSE(material.Has(platform::Material::PropertyId("_Blend")));
  EXPECT_FALSE(ShaderUtils::GetProperty(material, 5).has_value());
  auto texture = platform::Texture::FromImage(platform::Image(4, 4));
  ShaderUtils::SetProperty(material, 6, texture.get());
  // The list has an entry for each texture property in table order, with null for an unset one:
  // _MainTex first, then _Mask.
  EXPECT_EQ(ShaderUtils::GetTextures(material), (std::vector<platform::Texture*>{nullptr, texture.get()}));

  // The indices run from 0 to 6. Outside them the type is -1 and the name empty, and a shader that
  // is not in the table has a count of 0.
  EXPECT_EQ(ShaderUtils::GetPropertyType(material, 7), -1);
  EXPECT_EQ(ShaderUtils::GetPropertyName(material, -1), "");
  EXPECT_EQ(ShaderUtils::GetPropertyCount(platform::Material("Unlisted")), 0);
  engine::ShaderProperties::SetInstance(nullptr);
}

}  // namespace
}  // namespace orvik::gui
