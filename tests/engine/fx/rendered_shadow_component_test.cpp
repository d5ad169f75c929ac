/*
 * Exercises the rendered shadow as a component: an orthographic camera looks down on the casters
 * and draws them into a texture, which a plate just above the ground shows. Beginning a frame fits
 * the camera and moves the casters to the shadow layer, and ending it moves them off again, so the
 * two calls must come in pairs. Most tests call them by hand on a shared rig, while the last one
 * lets a full capture do it and reads the pixels. Others cover caster filtering, target lifetime,
 * the blur's draw count and the template-based reference.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/fx/blur_effect.h"
#include "engine/fx/rendered_shadow.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/templates/template_ref.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"

namespace orvik::engine {
namespace {

// A layer index, not a mask: culling masks need 1U shifted by it.
constexpr int kShadowLayer = 8;

// A caster whose box is given outright, as a solid character would report it.
class BoxCaster final : public platform::WorldRenderable {
 public:
  // Reported as it stands, so moving the node does not move the bounds. Holds a centre and half
  // sizes.
  platform::Bounds box;
  void Append(platform::DrawList&, double) override {}
  std::optional<platform::Bounds> WorldBounds() const override { return box; }
};

// A shadow rig: the shadow's node with its camera (seeing only the shadow layer), a ground point and
// casters on layer 0.
struct ShadowRig {
  // Must stay first: the references below are initialized from it in the order they are declared.
  platform::World world;
  platform::Scene& scene = world.CreateScene("Shadow");
  platform::Node& ground = scene.CreateRoot("Ground");
  platform::Node& shadowNode = scene.CreateRoot("Shadow");
  platform::Camera& camera = shadowNode.AddComponent<platform::Camera>();
  BlurEffect& blur = shadowNode.AddComponent<BlurEffect>();
  // A pointer, because the component is added in the constructor body, after the camera has been
  // set up.
  RenderedShadow* shadow = nullptr;

  ShadowRig() {
    camera.orthographic = true;
    // The camera sees this one layer, so a caster shows up in the shadow only while it has been
    // moved there.
    camera.cullingMask = 1U << kShadowLayer;
    camera.depth = -1;
    // Zero alpha, so that areas without a caster stay transparent in the image.
    camera.background = {0, 0, 0, 0};
    shadow = &shadowNode.AddComponent<RenderedShadow>();
    shadow->ShadowPosition = generic::Ref<platform::Node>(&ground);
  }
};

TEST(RenderedShadowComponentTest, TheCameraIsFittedAboveTheCastersAndLooksDown) {
  ShadowRig rig;
  platform::Node& body = rig.scene.CreateRoot("Body");
  // Centre and half sizes: the box spans x -0.5..0.5, y 0..2 and z -0.25..0.25.
  body.AddComponent<BoxCaster>().box = {{0, 1, 0}, {0.5F, 1, 0.25F}};
  rig.shadow->SetShadowCasters({&body}, false);

  rig.shadow->OnBeginFrameRendering();
  // The larger horizontal half size plus the default margin: 0.5 + 0.2 = 0.7.
  EXPECT_FLOAT_EQ(rig.camera.orthographicSize, 0.7F);
  // The camera sits at the top of the box, 1 + 1 = 2, and its far plane at distance 2 reaches down
  // to y 0.
  EXPECT_EQ(rig.shadowNode.Position(), glm::vec3(0, 2, 0));
  EXPECT_FLOAT_EQ(rig.camera.nearClip, 0);
  EXPECT_FLOAT_EQ(rig.camera.farClip, 2);
  EXPECT_NEAR(glm::dot(rig.shadowNode.Forward(), glm::vec3(0, -1, 0)), 1, 1e-5);
  // The caster is on the shadow layer only between begin and end.
  EXPECT_EQ(body.Layer(), kShadowLayer);
  // The plate lies 0.01 above the ground and spans the camera's view.
  const auto& plate = rig.shadow->Plate()->GetMesh().vertices;
  ASSERT_EQ(plate.size(), 4U);
  // The plate's vertices are in the shadow node's space, which looks down, so they are taken to
  // world space before comparing.
  glm::vec3 corner = rig.shadowNode.TransformPoint(plate[0].position);
  EXPECT_NEAR(corner.y, 0.01F, 1e-5);
  EXPECT_NEAR(std::abs(corner.x), 0.7F, 1e-5);
  rig.shadow->OnEndFrameRendering();
  EXPECT_EQ(body.Layer(), 0);

  // Changed while the caster is unusable, so an unchanged 0.7 proves that no new fit was made.
  rig.shadow->MinSize = 2;
  body.SetActive(false);  // no usable caster: the last fit stays
  rig.shadow->OnBeginFrameRendering();
  EXPECT_FLOAT_EQ(rig.camera.orthographicSize, 0.7F);
  rig.shadow->OnEndFrameRendering();
  body.SetActive(true);
  rig.shadow->OnBeginFrameRendering();
  // The minimum is a full width: 2 / 2 + 0.2 = 1.2, more than the 0.7 the box needs.
  EXPECT_FLOAT_EQ(rig.camera.orthographicSize, 1.2F);
  rig.shadow->OnEndFrameRendering();

  // A set layer replaces the casters' own: after the frame the body is on 5, not back on 0.
  rig.shadow->Layer = 5;
  rig.shadow->OnBeginFrameRendering();
  rig.shadow->OnEndFrameRendering();
  EXPECT_EQ(body.Layer(), 5);
}

TEST(RenderedShadowComponentTest, CastersAreRenderersThatCastShadows) {
  ShadowRig rig;
  platform::Node& hero = rig.scene.CreateRoot("Hero");
  hero.AddComponent<BoxCaster>();
  platform::Node& cape = hero.AddChild("Cape");
  cape.AddComponent<BoxCaster>();
  cape.SetActive(false);
  platform::Node& glow = hero.AddChild("Glow");
  glow.AddComponent<BoxCaster>().SetCastsShadows(false);
  platform::Node& bare = hero.AddChild("Bare");

  // The flag is false, so only the listed nodes count: the repeated hero is kept once, and bare
  // has no renderer.
  EXPECT_EQ(rig.shadow->FindRenderers({&hero, &hero, &bare}, false), std::vector<platform::Node*>{&hero});
  // With the flag true children are searched as well; glow is still left out because it casts no
  // shadow.
  EXPECT_EQ(rig.shadow->FindRenderers({&hero, &rig.shadowNode}, true),
            (std::vector<platform::Node*>{&hero, &cape}));  // inactive ones too; the plate is not one

  // Setting the list applies the filter, so a node that casts no shadow leaves it empty.
  rig.shadow->SetShadowCasters({&glow}, false);
  EXPECT_TRUE(rig.shadow->ShadowCasters().empty());
  rig.shadow->AddShadowCaster(&glow, false);  // taken as it is, even twice
  rig.shadow->AddShadowCaster(&glow, false);
  EXPECT_EQ(rig.shadow->ShadowCasters().size(), 2U);
  rig.shadow->AddShadowCaster(&hero, true);  // repeats dropped
  // The two glow entries shrink to one, then hero and its child cape follow, which makes three.
  ASSERT_EQ(rig.shadow->ShadowCasters().size(), 3U);
  EXPECT_EQ(rig.shadow->ShadowCasters()[0].object.Get(), &glow);
  EXPECT_EQ(rig.shadow->ShadowCasters()[2].object.Get(), &cape);
}

TEST(RenderedShadowComponentTest, WithoutACameraTheShadowStaysInert) {
  platform::World world;
  platform::Node& node = world.CreateScene("S").CreateRoot("Shadow");
  auto& shadow = node.AddComponent<RenderedShadow>();
  EXPECT_EQ(shadow.RenderTexture(), nullptr);
  // -1 stands for no layer, since without a camera there is no culling mask to read one from.
  EXPECT_EQ(shadow.FindCameraRenderLayer(), -1);
  shadow.OnBeginFrameRendering();  // nothing to move, nothing fitted
  shadow.OnEndFrameRendering();
}

TEST(RenderedShadowComponentTest, TheTargetIsRemadeAndReleasedOnce) {
  ShadowRig rig;
  platform::RenderTarget* first = rig.shadow->RenderTexture();
  ASSERT_NE(first, nullptr);
  // 64 is the default size. It is checked now, because first must not be used once the target has
  // been remade.
  EXPECT_EQ(first->Width(), 64);
  EXPECT_EQ(first->Name(), "RenderTexture:RenderedShadow");
  EXPECT_EQ(rig.camera.TargetTexture(), first);
  rig.shadow->RenderTextureSize = 32;
  rig.shadow->CreateRenderTarget();
  EXPECT_EQ(rig.shadow->RenderTexture()->Width(), 32);
  // The camera has to be pointed at the new target, or it would go on drawing into the old one.
  EXPECT_EQ(rig.camera.TargetTexture(), rig.shadow->RenderTexture());
  rig.shadow->DestroyRenderTarget();
  // The second call finds nothing left to release and must do no harm.
  rig.shadow->DestroyRenderTarget();
  // Detached, so that the camera does not keep a target that no longer exists.
  EXPECT_EQ(rig.camera.TargetTexture(), nullptr);
  EXPECT_EQ(rig.shadow->RenderTexture(), nullptr);
}

TEST(RenderedShadowComponentTest, TheBlurWorksAtAQuarterOfTheImage) {
  platform::Renderer counting(false);
  platform::World world;
  auto& blur = world.CreateScene("S").CreateRoot("Blur").AddComponent<BlurEffect>();
  auto image = platform::RenderTarget::Create(64, 64);
  // One draw down, one per iteration and one back: 1 + 3 + 1 = 5, and with no iterations 1 + 0 + 1
  // = 2.
  for (auto [iterations, draws] : {std::pair{3, 5}, std::pair{0, 2}}) {
    blur.iterations = iterations;
    // Counts add up otherwise, and the second case would include the first one's draws.
    counting.ResetStats();
    blur.OnRenderImage(counting, *image);
    // A quarter of each side: 64 / 4 = 16.
    EXPECT_EQ(blur.LastWidth(), 16);
    EXPECT_EQ(blur.LastHeight(), 16);
    EXPECT_EQ(counting.Stats().drawCalls, draws) << iterations;  // down, each pass, back
  }
}

TEST(RenderedShadowComponentTest, TheRefPlacesTheShadowAndHidesItByItsAlpha) {
  platform::World world;
  auto& registry = platform::ComponentRegistry::Global();
  // Both sets must be registered before the template is built, since its tags name components from
  // each.
  platform::InstallWorldComponents(registry);
  InstallShadowComponents(registry);
  // The directory does not exist on purpose: the one template comes from AddSource.
  platform::TemplateLibrary library(world, "/nonexistent");
  library.AddSource("fx/shadow", R"(<Node><Camera orthographic="true"/><BlurEffect/>
    <RenderedShadow shadowColor="#00000099" casterLayer="-1"/></Node>)");
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& ground = scene.CreateRoot("Ground");
  platform::Node& hero = scene.CreateRoot("Hero");
  hero.AddComponent<BoxCaster>();
  platform::Node& owner = scene.CreateRoot("Owner");
  // Kept inactive while the fields are filled in, because activation is what builds the shadow
  // from them.
  owner.SetActive(false);
  auto& ref = owner.AddComponent<RenderedShadowRef>();
  ref.Prefab = platform::TemplateRef(library, "fx/shadow");
  ref.ShadowPosition = generic::Ref<platform::Node>(&ground);
  ref.ShadowCasters = {generic::Ref<platform::Node>(&hero)};
  owner.SetActive(true);

  ASSERT_NE(ref.Shadow(), nullptr);
  EXPECT_EQ(ref.Instance()->Name(), "RenderedShadowInstance");
  EXPECT_EQ(ref.Instance()->Parent(), &owner);
  EXPECT_EQ(ref.Shadow()->ShadowPosition.Get(), &ground);
  ASSERT_EQ(ref.Shadow()->ShadowCasters().size(), 1U);
  const float shown = ref.Shadow()->ShadowColor.a;
  // The template's alpha 0x99 is 153, and 153 / 255 = 0.6.
  EXPECT_NEAR(shown, 0.6F, 0.01F);
  ref.SetShow(false);
  EXPECT_EQ(ref.Shadow()->ShadowColor.a, 0);
  ref.SetShow(true);
  // Hiding sets the alpha to 0, so showing must bring back exactly the value from before.
  EXPECT_EQ(ref.Shadow()->ShadowColor.a, shown);
  ref.SetShadowLayer(5);
  // The layer goes to the instance's node and to the shadow's own setting, so the two agree.
  EXPECT_EQ(ref.Instance()->Layer(), 5);
  EXPECT_EQ(ref.Shadow()->Layer, 5);

  // Kept to compare addresses only; the node must not be read after the rebuild.
  platform::Node* first = ref.Instance();
  ref.CreateRenderShadow({});  // rebuilt without casters: the old instance goes
  EXPECT_NE(ref.Instance(), first);
  EXPECT_TRUE(ref.Shadow()->ShadowCasters().empty());
}

// The whole pass on GL: a tilted white card above a grey floor leaves a soft dark patch under it,
// and the card keeps its own layer afterwards.
class RenderedShadowGlTest : public platform::testing::GlTest {};

TEST_F(RenderedShadowGlTest, ACardCastsASoftShadowOnTheGround) {
  ShadowRig rig;
  rig.shadow->ShadowColor = {0.05F, 0.02F, 0.1F, 0.85F};
  rig.shadow->VolumeExtension = 0.6F;  // room for the blur to fade out before the plate's edge
  platform::Node& card = rig.scene.CreateRoot("Card");
  auto& sprite = card.AddComponent<platform::SpriteRenderer>();
  sprite.size = {1, 1.4F};
  sprite.color = {0.9F, 0.3F, 0.2F, 1};
  card.SetPosition({0, 0.75F, 0.2F});
  card.SetLocalEulerAngles({50, 0, 0});  // leaning back, so that it has a footprint seen from above
  rig.shadow->SetShadowCasters({&card}, false);

  platform::Node& eye = rig.scene.CreateRoot("Eye");
  auto& view = eye.AddComponent<platform::Camera>();
  view.cullingMask = 1U | 1U << kShadowLayer;  // the card is seen while it visits the shadow's layer
  // There is no floor mesh: this background is the grey floor, and the shadow's plate is drawn
  // over it.
  view.background = {0.55F, 0.55F, 0.6F, 1};
  eye.SetPosition({0, 2.2F, -3.2F});
  eye.LookAt({0, 0.3F, 0});

  platform::WorldView world(rig.world);
  world.SetScreenSize({kWidth * 2, kHeight * 2});
  auto captured = world.Capture(*renderer, {kWidth * 2, kHeight * 2});
  ASSERT_TRUE(captured.Ok()) << captured.ErrorText();
  platform::testing::SaveForViewing(*captured, "rendered_shadow");
  EXPECT_EQ(card.Layer(), 0);
  // The capture has to run both frame callbacks; a missed end would leave the card on the shadow
  // layer.
  EXPECT_FALSE(rig.shadow->InRenderState());

  // The floor's colour far to the side, and darker ground just below the card's lower edge.
  const platform::Rgba8 floor = captured->At(4, 120);
  // 0.55 * 255 is about 140, the background's red.
  EXPECT_NEAR(floor.r, 140, 3);
  int darker = 0;
  for (int x = 40; x < 88; ++x) {
    platform::Rgba8 p = captured->At(x, 72);
    // Both channels must drop by more than 30. The card's own red, 0.9, is brighter than the
    // floor's, so its pixels are not counted as shadow.
    if (p.r + 30 < floor.r && p.b + 30 < floor.b) ++darker;
  }
  // More than 10 of the 48 pixels scanned in this row must be darkened.
  EXPECT_GT(darker, 10);
}

}  // namespace
}  // namespace orvik::engine
