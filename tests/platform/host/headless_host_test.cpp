/*
 * Drives a host without a window: the tests move its clock, inject input, look nodes up by path
 * and save a frame as a PNG. Time passes only when a test asks for it, through Advance or
 * RunFrames, so the results don't depend on how fast the machine is. Small components and a
 * recording receiver defined between the tests make the effects visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/routines/wait.h"
#include "platform/host/headless_host.h"
#include "platform/scene/text_holder.h"

namespace orvik::platform {
namespace {

class Coin final : public Component {
 public:
  void Start() override { StartRoutine(Expire()); }
  void Update(const FrameTime& time) override {
    // The angle is worked out from the total time and not added up frame by frame, so it is the
    // same however the time is divided: 2 seconds give 180 degrees.
    OwnerNode().SetLocalEulerAngles({0, static_cast<float>(time.time * 90.0), 0});
  }

 private:
  // Started by Start, it sleeps for three seconds of scaled time and then destroys the node that
  // holds this component.
  generic::Steps Expire() {
    co_yield generic::Wait::ScaledSeconds(3.0);
    OwnerNode().Destroy();
  }
};

TEST(HeadlessHost, RunsRoutinesOnTheVirtualClock) {
  HeadlessHost host;
  Scene& scene = host.GetWorld().CreateScene("Clicker");
  Node& coin = scene.CreateRoot("Coin");
  coin.AddComponent<Coin>();
  // The reference turns false once the node is destroyed, when coin itself may no longer be used.
  generic::Ref<Node> held(&coin);
  host.Advance(2.9);
  EXPECT_TRUE(held);
  // 2.9 seconds fall short of the coin's three, and 0.6 more bring the clock to 3.5, past them.
  host.Advance(0.6);
  EXPECT_FALSE(held);
  EXPECT_NEAR(host.Time().time, 3.5, 1e-9);
}

class Recorder final : public IInputReceiver {
 public:
  std::vector<std::string> seen;
  void OnPointer(const PointerEvent& e) override {
    // Writes the action's number and x cut to a whole number; y is left out.
    seen.push_back("pointer " + std::to_string(static_cast<int>(e.action)) + " " +
                   std::to_string(static_cast<int>(e.position.x)));
  }
  void OnKey(const KeyEvent& e) override {
    seen.push_back("key " + std::to_string(static_cast<int>(e.action)) + " " + std::to_string(e.key) +
                   e.text);
  }
};

TEST(HeadlessHost, InjectedInputArrivesWhenTheNextFrameBegins) {
  HeadlessHost host;
  Recorder recorder;
  host.SetInputReceiver(&recorder);
  host.PointerDown({10, 20});
  EXPECT_TRUE(recorder.seen.empty());
  host.RunFrames(1);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"pointer 0 10"}));
  recorder.seen.clear();
  host.Tap({5, 5});
  host.KeyPress(keys::kReturn);
  host.Type("hé");
  host.RunFrames(1);
  // A tap is a press and a release, 0 and 1, and so is the key press with code 13. Typed text
  // comes as one event with action 2 and key code 0, and the text follows the code without a
  // space. The order is that of injection.
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{"pointer 0 5", "pointer 1 5", "key 0 13", "key 1 13", "key 2 0hé"}));
}

class Caption final : public Component, public ITextHolder {
 public:
  std::string text;
  std::string_view Text() const override { return text; }
};

TEST(HeadlessHost, FindsNodesAndTheirTextByPath) {
  HeadlessHost host;
  Scene& scene = host.GetWorld().CreateScene("Ui");
  Node& button = scene.CreateRoot("Hud").AddChild("Gold");
  button.AddChild("Label").AddComponent<Caption>().text = "1.5K";
  EXPECT_EQ(host.Find("/Hud/Gold"), &button);
  EXPECT_EQ(host.TextAt("/Hud/Gold"), "1.5K") << "the text of the first descendant that shows one";
  EXPECT_EQ(host.TextAt("/Hud"), "1.5K");
  EXPECT_EQ(host.TextAt("/Hud/Nothing"), std::nullopt);
  button.SetActive(false);
  // An inactive node gives the same answer as a path that doesn't exist.
  EXPECT_EQ(host.TextAt("/Hud/Gold"), std::nullopt);
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST(HeadlessHost, SavesAPngThroughTheAttachedRenderer) {
  HeadlessHost host({4, 2});
  std::filesystem::path file = std::filesystem::temp_directory_path() / "headless_host_frame.png";
  // Before a capture function is set, saving must fail with a status that says why, and not write
  // an empty picture.
  Status none = host.SavePng(file);
  EXPECT_FALSE(none.Ok());
  EXPECT_NE(none.ErrorText().find("no renderer"), std::string::npos);
  host.SetFrameCapture(
      [](glm::ivec2 size) -> Outcome<Image> { return Image(size.x, size.y, Rgba8{200, 10, 10, 255}); });
  ASSERT_TRUE(host.SavePng(file).Ok());
  Outcome<Image> back = Image::Load(file);
  ASSERT_TRUE(back.Ok()) << back.ErrorText();
  EXPECT_EQ(back->Width(), 4);
  // The last pixel of a 4 by 2 image, so the whole size was written. PNG is lossless, so the
  // colour must match exactly.
  EXPECT_EQ(back->At(3, 1), (Rgba8{200, 10, 10, 255}));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace orvik::platform
