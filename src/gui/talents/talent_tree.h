#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Graphic;
class Node;
class RectTransform;
struct Sprite;
}  // namespace orvik::platform

namespace orvik::gui {

class Branch;

ORVIK_ENUM(NodeState, std::int32_t, Locked = 0, Activated = 1, ReadyToActivate = 2)

// An image of a talent that fades to `alpha` while the talent is grey.
struct GreyData {
  generic::Ref<platform::CanvasImage> image;
  float alpha = 1;
  static void Describe(platform::Fields<GreyData>& f);
};

// One talent of a tree: its state shows one of three sets of objects, its grey images fade while the
// hero lacks the valor it needs, and its colourisers take a random colour at each set-up.
class TalentNode final : public platform::Component {
 public:
  int _id = 0;
  std::vector<generic::Ref<platform::Node>> _active, _ready, _locked;
  std::vector<generic::Ref<platform::CanvasImage>> _images;
  generic::Ref<platform::Button> _button;
  std::vector<std::int32_t> _dependencies;
  int _valor = 0;
  std::vector<GreyData> _greys;
  std::vector<generic::Ref<platform::Graphic>> _colorisers;
  std::function<void(int)> OnClick;

  int Id() const { return _id; }
  NodeState State() const { return _state; }
  bool GreyMode() const { return _greymode; }
  void Setup(NodeState state, bool greyMode);
  void Setup(const platform::Sprite* sprite);
  void Clicked();

  void Awake() override;
  static void Describe(platform::Fields<TalentNode>& f);

 private:
  NodeState _state = NodeState::Locked;
  bool _greymode = false;
};

// A horizontal line across the tree at the valor threshold `id`, shown while the hero is below it.
class Separator final : public platform::Component {
 public:
  int id = 0;
  static void Describe(platform::Fields<Separator>& f) { f.Optional("threshold", &Separator::id); }
};

// The connections of a tree: each record draws its curve between two talents and lights it once the
// path can be walked, from a learned talent to one whose valor the hero has.
class Connector final : public platform::Component {
 public:
  struct Data {
    generic::Ref<Branch> curve;
    generic::Ref<TalentNode> from;
    generic::Ref<TalentNode> to;
    static void Describe(platform::Fields<Data>& f);
  };

  std::vector<Data> datas;

  int Valor() const { return _valor; }
  // Places every curve between its talents, as they stand now, and lights those that can be walked.
  void Align(int valor);

  static void Describe(platform::Fields<Connector>& f) { f.Optional("datas", &Connector::datas); }

 private:
  int _valor = 0;
};

// Where two parts of a tree lie against each other, by the world height of their centres.
namespace tree_position {
bool Above(const platform::Component& a, const platform::Component& b);
bool Below(const platform::Component& a, const platform::Component& b);
bool Same(const platform::Component& a, const platform::Component& b);
}  // namespace tree_position

// A hero's talent tree: the nodes, connections and separators below it, set from the learned talent
// ids and the hero's valor.
class TalentTree final : public platform::Component {
 public:
  int _id = 0;
  // Talents learned and the valor shown when the tree first runs, until a screen activates it.
  std::vector<int> _learned;
  int _startValor = 0;
  int Id() const { return _id; }

  void Activate(const std::vector<int>& learned, int valor);
  void SetupNode(int nodeId, const platform::Sprite* sprite);
  void SetNodeClicked(std::function<void(int)> clicked);
  std::vector<TalentNode*> Nodes() const;
  // The tree's connections: the one named, else the first below the tree; none in a tree without
  // connections.
  Connector* connector() const;
  // The problems of the template, for its authors: nodes not below the talents they need, separators
  // out of threshold order or on the wrong side of a node, and a root that does not fill the layout.
  std::vector<std::string> Validate() const;

  void Start() override;
  static void Describe(platform::Fields<TalentTree>& f);

 private:
  generic::Ref<Connector> _connector;
  std::vector<int> _activated;
};

// The hero screens' talent trees: shows the tree of an id among those made so far, making it from its
// template the first time.
class TreeFactory final : public platform::Component {
 public:
  std::vector<platform::TemplateRef> _data;

  const std::vector<platform::TemplateRef>& Data() const { return _data; }
  void Add(platform::TemplateRef tree) { _data.push_back(std::move(tree)); }
  // Shows the trees of `id` among `trees` and hides the others; without one, makes it under `root`
  // from the first template of that id, adds it to `trees` and reports its clicks to `nodeClicked`.
  // None when no template has the id.
  TalentTree* Init(int id, std::vector<generic::Ref<TalentTree>>& trees, platform::RectTransform& root,
                   std::function<void(int)> nodeClicked) const;

  static void Describe(platform::Fields<TreeFactory>& f) { f.Optional("trees", &TreeFactory::_data); }
};

}  // namespace orvik::gui
