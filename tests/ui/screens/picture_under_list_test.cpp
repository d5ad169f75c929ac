#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/rect_transform.h"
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

}  // namespace
}  // namespace orvik::ui
