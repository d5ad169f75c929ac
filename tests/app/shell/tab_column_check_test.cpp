#include "app/shell/tab_column_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas_fixture.h"

namespace orvik::app::testing {
namespace {

class TabColumnCheck : public platform::testing::CanvasTest {
 protected:
  // The faults on a screen of a tab column 112 wide at the left edge, tabs from 20 under its top,
  // with `between` drawn after it and a dialog 400 wide whose left edge stands at `x` after that.
  std::vector<std::string> FaultsWith(const std::string& between, int x, bool columnShown = true) {
    if (_made != nullptr) _made->DestroyNow();
    const std::string name = "case" + std::to_string(++_cases);
    library.AddSource(
        name,
        R"(<Node anchor="stretch">
      <Node name="TabColumn" anchor="left-stretch" width="112" active=")" +
            std::string(columnShown ? "true" : "false") + R"(">
        <Image sprite="dialog" type="Sliced" anchor="top-stretch" height="600" pos="0, -20"/>
      </Node>)" +
            between +
            R"(<Image sprite="dialog" type="Sliced" anchor="left" pivot="0, 0.5" size="400, 300" pos=")" +
            std::to_string(x) + R"(, 0"/>
    </Node>)");
    _made = &library.Instantiate(name, &canvas->OwnerNode());
    host.RunFrames(1);
    return DialogsOverTheTabColumns(host.GetWorld(), host.Canvases(), glm::vec2(host.ScreenSize()));
  }

 private:
  platform::Node* _made = nullptr;
  int _cases = 0;
};

// A dialog with an edge inside a tab column that the screen draws reaches over it, dimmed by a veil or
// not; one beside the column, one under a screen whose plate hides the column, and one over a column
// that is not drawn are left alone.
TEST_F(TabColumnCheck, ADialogStandsClearOfADrawnTabColumn) {
  struct Case {
    const char* what;
    std::string between;
    int x;
    bool shown;
    bool fault;
  };
  const std::string veil = R"(<Graphic anchor="stretch" color="#05030ad0"/>)";
  const std::string screen = R"(<Graphic anchor="left-stretch" width="752" color="#2a2230ff"/>)";
  for (const Case& c : {Case{"over the column", "", 60, true, true},
                        Case{"over the column under a veil", veil, 60, true, true},
                        Case{"beside the column", veil, 124, true, false},
                        Case{"over a screen that hides the column", screen, 60, true, false},
                        Case{"over a column not drawn", "", 60, false, false}}) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faults = FaultsWith(c.between, c.x, c.shown);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    ASSERT_EQ(faults.size(), 1U);
    EXPECT_NE(faults.front().find("reaches 52 px over the tab column"), std::string::npos) << faults.front();
  }
}

// A dialog above the column's tabs, where what stands over the column's top is no part of it, is left
// alone; one reaching down beside the tabs is not.
TEST_F(TabColumnCheck, TheColumnIsWhereItsTabsStand) {
  Load(R"(<Node anchor="stretch">
    <Node name="TabColumn" anchor="right-stretch" width="112">
      <Image sprite="dialog" type="Sliced" anchor="top-stretch" height="400" pos="0, -88"/>
    </Node>
    <Image id="high" sprite="dialog" type="Sliced" anchor="top-right" pivot="1, 1" size="300, 80" pos="-40, 0"/>
    <Image id="low" sprite="dialog" type="Sliced" anchor="top-right" pivot="1, 1" size="300, 200" pos="-40, 0"/>
  </Node>)");
  const std::vector<std::string> faults =
      DialogsOverTheTabColumns(host.GetWorld(), host.Canvases(), glm::vec2(host.ScreenSize()));
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults.front().find("/low reaches 72 px"), std::string::npos) << faults.front();
}

}  // namespace
}  // namespace orvik::app::testing
