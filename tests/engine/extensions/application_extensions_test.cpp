/*
 * Drives a simulated quit against a handler component in a live world, then checks URL escaping in
 * both directions.
 */
#include "engine/app/application_extensions.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

class FakeApplication final : public platform::Component, public IApplicationQuitHandler {
 public:
  bool allow = false;
  int asked = 0, quitting = 0;
  bool OnApplicationWantQuit() override {
    ++asked;
    return allow;
  }
  void OnApplicationQuitting() override { ++quitting; }
};

TEST(ApplicationExtensions, SimulateQuitAsksFirstAndTellsOnlyWhenAllowed) {
  platform::World world;
  // With no handler in the scene the call reports false.
  EXPECT_FALSE(application_extensions::SimulateQuit(world));
  auto& app = world.ActiveScene().CreateRoot("App").AddComponent<FakeApplication>();
  world.RunStarts();
  // True although the handler refuses: the result does not tell whether quitting was allowed, so
  // the counters are checked too.
  EXPECT_TRUE(application_extensions::SimulateQuit(world));
  EXPECT_EQ(app.asked, 1);
  EXPECT_EQ(app.quitting, 0);
  app.allow = true;
  application_extensions::SimulateQuit(world);
  EXPECT_EQ(app.quitting, 1);
}

TEST(UrlText, EscapesAndReadsBack) {
  // The two UTF-8 bytes of ü are escaped one by one.
  EXPECT_EQ(url_text::EscapeURL("a b&c=ü"), "a%20b%26c%3D%C3%BC");
  EXPECT_EQ(url_text::UnEscapeURL("a%20b%26c%3D%C3%BC"), "a b&c=ü");
  // A percent sign with no hex digits after it is kept.
  EXPECT_EQ(url_text::UnEscapeURL("100%"), "100%");
}

}  // namespace
}  // namespace orvik::engine
