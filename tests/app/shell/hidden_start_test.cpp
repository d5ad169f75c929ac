#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/support/headless_game.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_pacer.h"
#include "platform/scene/node.h"
#include "ui/client/loader_interface.h"

namespace orvik::app {
namespace {

namespace fs = std::filesystem;

// A frame of the game costs a 1024th of a second on the pacer's clock, and drawing and presenting the
// loader a 60th; the slice lets eight frames run behind the loader for each it presents.
constexpr double kFrameCost = 1.0 / 1024;
constexpr double kSlice = 8 * kFrameCost;

// What the player finds at the first tap.
struct FirstTap {
  std::uint64_t frame = 0;
  std::uint64_t presented = 0;
  std::string screen;
  std::vector<std::string> texts;
};

// The monster's name: each start draws its monster afresh.
constexpr std::string_view kDrawnAtRandom = "_normalObstacleNameText";

// Every text the screens show, each after the name of its node, in a fixed order.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (platform::Canvas* canvas : platform::Canvas::AllEnabled()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    for (auto* label : canvas->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (!label->Text().empty() && label->OwnerNode().Name() != kDrawnAtRandom)
        texts.push_back(label->OwnerNode().Name() + "=" + std::string(label->Text()));
  }
  std::ranges::sort(texts);
  return texts;
}

// The texts of `a` that `b` lacks, one a line.
std::string Only(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> only;
  std::ranges::set_difference(a, b, std::back_inserter(only));
  std::string lines;
  for (const std::string& text : only) lines += text + "\n";
  return lines;
}

// A second start in lockstep with the loader screen, as the window runs it, its frames paced by a pacer
// of `slice`. Every frame is the headless game's 60th of a second, whatever the pacer's clock says, so
// that two starts differ only in how their frames are grouped into presented ones.
std::optional<FirstTap> SecondStart(const fs::path& root, double slice) {
  testing::HeadlessGame game({.dataRoot = root, .loaderScreen = true, .lockstep = true});
  game.Start();
  double now = 0;
  std::optional<FirstTap> reached;
  platform::FramePacer* paced = nullptr;
  platform::FramePacer pacer(
      game.Host().Loop(), game.Host().Canvases(),
      [&](double) {
        game.Host().RunFrames(1, 1.0 / 60);
        now += kFrameCost;
        EXPECT_TRUE(game.AwaitTheServer());
        if (!reached && game.StartedUp())
          reached = FirstTap{game.Host().Time().frame, paced->Presented(), game.ScreenName(), ShownTexts()};
      },
      [&] { return now; });
  paced = &pacer;
  pacer.SetSlice(slice);
  while (!reached && pacer.Presented() < 3000) {
    pacer.RunPresented();
    now += 1.0 / 60;
  }
  return reached;
}

// While the loader hides the screen its frames run several to each frame the window presents: the start
// reaches its first tap in far fewer presented frames, after the same frames of the game and with the
// same screens and texts as when each of its frames was presented.
TEST(HiddenStart, ASecondStartBehindTheLoaderPresentsFewerFramesAndReachesTheSameFirstTap) {
  const fs::path played = testing::HeadlessGame::FreshFolder("played");
  {
    testing::HeadlessGame first({.dataRoot = played, .loaderScreen = true, .lockstep = true});
    first.Start();
    ASSERT_TRUE(first.RunUntil([&] { return first.StartedUp(); }, 60));
    first.Host().Loop().RequestQuit();
    ASSERT_TRUE(first.RunUntil([&] { return first.Host().Loop().IsQuitting(); }, 30));
  }
  std::optional<FirstTap> taps[2];
  for (int paced = 0; paced < 2; ++paced) {
    const fs::path root = testing::HeadlessGame::FreshFolder(paced ? "paced" : "each");
    fs::copy(played, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    taps[paced] = SecondStart(root, paced ? kSlice : 0);
    ASSERT_TRUE(taps[paced].has_value()) << (paced ? "paced" : "each frame presented");
  }
  const FirstTap& each = *taps[0];
  const FirstTap& paced = *taps[1];
  EXPECT_LT(paced.presented * 3, each.presented) << "the loader's frames ran several to a presented one";
  EXPECT_EQ(paced.frame, each.frame) << "the same frames of the game";
  EXPECT_EQ(paced.screen, each.screen);
  EXPECT_EQ(Only(paced.texts, each.texts), "") << "shown only after the paced start";
  EXPECT_EQ(Only(each.texts, paced.texts), "") << "shown only after the other";
}

}  // namespace
}  // namespace orvik::app
