/*
 * These tests drive the effects mediator over its overlay and check which damage numbers and
 * monster drops appear, where they start and how they fade. Calls to the mediator, or a kill sent
 * through the notifier, switch on effects that the view already holds, and the tests read the
 * results from the view's lists. Time moves only when a test runs or advances the host. The panel
 * offsets are static members of the base camera, shared by all the tests, so whoever changes them
 * has to set them back to zero.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/orientation/screen.h"
#include "engine/rendering/game_camera.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/numbers/big_number.h"
#include "model/events/mobs_events.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "ui/clicker/effects_ui_mediator.h"
#include "ui/scene/game_camera.h"
#include "ui/scene/tap_damage_fx.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using config::LootType;
using model::TapType;

// The game's own overlay template on a headless canvas, bound to its mediator.
class EffectsOverlayTest : public ::testing::Test {
 protected:
  EffectsOverlayTest() {
    InstallTestComponents();
    engine::screen::Set({1280, 720});
    library.LoadTheme();
    library.AddSource("test/effects_canvas",
                      R"(<Canvas anchor="stretch"><Use template="views/effects_view"/></Canvas>)");
    platform::Node& root = library.Instantiate("test/effects_canvas", nullptr);
    view = root.GetComponentInChildren<EffectsUIView>();
    // The game camera as the clicker's scene places it: behind and above the fighting spot.
    platform::Node& eye = scene.Holder().AddChild("GameCamera");
    eye.SetPosition({0, 2.2F, -12});
    eye.AddComponent<platform::Camera>().fieldOfView = 40;
    camera = &eye.AddComponent<scene::GameCamera>();
    // The container has to know itself, the camera and the notifier before BuildUp, which fills
    // the mediator's dependencies from it.
    container.RegisterInstance<framework::IGlobalContainer>(container)
        .RegisterInstance<engine::IGameCamera>(*camera)
        .RegisterSingleton<framework::INotifier<model::IMobsEvent>, framework::Notifier<model::IMobsEvent>>();
    container.BuildUp(mediator);
    // The cast matters because std::any remembers the exact pointer type: a stored EffectsUIView*
    // could not be taken out again as a BaseView*.
    mediator.Initialize({std::any(static_cast<BaseView*>(view))});
    host.RunFrames(1);
  }
  // The mediator is removed while the container and the notifier it was built with still exist.
  // The offsets outlive the fixture, so they are cleared here for the next test.
  ~EffectsOverlayTest() override {
    mediator.Remove();
    container.Dispose();
    engine::BaseGameCamera::LeftOffset = 0;
    engine::BaseGameCamera::TopOffset = 0;
    engine::BaseGameCamera::RightOffset = 0;
  }

  int Active() const {
    int count = 0;
    for (const auto& fx : view->TapDamageEffects()) count += fx->IsActive() ? 1 : 0;
    return count;
  }
  // Returns the first drop in use, or null when there is none. A test that shows several drops
  // must let the earlier one end first, or it may get the old one back.
  const MonsterDropUIFX* ActiveDrop() const {
    for (const auto& fx : view->MonsterDropEffects())
      if (fx->IsActive()) return fx.Get();
    return nullptr;
  }

  // The order of these members counts: the library and the scene are initialised from the host's
  // world, and the mediator is destroyed before the container it was built from.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("UI");
  framework::Container container;
  EffectsUIMediator mediator;
  EffectsUIView* view = nullptr;
  scene::GameCamera* camera = nullptr;
};

// The checks fall at 0.2, 0.5 and 0.8 seconds: fully opaque but already higher, then partly faded,
// then switched off.
TEST_F(EffectsOverlayTest, ANumberFloatsUpAndFadesAfterAQuarterSecond) {
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->TapDamageEffects().empty());
  mediator.ShowTapDamageEffect(generic::Quad::Parse("1.5E+20"), TapType::Normal);
  const scene::TapDamageUIFX* fx = view->TapDamageEffects().front().Get();
  ASSERT_TRUE(fx->IsActive());
  // Always the short form: never scientific notation.
  EXPECT_EQ(fx->_text->Text(), generic::BigNumber::ShortenToString(generic::Quad::Parse("1.5E+20"), false));
  EXPECT_EQ(fx->_text->Text().find('E'), std::string::npos);
  // The const_cast is there because RectTransform::Of is called with a mutable node while the
  // effect is const; the position is only read.
  const float start =
      platform::RectTransform::Of(const_cast<platform::Node&>(fx->OwnerNode())).AnchoredPosition().y;
  host.Advance(0.2);
  EXPECT_FLOAT_EQ(fx->_text->GetColor().a, 1);
  EXPECT_GT(platform::RectTransform::Of(const_cast<platform::Node&>(fx->OwnerNode())).AnchoredPosition().y,
            start);
  host.Advance(0.3);
  EXPECT_GT(fx->_text->GetColor().a, 0);
  EXPECT_LT(fx->_text->GetColor().a, 1);
  host.Advance(0.3);
  EXPECT_FALSE(fx->IsActive());
  EXPECT_FALSE(fx->_text->Enabled());
}

TEST(GameAreaCentreTest, TheMiddleOfTheGameAreaFollowsThePanelsOffsets) {
  struct Case {
    float w, h, left, top, right;
    glm::vec2 offset;
  };
  // Across, the middle moves by half the difference of the side panels: 480 and 320 give 80.
  // Downwards it moves by half the top bar, 200 giving -100. For two 600 wide panels on 1024 the
  // width stops at zero, so the area collapses onto the left panel's edge, and 600 less half of
  // 1024 is 88.
  const Case cases[] = {
      {1280, 720, 0, 0, 0, {0, 0}},         // nothing in the way
      {1280, 720, 480, 0, 0, {240, 0}},     // the heroes list on the left
      {1280, 720, 480, 0, 480, {0, 0}},     // a panel open on each side: the strip between them
      {1280, 720, 480, 0, 320, {80, 0}},    // a narrower one on the right
      {720, 1280, 0, 200, 0, {0, -100}},    // portrait: the bar on top
      {2000, 720, 0, 0, 0, {0, 0}},         // a wide screen keeps the area centred
      {2000, 720, 100, 0, 300, {-100, 0}},  // and its panels stand inside that area
      {1024, 768, 600, 0, 600, {88, 0}},    // panels wider than the screen leave no area, never less
      {0, 0, 480, 0, 480, {0, 0}},          // no screen yet
  };
  for (const Case& c : cases) {
    engine::BaseGameCamera::LeftOffset = c.left;
    engine::BaseGameCamera::TopOffset = c.top;
    engine::BaseGameCamera::RightOffset = c.right;
    const glm::vec2 offset = scene::GameCamera::GameAreaCentreOffset(c.w, c.h);
    EXPECT_FLOAT_EQ(offset.x, c.offset.x) << c.w << "x" << c.h << " left " << c.left << " right " << c.right;
    EXPECT_FLOAT_EQ(offset.y, c.offset.y) << c.w << "x" << c.h << " left " << c.left << " right " << c.right;
    EXPECT_GE(scene::GameCamera::GetRect(c.w, c.h).width, 0);
  }
  // This test has no fixture to tidy up after it, so it clears the shared offsets itself.
  engine::BaseGameCamera::LeftOffset = 0;
  engine::BaseGameCamera::TopOffset = 0;
  engine::BaseGameCamera::RightOffset = 0;
}

TEST_F(EffectsOverlayTest, NumbersAndDropsStartOnTheMonsterWhereverThePanelsLeaveTheScene) {
  // Where a number stands on the screen, in pixels from the bottom left.
  auto onScreen = [](const platform::Component& fx, const platform::Graphic& graphic) {
    const glm::vec2 units =
        platform::RectTransform::Of(const_cast<platform::Node&>(fx.OwnerNode())).AnchoredPosition();
    // The anchored position counts canvas units from the middle of the screen. Scaling gives
    // pixels, and adding half the screen moves the origin to the corner, so (0, 0) on 1280 by 720
    // becomes (640, 360).
    return units * graphic.OwnerCanvas()->ScaleFactor() + engine::screen::Size() / 2.0F;
  };
  struct Case {
    glm::vec2 screen;
    float left, top, right;
  };
  // Landscape with the side panel open and closed to its tabs, with a right panel open beside the
  // heroes list too, and portrait under the top bar.
  for (const Case& c : {Case{{1280, 720}, 752, 62, 0}, Case{{1280, 720}, 112, 62, 0},
                        Case{{1280, 720}, 479, 40, 479}, Case{{720, 1280}, 0, 200, 0}}) {
    engine::screen::Set(c.screen);
    camera->Camera()->SetScreenSize(c.screen);
    engine::BaseGameCamera::LeftOffset = c.left;
    engine::BaseGameCamera::TopOffset = c.top;
    engine::BaseGameCamera::RightOffset = c.right;
    // The screen size and the offsets must be in place before this call, and the monster's point
    // is projected only after it, so that it reflects this case's viewport.
    camera->UpdateViewport();
    const glm::vec3 monster = camera->Camera()->WorldToScreenPoint(EffectsUIMediator::MonsterBody);
    // With 479 wide panels on both sides of 1280, for example, the monster has to stand between
    // 479 and 801.
    ASSERT_GT(monster.x, c.left) << "the monster stands in the free part of the screen";
    ASSERT_LT(monster.x, c.screen.x - c.right) << "and not behind a right panel";
    // Three seconds let the previous case's number and drop run out, so that the first number is
    // free again and ActiveDrop finds the new drop.
    host.Advance(3);
    mediator.ShowTapDamageEffect(generic::Quad(2), TapType::Normal);
    mediator.ShowMonsterDrop(LootType::Soul, "1");
    const scene::TapDamageUIFX& tap = *view->TapDamageEffects()[0];
    const MonsterDropUIFX& drop = *ActiveDrop();
    const float unit = tap._text->OwnerCanvas()->ScaleFactor();
    // The number wanders up to 30 units either side of the body; the drop starts 100 units under it.
    EXPECT_NEAR(onScreen(tap, *tap._text).x, monster.x, 31 * unit) << c.screen.x << " left " << c.left;
    EXPECT_NEAR(onScreen(tap, *tap._text).y, monster.y, 1) << c.screen.x << " left " << c.left;
    EXPECT_NEAR(onScreen(drop, *drop._text).x, monster.x, 1) << c.screen.x << " left " << c.left;
    EXPECT_NEAR(onScreen(drop, *drop._text).y, monster.y - 100 * unit, 1) << c.screen.x;
  }
}

TEST_F(EffectsOverlayTest, ACriticalNumberIsLargerAndInItsOwnColour) {
  mediator.ShowTapDamageEffect(generic::Quad(7), TapType::Normal);
  // The first number is still showing, so the second tap takes the next one in the list.
  mediator.ShowTapDamageEffect(generic::Quad(70), TapType::Crit);
  const scene::TapDamageUIFX& normal = *view->TapDamageEffects()[0];
  const scene::TapDamageUIFX& crit = *view->TapDamageEffects()[1];
  EXPECT_FLOAT_EQ(normal.OwnerNode().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(crit.OwnerNode().LocalScale().x, 1.3F);
  EXPECT_FLOAT_EQ(crit.OwnerNode().LocalScale().z, 1);
  EXPECT_EQ(crit._text->GetColor(), crit._critColor);
  EXPECT_EQ(normal._text->GetColor(), normal._normalColor);
  // If the two colours were equal, the checks above could not tell a critical number from a normal
  // one.
  EXPECT_NE(crit._critColor, crit._normalColor);
}

TEST_F(EffectsOverlayTest, WithEveryNumberInUseATapShowsNoneUntilOneHasFaded) {
  const int count = static_cast<int>(view->TapDamageEffects().size());
  // Three taps more than there are numbers: the surplus ones are dropped, and neither enlarge the
  // list nor restart a number in use.
  for (int i = 0; i < count + 3; ++i) mediator.ShowTapDamageEffect(generic::Quad(i), TapType::Normal);
  EXPECT_EQ(Active(), count);
  EXPECT_EQ(view->TapDamageEffects().size(), static_cast<std::size_t>(count))
      << "no number is made while playing";
  host.Advance(1);
  EXPECT_EQ(Active(), 0);
  mediator.ShowTapDamageEffect(generic::Quad(1), TapType::Normal);
  EXPECT_EQ(Active(), 1);
}

TEST_F(EffectsOverlayTest, KillsShowTheirSoulsAndOnlyBottlesAndSoulsDrop) {
  // The kill goes through the same notifier the mediator got from the container, so this also
  // checks that the mediator listens to it.
  auto* mobs = container.Resolve<framework::INotifier<model::IMobsEvent>>();
  model::MobData mob;
  mobs->Notify<model::MobsEvents::MobKilled>(mob);
  EXPECT_EQ(ActiveDrop(), nullptr) << "no souls, no number";
  mediator.ShowMonsterDrop(LootType::Gold, "100");
  EXPECT_EQ(ActiveDrop(), nullptr) << "gold has its coins";
  mob.Souls = 12;
  mobs->Notify<model::MobsEvents::MobKilled>(mob);
  const MonsterDropUIFX* souls = ActiveDrop();
  ASSERT_NE(souls, nullptr);
  EXPECT_EQ(souls->_text->Text(), "12");
  EXPECT_EQ(souls->_image->SpriteName(), EffectsUIView::SoulSprite);
  EXPECT_EQ(souls->_text->GetColor(), view->_soulsDropColor);
  EXPECT_EQ(souls->_background->GetColor(), view->_soulsDropBackgroundColor);
  // The souls drop must be over before the bottle is shown, because ActiveDrop returns the first
  // active one and could otherwise still find the souls.
  host.Advance(2);
  EXPECT_EQ(ActiveDrop(), nullptr);
  mediator.ShowMonsterDrop(LootType::Bottle, "3");
  ASSERT_NE(ActiveDrop(), nullptr);
  EXPECT_EQ(ActiveDrop()->_image->SpriteName(), EffectsUIView::BottleSprite);
}

TEST_F(EffectsOverlayTest, ADropAfterOneSecondIsFullSizeFullyVisibleAndNearlyStill) {
  mediator.ShowMonsterDrop(LootType::Bottle, "3");
  const MonsterDropUIFX* drop = ActiveDrop();
  ASSERT_NE(drop, nullptr);
  // The drop starts at half size and grows to one and a half within the first second.
  EXPECT_FLOAT_EQ(drop->OwnerNode().LocalScale().x, 0.5F);
  host.Advance(1.0, 0.05);
  EXPECT_NEAR(drop->OwnerNode().LocalScale().x, 1.5F, 1e-4);
  EXPECT_NEAR(drop->_text->GetColor().a, 1, 1e-4);
  auto& rect = platform::RectTransform::Of(const_cast<platform::Node&>(drop->OwnerNode()));
  const float before = rect.AnchoredPosition().y;
  host.Advance(0.05, 0.05);
  // A rise of 0.05 units in 0.05 seconds is a speed of about one unit a second, which looks almost
  // still.
  EXPECT_NEAR(rect.AnchoredPosition().y - before, 0.05F, 1e-3);
  // This brings the total to 1.35 seconds, by which time the drop has to be gone.
  host.Advance(0.3, 0.05);
  EXPECT_FALSE(drop->IsActive());
}

}  // namespace
}  // namespace orvik::ui::testing
