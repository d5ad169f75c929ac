#include "gui/talents/talent_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/talents/branch.h"
#include "gui/widgets/gui_components.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class TalentTreeTest : public platform::testing::WidgetTest {
 protected:
  TalentTreeTest() { InstallGuiComponents(); }

  static std::string NodeXml(int id, const char* pos, const char* dependencies, int valor) {
    return "<Graphic id=\"n" + std::to_string(id) + "\" anchor=\"top\" size=\"60, 60\" pos=\"" + pos +
           "\"><TalentNode talentId=\"" + std::to_string(id) + "\" dependencies=\"" + dependencies +
           "\" valor=\"" + std::to_string(valor) + "\" button=\"n" + std::to_string(id) + "\" locked=\"lock" +
           std::to_string(id) + "\"/><Button/><Node id=\"lock" + std::to_string(id) + "\"/></Graphic>";
  }
  TalentTree& Make(const std::string& extra = "") {
    root = &Load(
        "<Node size=\"400, 400\" anchor=\"center\"><TalentTree/>"
        "<Branch id=\"b\"><Connection from=\"n1\" to=\"n2\"/></Branch>"
        "<Node id=\"line\" anchor=\"top-stretch\" height=\"4\" pos=\"0, -200\"><Separator "
        "threshold=\"20\"/></Node>" +
        NodeXml(1, "0, -40", "", 0) + NodeXml(2, "-100, -150", "1", 0) + NodeXml(3, "100, -300", "1; 2", 20) +
        extra + "</Node>");
    return Get<TalentTree>(*root);
  }
  TalentNode& N(int id) { return Get<TalentNode>(*root, "n" + std::to_string(id)); }

  platform::Node* root = nullptr;
};

TEST_F(TalentTreeTest, StatesFollowLearnedTalentsAndValor) {
  TalentTree& tree = Make();
  tree.Activate({1}, 10);
  EXPECT_EQ(N(1).State(), NodeState::Activated);
  EXPECT_EQ(N(2).State(), NodeState::ReadyToActivate);
  EXPECT_FALSE(N(2).GreyMode());
  EXPECT_EQ(N(3).State(), NodeState::Locked);
  EXPECT_FALSE(root->Find("n1/lock1")->ActiveSelf());
  EXPECT_TRUE(root->Find("n3/lock3")->ActiveSelf());
  EXPECT_TRUE(Get<Branch>(*root, "b").IsActivated());
  EXPECT_TRUE(root->Find("line")->ActiveSelf());  // valor 10 is below the line's 20

  tree.Activate({1, 2}, 10);
  EXPECT_EQ(N(3).State(), NodeState::ReadyToActivate);
  EXPECT_TRUE(N(3).GreyMode());  // ready, but the hero lacks the valor
  tree.Activate({1, 2}, 25);
  EXPECT_FALSE(N(3).GreyMode());
  EXPECT_FALSE(root->Find("line")->ActiveSelf());

  tree.Activate({}, 25);
  EXPECT_FALSE(Get<Branch>(*root, "b").IsActivated());
}

TEST_F(TalentTreeTest, AClickOnATalentReportsItsId) {
  TalentTree& tree = Make();
  std::vector<int> clicked;
  tree.SetNodeClicked([&](int id) { clicked.push_back(id); });
  host.Tap(CenterOf(*root->Find("n2")));
  host.RunFrames(1);
  EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(TalentTreeTest, ValidateNamesMisplacedNodesAndSeparators) {
  TalentTree& tree = Make();
  EXPECT_TRUE(tree.Validate().empty());
  TalentTree& broken = Make(NodeXml(4, "0, -20", "9; 3", 0));
  std::vector<std::string> problems = broken.Validate();
  EXPECT_EQ(problems, (std::vector<std::string>{"Node 4 has unknown dependent node 9",
                                                "Node 4 is above dependent node 3"}));
}

}  // namespace
}  // namespace orvik::gui
