/*
 * Loads small talent trees from layout text and checks what they show, what they report on a tap,
 * what validation says and how a factory reuses them. Most tests go through Make, which puts three
 * dependent nodes, one branch and one separator under a single root and keeps that root for later
 * lookups. Activate is then given the learned ids and the hero's valor, and the node states,
 * locks, icon alphas, branch and separator line are read back. The factory test instead registers
 * its own layouts by name and switches between them.
 */
#include "gui/talents/talent_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/talents/branch.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class TalentTreeTest : public platform::testing::WidgetTest {
 protected:
  TalentTreeTest() { InstallGuiComponents(); }

  // Every id in the fragment is derived from the number, so node 3 brings n3, lock3, icon3 and
  // gem3 and several nodes can share one tree. The button attribute names the node itself, because
  // the Button sits on the same Graphic as the TalentNode.
  static std::string NodeXml(int id, const char* pos, const char* dependencies, int valor) {
    return "<Graphic id=\"n" + std::to_string(id) + "\" anchor=\"top\" size=\"60, 60\" pos=\"" + pos +
           "\"><TalentNode talentId=\"" + std::to_string(id) + "\" dependencies=\"" + dependencies +
           "\" valor=\"" + std::to_string(valor) + "\" button=\"n" + std::to_string(id) + "\" locked=\"lock" +
           std::to_string(id) + "\" colorisers=\"gem" + std::to_string(id) +
           "\"><greys><GreyData image=\"icon" + std::to_string(id) +
           "\" alpha=\"0.3\"/></greys></TalentNode><Button/><Node id=\"lock" + std::to_string(id) +
           "\"/><Image id=\"icon" + std::to_string(id) + "\"/><Graphic id=\"gem" + std::to_string(id) +
           "\"/></Graphic>";
  }
  // Node 2 depends on 1, and node 3 on both 1 and 2 with a valor of 20, the same number as the
  // separator's threshold. Each call replaces root, so N and the path lookups refer to the tree
  // made last.
  TalentTree& Make(const std::string& extra = "") {
    root = &Load(
        "<Node size=\"400, 400\" anchor=\"center\"><TalentTree/>"
        "<LayoutElement minHeight=\"400\" preferredHeight=\"400\"/>"
        "<Node id=\"drawing\" anchor=\"stretch\"/>"
        "<Branch id=\"b\"/><Node><Connector><datas><Data curve=\"b\" from=\"n1\" to=\"n2\"/></datas>"
        "</Connector></Node>"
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
  // Node 1 is learned but node 2 is not, and node 3 needs both.
  EXPECT_EQ(N(3).State(), NodeState::Locked);
  EXPECT_FALSE(root->Find("n1/lock1")->ActiveSelf());
  EXPECT_TRUE(root->Find("n3/lock3")->ActiveSelf());
  // The branch runs from n1 to n2 and is lit although n2 is only ready, so its far end need not be
  // learned.
  EXPECT_TRUE(Get<Branch>(*root, "b").IsActivated());
  EXPECT_TRUE(root->Find("line")->ActiveSelf());  // valor 10 is below the line's 20

  tree.Activate({1, 2}, 10);
  // The state follows the dependencies alone; a lack of valor shows in the grey mode, not as
  // Locked.
  EXPECT_EQ(N(3).State(), NodeState::ReadyToActivate);
  EXPECT_TRUE(N(3).GreyMode());  // ready, but the hero lacks the valor
  auto alpha = [&](const char* path) { return Get<platform::CanvasImage>(*root, path).GetColor().a; };
  // The 0.3 comes from the GreyData entry in NodeXml. Node 2 has the same entry, but it is learned
  // and keeps full alpha.
  EXPECT_FLOAT_EQ(alpha("n3/icon3"), 0.3F);
  EXPECT_FLOAT_EQ(alpha("n2/icon2"), 1.0F);
  // A coloriser takes tenths of red, green and blue, fully opaque.
  platform::Color gem = Get<platform::Graphic>(*root, "n3/gem3").GetColor();
  // A channel such as 0.7 gives 7 when multiplied by ten, so its distance to the nearest whole
  // number must be almost zero.
  for (float c : {gem.r, gem.g, gem.b}) EXPECT_NEAR(c * 10, std::round(c * 10), 1e-4);
  EXPECT_EQ(gem.a, 1.0F);
  // Valor 25 passes both the node's 20 and the line's 20, so the grey look must be undone and the
  // line hidden.
  tree.Activate({1, 2}, 25);
  EXPECT_FALSE(N(3).GreyMode());
  EXPECT_FLOAT_EQ(alpha("n3/icon3"), 1.0F);
  EXPECT_FALSE(root->Find("line")->ActiveSelf());

  // The learned list replaces the previous one: an empty list puts the branch out again.
  tree.Activate({}, 25);
  EXPECT_FALSE(Get<Branch>(*root, "b").IsActivated());
}

TEST_F(TalentTreeTest, AClickOnATalentReportsItsId) {
  TalentTree& tree = Make();
  std::vector<int> clicked;
  tree.SetNodeClicked([&](int id) { clicked.push_back(id); });
  // Activate has not been called here, so a click is reported without any learned talents having
  // been set.
  host.Tap(CenterOf(*root->Find("n2")));
  host.RunFrames(1);
  EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(TalentTreeTest, ValidateNamesMisplacedNodesAndSeparators) {
  TalentTree& tree = Make();
  // The nodes stand at -40, -150 and -300, each below the ones it depends on, which is the order
  // validation asks for.
  EXPECT_TRUE(tree.Validate().empty());
  // Node 4 at -20 stands above node 3 at -300, and no node 9 exists. The problems are expected in
  // the order of the dependency list, 9 before 3.
  TalentTree& broken = Make(NodeXml(4, "0, -20", "9; 3", 0));
  std::vector<std::string> problems = broken.Validate();
  EXPECT_EQ(problems, (std::vector<std::string>{"Node 4 has unknown dependent node 9",
                                                "Node 4 is above dependent node 3"}));
}

TEST_F(TalentTreeTest, ValidateChecksThatTheRootFillsTheLayout) {
  struct Case {
    std::string layout;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"", {"Tree has no layout element"}},
      {"<LayoutElement minHeight=\"300\" preferredHeight=\"400\"/>",
       {"Layout has wrong minHeight 300 <> preferredHeight 400 ", "Root height 400 <> minHeight 300"}},
      {"<LayoutElement minHeight=\"300\" preferredHeight=\"300\"/>",
       {"Root height 400 <> minHeight 300", "Root height 400 <> prefferedHeight 300"}},
  };
  // With 300 and 400 the two layout heights differ and only minHeight misses the root's 400. With
  // 300 twice they agree with each other, but both miss it. Messages are compared whole, so even a
  // trailing space counts.
  for (const Case& c : cases) {
    // The stretched child takes its height from the parent, which gives the 400 in the messages.
    platform::Node& tree = Load("<Node size=\"100, 400\"><TalentTree/>" + c.layout +
                                "<Node id=\"root\" anchor=\"stretch\"/></Node>");
    EXPECT_EQ(Get<TalentTree>(tree).Validate(), c.problems) << c.layout;
  }
  platform::Node& bare = Load(
      R"(<Node size="100, 400"><TalentTree/><LayoutElement minHeight="400" preferredHeight="400"/></Node>)");
  EXPECT_EQ(Get<TalentTree>(bare).Validate(),
            std::vector<std::string>{"Tree has no children and root element"});
}

TEST_F(TalentTreeTest, TheFactoryMakesEachTreeOnceAndShowsOnlyTheAskedOne) {
  // The names given here are the ones the factory's trees attribute lists, while Init picks a tree
  // by its treeId.
  library.AddSource(
      "tree1", R"(<Node size="100, 100"><TalentTree treeId="1"/>)" + NodeXml(7, "0, 0", "", 0) + "</Node>");
  library.AddSource("tree2", R"(<Node size="100, 100"><TalentTree treeId="2"/></Node>)");
  platform::Node& holder = Load("<Node size=\"300, 300\"><TreeFactory trees=\"tree1; tree2\"/></Node>");
  auto& factory = Get<TreeFactory>(holder);
  std::vector<generic::Ref<TalentTree>> trees;
  std::vector<int> clicked;
  auto report = [&](int id) { clicked.push_back(id); };
  platform::RectTransform& at = platform::RectTransform::Of(holder);

  TalentTree* first = factory.Init(1, trees, at, report);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->OwnerNode().Parent(), &holder);
  TalentTree* second = factory.Init(2, trees, at, report);
  ASSERT_EQ(trees.size(), 2U);
  EXPECT_FALSE(first->OwnerNode().ActiveSelf()) << "the other tree is hidden";
  EXPECT_EQ(factory.Init(1, trees, at, report), first) << "a tree is made only once";
  EXPECT_TRUE(first->OwnerNode().ActiveSelf());
  EXPECT_FALSE(second->OwnerNode().ActiveSelf());

  // An unknown id makes nothing and leaves the list at two trees.
  EXPECT_EQ(factory.Init(5, trees, at, report), nullptr);
  EXPECT_EQ(trees.size(), 2U);
  EXPECT_FALSE(first->OwnerNode().ActiveSelf()) << "an unknown id still hides the others";

  // This is the third Init for tree 1 with the same callback, yet one tap must report 7 once, so
  // repeated calls must not stack the report.
  factory.Init(1, trees, at, report);
  host.RunFrames(1);
  host.Tap(CenterOf(*first->OwnerNode().Find("n7")));
  host.RunFrames(1);
  EXPECT_EQ(clicked, std::vector<int>{7});
}

}  // namespace
}  // namespace orvik::gui
