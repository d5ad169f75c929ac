#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "ui/screens/widgets/picture_under_list.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui {
namespace {

class PictureUnderListTest : public platform::testing::CanvasTest {
 protected:
  PictureUnderListTest() { testing::InstallTestComponents(); }

  // A place 600 wide and 900 high with a list's frame of 100 over it, the picture's size limited as
  // `limit` says; returns the height its content is drawn at, 0 where it is hidden.
  float Drawn(const std::string& limit, float listHeight = 100) {
    const std::string name = "picture" + std::to_string(++_made);
    library.AddSource(name, R"(<Node size="600, 900">
      <Node id="frame" anchor="top-stretch" height=")" +
                                std::to_string(listHeight) + R"("/>
      <Node id="place" anchor="stretch">
        <PictureUnderList frame="frame" picture="picture" content="content" aspect="1" margin="20" )" +
                                limit + R"(/>
        <Node id="picture" anchor="bottom-stretch" active="false"><Node id="content" anchor="center" size="10, 10"/></Node>
      </Node>
    </Node>)");
    platform::Node& made = library.Instantiate(name, &canvas->OwnerNode());
    host.RunFrames(1);
    auto* under = made.Find("place")->GetComponent<PictureUnderList>();
    under->SetWanted(true);
    under->Place();
    if (!under->Shown()) return 0;
    return platform::RectTransform::Of(*made.Find("place/picture/content")).Size().y;
  }
  int _made = 0;
};

// The picture takes the largest size that fits the room the list leaves, inside its margin, and no more
// than its largest where one is given; a room too short for its least size leaves it hidden, whatever
// its largest.
TEST_F(PictureUnderListTest, ThePictureFillsTheRoomUpToItsLargest) {
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(Drawn(""), 560) << "the place's width less the margins";
  EXPECT_FLOAT_EQ(Drawn(R"(largest="300")"), 300);
  EXPECT_FLOAT_EQ(Drawn(R"(largest="900")"), 560) << "a largest beyond the room changes nothing";
  EXPECT_FLOAT_EQ(Drawn(R"(largest="100" smallest="140")"), 140) << "never smaller than its least size";
  EXPECT_FLOAT_EQ(Drawn(R"(largest="300")", 760), 0) << "a room of 124 is too short for 140";
}

// Runs an action in its update, as a screen's owner shows and fills a panel.
class Shower final : public platform::Component {
 public:
  std::function<void()> action;
  void Update(const platform::FrameTime&) override {
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

// A panel shown, its list grown and its picture wanted in one frame's update draws the picture under the
// list as that frame lays the list out, where it came a frame later, or stood against the list's old
// height.
TEST_F(PictureUnderListTest, APanelShownAndFilledInOneFrameStandsItsPictureInThatFrame) {
  library.AddSource("shown", R"(<Node size="600, 900">
    <Node id="panel" anchor="stretch" active="false">
      <Column id="rows" anchor="top-stretch" height="900" gap="0"><Graphic id="frame" preferredHeight="100"/></Column>
      <Node id="place" anchor="stretch">
        <PictureUnderList frame="frame" picture="picture" content="content" aspect="1" margin="20"/>
        <Node id="picture" anchor="bottom-stretch" active="false"><Node id="content" anchor="center" size="10, 10"/></Node>
      </Node>
    </Node>
  </Node>)");
  platform::Node& made = library.Instantiate("shown", &canvas->OwnerNode());
  host.RunFrames(1);
  platform::Node& panel = *made.Find("panel");
  auto& shower = made.AddComponent<Shower>();
  host.RunFrames(1);
  shower.action = [&] {
    panel.SetActive(true);
    auto* box = panel.Find("rows/frame")->GetComponent<platform::LayoutElement>();
    box->preferredHeight = 300;
    box->SetDirty();
    panel.Find("place")->GetComponent<PictureUnderList>()->SetWanted(true);
  };
  host.RunFrames(1);
  auto* under = panel.Find("place")->GetComponent<PictureUnderList>();
  ASSERT_TRUE(under->Shown()) << "the picture shows in the panel's first frame";
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(*panel.Find("place/picture")).Size().y, 900 - 300 - 16)
      << "from the list's new foot, less the gap, down to the place's bottom";
  EXPECT_EQ(under->Misplaced(), "");
  under->SetWanted(false);
  EXPECT_NE(under->Misplaced(), "") << "a picture no longer wanted stands until its next placement";
  host.RunFrames(1);
  EXPECT_FALSE(under->Shown());
  EXPECT_EQ(under->Misplaced(), "");
}

}  // namespace
}  // namespace orvik::ui
