#include "app/shell/cut_name_check.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {
namespace {

class CutNameCheck : public platform::testing::CanvasTest {
 protected:
  platform::Label& LabelOf(platform::Node& root, const char* id) {
    platform::Node* node = root.Find(id);
    if (node == nullptr) throw std::runtime_error(std::string("no label ") + id);
    return *node->GetComponent<platform::Label>();
  }
};

// A name cut with an ellipsis is found where its box holds it whole at a readable size, set smaller on
// its line or on two lines of its box's height; one whose box holds it at no readable size, one shown
// whole and a sentence cut to its row are left alone.
TEST_F(CutNameCheck, ACutNameIsFoundWhereItsBoxHoldsItWhole) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Label id="smaller" size="150, 30" fontSize="20" wrap="false" ellipsis="true" text="Nessa Reedwhistle"/>
    <Label id="twoLines" size="100, 40" fontSize="14" wrap="false" ellipsis="true" text="Nessa Reedwhistle"/>
    <Label id="noRoom" size="60, 18" fontSize="14" wrap="false" ellipsis="true" text="Nessa Reedwhistle"/>
    <Label id="whole" size="300, 30" fontSize="14" wrap="false" ellipsis="true" text="Nessa Reedwhistle"/>
    <Label id="sentence" size="200, 60" fontSize="14" wrap="false" ellipsis="true" text="Who wants to join the hunt tonight?"/>
  </Node>)");
  const glm::vec2 tall{720, 1280};
  struct Case {
    const char* id;
    const char* room;  // a part of what the check says, empty when it says nothing
  } const cases[] = {
      {"smaller", "on 1 line"}, {"twoLines", "on 2 lines"}, {"noRoom", ""}, {"whole", ""}, {"sentence", ""},
  };
  for (const Case& c : cases) {
    platform::Label& label = LabelOf(root, c.id);
    const std::string room = RoomForTheWholeText(label, tall);
    if (*c.room == '\0') {
      EXPECT_EQ(room, "") << c.id;
    } else {
      EXPECT_TRUE(DrawnCut(label)) << c.id;
      EXPECT_NE(room.find(c.room), std::string::npos) << c.id << ": " << room;
    }
  }
  EXPECT_FALSE(DrawnCut(LabelOf(root, "whole")));
}

}  // namespace
}  // namespace orvik::app::testing
