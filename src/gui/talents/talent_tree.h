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

// The connection of two talents, drawn by the Branch on its node.
class Connection final : public platform::Component {
 public:
  generic::Ref<TalentNode> from;
  generic::Ref<TalentNode> to;
  static void Describe(platform::Fields<Connection>& f) {
    f.Required("from", &Connection::from).Required("to", &Connection::to);
  }
};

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
  // Places every connection's curve between its nodes and lights those that can be walked.
  void Align(int valor);
  std::vector<TalentNode*> Nodes() const;
  // The problems of the template, for its authors: nodes not below the talents they need, separators
  // out of threshold order or on the wrong side of a node, and a root that does not fill the layout.
  std::vector<std::string> Validate() const;

  void Start() override;
  static void Describe(platform::Fields<TalentTree>& f);

 private:
  std::vector<int> _activated;
  int _valor = 0;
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
