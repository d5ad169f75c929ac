/*
 * Steps particle systems by hand or through the host's loop and checks how many particles live,
 * when a system falls idle and that its sprites reach the screen. Most tests set the emission
 * fields, start the system with Play or Simulate and count after chosen times. The drawing test
 * renders one frame through a camera and counts the pixels that were painted.
 */
#include <gtest/gtest.h>

#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"

namespace orvik::platform {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    InstallWorldComponents();
    host.GetWorld().CreateScene("Main");
  }
  ParticleSystem& Make() {
    Node& node = host.GetWorld().ActiveScene().CreateRoot("Fx");
    auto& fx = node.AddComponent<ParticleSystem>();
    // Emission starts only when a test calls Play or Simulate, and the fixed seed makes each run
    // alike.
    fx.playOnAwake = false;
    fx.randomSeed = 7;
    return fx;
  }
  HeadlessHost host;
};

TEST_F(ParticleTest, BurstsLiveTheirLifetimeAndTheSystemThenGoesIdle) {
  ParticleSystem& fx = Make();
  fx.emissionRate = 0;
  fx.bursts = {{0, 10}, {0.5F, 5}};
  fx.startLifetime = {1, 1};
  fx.duration = 1;
  fx.Play();
  fx.Step(0.25F);
  EXPECT_EQ(fx.ParticleCount(), 10);
  // The clock is now at 0.75 s, past the second burst at 0.5 s, with the first still alive: 10 +
  // 5.
  fx.Step(0.5F);
  EXPECT_EQ(fx.ParticleCount(), 15);
  fx.Step(0.3F);  // the first burst dies at 1 s
  EXPECT_EQ(fx.ParticleCount(), 5);
  EXPECT_FALSE(fx.IsEmitting());
  EXPECT_TRUE(fx.IsAlive());
  // At 1.65 s the second burst, born at 0.5 s, has outlived its one second too. Nothing is left to
  // emit or draw, so the system stops playing without a call to Stop.
  fx.Step(0.6F);
  EXPECT_EQ(fx.ParticleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
  EXPECT_FALSE(fx.IsPlaying());

  fx.startDelay = 0.5F;  // a delayed play holds its bursts back
  fx.Play();
  fx.Step(0.4F);
  EXPECT_EQ(fx.ParticleCount(), 0);
  // 0.6 s after Play is 0.1 s past the delay, so the burst set for time 0 has fired.
  fx.Step(0.2F);
  EXPECT_EQ(fx.ParticleCount(), 10);
}

TEST_F(ParticleTest, RatesLoopsCapsAndStops) {
  ParticleSystem& fx = Make();
  fx.emissionRate = 20;
  fx.startLifetime = {10, 10};
  fx.duration = 1;
  fx.loop = true;
  fx.maxParticles = 50;
  fx.Play();
  fx.Step(1.5F);  // one big step is cut into small ones
  // 20 a second for 1.5 s; looping carries emission past the duration of 1 s.
  EXPECT_EQ(fx.ParticleCount(), 30);
  fx.Step(2.0F);
  // Two more seconds would make 70, but the cap holds it at 50. With lifetimes of 10 s, no
  // particle has died by then.
  EXPECT_EQ(fx.ParticleCount(), 50);
  fx.Stop();
  // A plain Stop lets living particles play out; Stop(true) removes them at once.
  EXPECT_TRUE(fx.IsAlive());
  fx.Stop(true);
  EXPECT_EQ(fx.ParticleCount(), 0);
  EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleTest, ASeedRepeatsTheEffectAndGravityPullsDown) {
  ParticleSystem& a = Make();
  ParticleSystem& b = Make();
  for (ParticleSystem* fx : {&a, &b}) {
    fx->emissionRate = 0;
    fx->bursts = {{0, 4}};
    fx->startSpeed = {1, 3};
    fx->gravity = 10;
    fx->Simulate(0.5F, true);
  }
  ASSERT_EQ(a.ParticleCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    // Even one thrown straight up at the top speed of 3 is falling by now: 3 - 10 × 0.5 = -2.
    EXPECT_LT(a.Particles()[i].velocity.y, 0);
  }
}

TEST_F(ParticleTest, ATemplateEffectPlaysOnTheUnscaledClockWhenAsked) {
  TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  library.AddSource(
      "coins",
      R"(<Node><ParticleSystem rate="0" bursts="0,6" lifetime="2,2" unscaledTime="true" seed="3" material="Sprites/Additive"/></Node>)");
  Node& made = library.Instantiate("coins", &host.GetWorld().ActiveScene().Holder());
  auto* fx = made.GetComponent<ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->IsPlaying());
  // With scaled time frozen, only the unscaled clock can bring out the burst.
  host.Loop().SetTimeScale(0);
  host.Advance(0.2);
  EXPECT_EQ(fx->ParticleCount(), 6);
  EXPECT_GT(fx->Time(), 0.1F);
}

class ParticleDrawTest : public testing::GlTest {};

TEST_F(ParticleDrawTest, ParticlesAreDrawnAsSprites) {
  // This fixture supplies the renderer but no world, so the components are installed and a host is
  // made here.
  InstallWorldComponents();
  HeadlessHost host;
  Scene& scene = host.GetWorld().CreateScene("Main");
  Node& cam = scene.CreateRoot("Camera");
  cam.SetLocalPosition({0, 0, -10});
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 2;
  camera.background = {0, 0, 0, 1};
  Node& node = scene.CreateRoot("Fx");
  auto& fx = node.AddComponent<ParticleSystem>();
  fx.randomSeed = 11;
  fx.emissionRate = 0;
  fx.bursts = {{0, 40}};
  fx.shape = ParticleShape::Point;
  fx.startSpeed = {1, 2};
  fx.startSize = {0.3F, 0.3F};
  fx.startColor = {1, 0.8F, 0.2F, 1};
  fx.Simulate(0.5F, true);
  WorldView view(host.GetWorld());
  auto image = view.Capture(*renderer, {64, 64});
  // The image is dereferenced below, so a failed capture must end the test.
  ASSERT_TRUE(image);
  testing::SaveForViewing(*image, "world_particles");
  // The ground colour must match the camera's background, or empty pixels would count as ink.
  EXPECT_GT(testing::CountInk(*image, {0, 0, 64, 64}, {0, 0, 0, 255}), 100);
}

}  // namespace
}  // namespace orvik::platform
