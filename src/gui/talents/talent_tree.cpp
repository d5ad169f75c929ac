/*
 * Drives a hero's talent tree from the learned ids and the valor. TalentTree::Activate gives the
 * nodes their states, then has the Connector place and light its curves from those states, then
 * shows the separators whose threshold is not yet reached. Clicks travel from a node's button
 * through Clicked to the handler given by SetNodeClicked. TreeFactory makes a tree once per list
 * and afterwards shows or hides it, and Validate checks a template's layout.
 */
#include "gui/talents/talent_tree.h"

#include <algorithm>

#include <fmt/format.h>

#include "generic/random/random.h"
#include "gui/talents/branch.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"

namespace orvik::gui {
namespace {

bool Contains(const std::vector<int>& list, int id) { return std::ranges::find(list, id) != list.end(); }

float WorldY(const platform::Component& c) {
  return platform::RectTransform::Of(c.OwnerNode()).WorldBounds().Center().y;
}

// The tree's own height must be fixed by its layout element and filled by its first child, the root
// of the drawing.
void CheckLayout(const platform::Node& tree, std::vector<std::string>& problems) {
  const auto* layout = tree.GetComponent<platform::LayoutElement>();
  if (layout == nullptr) {
    problems.emplace_back("Tree has no layout element");
    return;
  }
  // Heights are compared exactly, and one wrong value can give several messages: with both layout
  // heights at 900 and a root of 880, the two root checks below each report.
  if (layout->minHeight != layout->preferredHeight)
    problems.push_back(fmt::format("Layout has wrong minHeight {0} <> preferredHeight {1} ",
                                   layout->minHeight, layout->preferredHeight));
  if (tree.ChildCount() == 0) {
    problems.emplace_back("Tree has no children and root element");
    return;
  }
  const platform::Node& first = tree.Child(0);
  const auto* rect = first.GetComponent<platform::RectTransform>();
  if (rect == nullptr) {
    problems.emplace_back("Tree has no child rectangle");
    return;
  }
  float height = rect->LocalRect().height;
  if (height != layout->minHeight)
    problems.push_back(fmt::format("Root height {0} <> minHeight {1}", height, layout->minHeight));
  if (height != layout->preferredHeight)
    problems.push_back(
        fmt::format("Root height {0} <> prefferedHeight {1}", height, layout->preferredHeight));
}

}  // namespace

void TalentNode::Awake() {
  if (auto* button = _button.Get()) button->onClick.Listeners.Please(true, this, &TalentNode::Clicked);
}

void TalentNode::Clicked() {
  // An empty std::function throws when called, so a node without a handler ignores the click.
  if (OnClick) OnClick(_id);
}

// Each object is switched once for every list that names it, so the lists should not share
// objects: one in both _active and _ready ends up off for an activated talent, because the later
// pass wins.
void TalentNode::Setup(NodeState state, bool greyMode) {
  _state = state;
  for (auto& node : _active) {
    if (auto* n = node.Get()) n->SetActive(state == NodeState::Activated);
  }
  for (auto& node : _ready) {
    if (auto* n = node.Get()) n->SetActive(state == NodeState::ReadyToActivate);
  }
  for (auto& node : _locked) {
    if (auto* n = node.Get()) n->SetActive(state == NodeState::Locked);
  }
  _greymode = greyMode;
  for (const GreyData& grey : _greys) {
    if (auto* i = grey.image.Get()) {
      platform::Color color = i->GetColor();
      // Replaces the alpha and keeps the colour. Leaving grey mode sets full opacity, not the
      // alpha the image had before.
      color.a = greyMode ? grey.alpha : 1.0F;
      i->SetColor(color);
    }
  }
  for (auto& coloriser : _colorisers) {
    platform::Graphic* graphic = coloriser.Get();
    // Must follow the switching above, since that decides which colourisers are visible; hidden
    // ones keep their colour.
    if (graphic == nullptr || !graphic->OwnerNode().ActiveInHierarchy()) continue;
    auto tenth = [] { return static_cast<float>(generic::random_utils::Next(10)) / 10.0F; };
    float r = tenth(), g = tenth(), b = tenth();
    graphic->SetColor({r, g, b, 1.0F});
  }
}

void GreyData::Describe(platform::Fields<GreyData>& f) {
  f.Required("image", &GreyData::image).Optional("alpha", &GreyData::alpha);
}

void TalentNode::Setup(const platform::Sprite* sprite) {
  for (auto& image : _images) {
    if (auto* i = image.Get()) {
      i->SetSprite(sprite);
      // A null sprite switches the image off instead of leaving an empty one drawn, and a later
      // sprite switches it on again.
      i->SetEnabled(sprite != nullptr);
    }
  }
}

void TalentNode::Describe(platform::Fields<TalentNode>& f) {
  f.Optional("talentId", &TalentNode::_id)
      .Optional("active", &TalentNode::_active)
      .Optional("ready", &TalentNode::_ready)
      .Optional("locked", &TalentNode::_locked)
      .Optional("images", &TalentNode::_images)
      .Optional("button", &TalentNode::_button)
      .Optional("dependencies", &TalentNode::_dependencies)
      .Optional("valor", &TalentNode::_valor)
      .Optional("greys", &TalentNode::_greys)
      .Optional("colorisers", &TalentNode::_colorisers);
}

std::vector<TalentNode*> TalentTree::Nodes() const {
  // Searched afresh at each call and including inactive objects, so hidden talents still get their
  // state, sprite and click handler.
  return OwnerNode().GetComponentsInChildren<TalentNode>(platform::Search::IncludeInactive);
}

// With talent 1 learned and valor 10, a talent that depends on 1 and needs 15 becomes ready but
// grey, and its curve from 1 stays unlit. At valor 15 the grey goes and the curve lights.
void TalentTree::Activate(const std::vector<int>& learned, int valor) {
  for (TalentNode* node : Nodes()) {
    if (Contains(learned, node->Id())) {
      node->Setup(NodeState::Activated, false);
    } else if (std::ranges::all_of(node->_dependencies, [&](int d) { return Contains(learned, d); })) {
      node->Setup(NodeState::ReadyToActivate, valor < node->_valor);
    } else {
      node->Setup(NodeState::Locked, false);
    }
  }
  _activated = learned;
  // Comes after the loop because Align reads the states just set.
  if (Connector* connections = connector()) connections->Align(valor);
  for (Separator* separator :
       OwnerNode().GetComponentsInChildren<Separator>(platform::Search::IncludeInactive)) {
    // Inactive separators are part of the search, as one hidden earlier has to return when the
    // valor is lower. A threshold of 15 shows at 14 and hides at 15.
    separator->OwnerNode().SetActive(valor < separator->id);
  }
}

void Connector::Data::Describe(platform::Fields<Data>& f) {
  f.Required("curve", &Data::curve).Required("from", &Data::from).Required("to", &Data::to);
}

void Connector::Align(int valor) {
  _valor = valor;
  for (const Data& data : datas) {
    Branch* curve = data.curve.Get();
    TalentNode* from = data.from.Get();
    TalentNode* to = data.to.Get();
    // A record lacking its curve or either talent is skipped and the rest are still aligned.
    if (from == nullptr || to == nullptr || curve == nullptr) continue;
    // The curve lies in its parent's space; the nodes are placed by their own rectangles.
    platform::RectTransform& space = platform::RectTransform::Of(*curve->OwnerNode().Parent());
    glm::vec2 a = space.WorldToLocal(platform::RectTransform::Of(from->OwnerNode()).WorldBounds().Center());
    glm::vec2 b = space.WorldToLocal(platform::RectTransform::Of(to->OwnerNode()).WorldBounds().Center());
    // The pivot's position in the parent's local coordinates, subtracted so that both ends are
    // measured from the pivot. With a minimum of (0, 0), size (100, 40) and pivot (0.5, 0.5) it is
    // (50, 20); with a minimum of (-50, -20) it is (0, 0).
    glm::vec2 pivotOffset = space.LocalRect().Min() + space.Pivot() * space.LocalRect().Size();
    curve->Setup(a - pivotOffset, b - pivotOffset);
    // The target's own state is not asked: a curve can light towards a talent that is still locked
    // by another dependency.
    curve->SetIsActivated(from->State() == NodeState::Activated && valor >= to->_valor);
  }
}

namespace tree_position {
// These compare exact heights without a tolerance, so a tiny offset already counts as above or
// below.
bool Above(const platform::Component& a, const platform::Component& b) { return WorldY(a) > WorldY(b); }
bool Below(const platform::Component& a, const platform::Component& b) { return WorldY(a) < WorldY(b); }
bool Same(const platform::Component& a, const platform::Component& b) { return WorldY(a) == WorldY(b); }
}  // namespace tree_position

Connector* TalentTree::connector() const {
  if (Connector* named = _connector.Get()) return named;
  return OwnerNode().GetComponentInChildren<Connector>(platform::Search::IncludeInactive);
}

// Sets the first node with the id; an unknown id changes nothing.
void TalentTree::SetupNode(int nodeId, const platform::Sprite* sprite) {
  for (TalentNode* node : Nodes()) {
    if (node->Id() == nodeId) {
      node->Setup(sprite);
      return;
    }
  }
}

void TalentTree::SetNodeClicked(std::function<void(int)> clicked) {
  // Each node gets its own copy, replacing any earlier handler. Nodes added to the tree later have
  // none until this is called again.
  for (TalentNode* node : Nodes()) node->OnClick = clicked;
}

// The tree reads downwards: a talent lies below those it depends on, and higher thresholds lie
// below lower ones. Positions are world heights, so the tree must be laid out before the result
// means anything.
std::vector<std::string> TalentTree::Validate() const {
  using tree_position::Above;
  using tree_position::Below;
  using tree_position::Same;
  std::vector<std::string> problems;
  std::vector<TalentNode*> nodes = Nodes();
  for (TalentNode* node : nodes) {
    for (int dependency : node->_dependencies) {
      auto found = std::ranges::find_if(nodes, [&](TalentNode* n) { return n->Id() == dependency; });
      if (found == nodes.end()) {
        problems.push_back(fmt::format("Node {0} has unknown dependent node {1}", node->Id(), dependency));
      } else if (Same(*node, **found)) {
        problems.push_back(
            fmt::format("Node {0} is at same level as dependent node {1}", node->Id(), dependency));
      } else if (Above(*node, **found)) {
        problems.push_back(fmt::format("Node {0} is above dependent node {1}", node->Id(), dependency));
      }
    }
  }
  auto separators = OwnerNode().GetComponentsInChildren<Separator>(platform::Search::IncludeInactive);
  for (Separator* s : separators) {
    for (Separator* t : separators) {
      // Compares each pair once, from the higher threshold; this also skips the separator itself
      // and others with an equal threshold.
      if (t->id >= s->id) continue;
      if (Same(*s, *t)) {
        problems.push_back(fmt::format("Separator {0} is at same level as separator {1}", s->id, t->id));
      } else if (Above(*s, *t)) {
        problems.push_back(fmt::format("Separator {0} is above separator {1}", s->id, t->id));
      }
    }
    for (TalentNode* n : nodes) {
      if (Same(*s, *n)) {
        problems.push_back(fmt::format("Separator {0} is at same level as node {1} with valor {2}", s->id,
                                       n->Id(), n->_valor));
      } else if (n->_valor < s->id && Above(*s, *n)) {
        problems.push_back(
            fmt::format("Separator {0} is above node {1} with valor {2}", s->id, n->Id(), n->_valor));
      } else if (n->_valor >= s->id && Below(*s, *n)) {
        problems.push_back(
            fmt::format("Separator {0} is below node {1} with valor {2}", s->id, n->Id(), n->_valor));
      }
    }
  }
  CheckLayout(OwnerNode(), problems);
  return problems;
}

TalentTree* TreeFactory::Init(int id, std::vector<generic::Ref<TalentTree>>& trees,
                              platform::RectTransform& root, std::function<void(int)> nodeClicked) const {
  TalentTree* found = nullptr;
  // Runs through the whole list even after a match, so that the remaining trees get hidden. If
  // several share the id, all are shown and the last is returned.
  for (auto& ref : trees) {
    TalentTree* tree = ref.Get();
    if (tree == nullptr) continue;
    if (tree->Id() == id) {
      tree->OwnerNode().SetActive(true);
      found = tree;
    } else if (tree->OwnerNode().ActiveSelf()) {
      tree->OwnerNode().SetActive(false);
    }
  }
  // A tree found here keeps the handler it has; nodeClicked goes to a newly made tree.
  if (found != nullptr) return found;
  for (const platform::TemplateRef& data : _data) {
    if (!data) continue;
    // The id is read from the prototype, so templates of other ids are never instantiated.
    const auto* prototype = data.Prototype().GetComponent<TalentTree>();
    if (prototype == nullptr || prototype->Id() != id) continue;
    TalentTree* tree = data.Instantiate(&root.OwnerNode()).GetComponent<TalentTree>();
    trees.emplace_back(tree);
    tree->SetNodeClicked(std::move(nodeClicked));
    return tree;
  }
  // By now the other trees are already hidden, so an unknown id leaves none of the list showing.
  return nullptr;
}

// With the default empty list and valor 0, talents without dependencies start ready, grey if they
// need more than 0, and the others locked.
void TalentTree::Start() { Activate(_learned, _startValor); }

void TalentTree::Describe(platform::Fields<TalentTree>& f) {
  f.Optional("treeId", &TalentTree::_id)
      .Optional("learned", &TalentTree::_learned)
      .Optional("valor", &TalentTree::_startValor)
      .Optional("connector", &TalentTree::_connector);
}

}  // namespace orvik::gui
