/*
 * Clones a subtree in two passes: CopyTree makes the nodes and components and records which
 * original became which copy, then Copy runs the registered field copiers, which use Map to
 * redirect pointers. Instantiate does this in a hidden staging scene and moves the finished copy
 * to its target last, while InstantiateQuietly builds in place. A Cloner holds the maps of one
 * run, so each call makes its own.
 */
#include "platform/templates/instantiate.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/scene/world.h"

namespace orvik::platform {

class Cloner final : public CloneContext {
 public:
  explicit Cloner(const ComponentRegistry& registry) : _registry(registry) {}

  Node* Map(Node* original) const override {
    // Null is never a key, so a null pointer comes back as null.
    auto it = _nodes.find(original);
    return it == _nodes.end() ? original : it->second;
  }
  Component* Map(Component* original) const override {
    auto it = _components.find(original);
    return it == _components.end() ? original : it->second;
  }

  Node& Run(const Node& source, Node& stagingParent) {
    // With two children already there, before is 2 and the partial copy is Child(2). The count
    // check below covers a throw before the new node was added.
    std::size_t before = stagingParent.ChildCount();
    try {
      return Copy(source, stagingParent);
    } catch (...) {
      // A copy that could not be finished never shows.
      if (stagingParent.ChildCount() > before) stagingParent.Child(before).DestroyNow();
      throw;
    }
  }

  static void Move(Node& node, Node& target) { node.MoveUnder(target, false, false); }

 private:
  Node& Copy(const Node& source, Node& stagingParent) {
    // The whole tree must exist before a field is copied, since a field of the first component may
    // point at the last node. CopyTree also rejects unregistered types, so Find can't give null in
    // the loop.
    Node& copy = CopyTree(source, stagingParent);
    for (auto [original, clone] : _componentPairs) {
      const ComponentType* type = _registry.Find(*original);
      for (const FieldSpec* field : type->AllFields()) {
        field->copy(static_cast<Component*>(clone), static_cast<const Component*>(original), *this);
      }
    }
    return copy;
  }

  Node& CopyTree(const Node& source, Node& parent) {
    Node& copy = parent.AddChild(source.Name());
    _nodes.emplace(const_cast<Node*>(&source), &copy);
    copy._tag = source._tag;
    copy._layer = source._layer;
    copy._position = source._position;
    copy._rotation = source._rotation;
    copy._scale = source._scale;
    copy._activeSelf = source._activeSelf;
    copy._activeInHierarchy = false;
    for (const auto& component : source._components) {
      const ComponentType* type = _registry.Find(*component);
      if (type == nullptr || !type->create) {
        throw std::logic_error(std::string("Instantiate: a component of \"") + source.Path() +
                               "\" is not registered, so it can't be cloned");
      }
      std::unique_ptr<Component> made = type->create();
      made->_enabled = component->_enabled;
      Component& added = copy.Attach(std::move(made));
      // _rect points at one of the node's own components, so the copy has to point at its own
      // clone.
      if (source._rect == component.get()) copy._rect = &added;
      _components.emplace(component.get(), &added);
      _componentPairs.emplace_back(component.get(), &added);
    }
    for (const auto& child : source._children) CopyTree(*child, copy);
    return copy;
  }

  const ComponentRegistry& _registry;
  std::unordered_map<Node*, Node*> _nodes;
  std::unordered_map<Component*, Component*> _components;
  // The same pairs as the map, but in creation order, which is the order fields are copied in.
  std::vector<std::pair<const Component*, Component*>> _componentPairs;
};

namespace {

Scene& Staging(World& world) {
  if (Scene* found = world.FindHiddenScene(" staging")) return *found;
  return world.CreateHiddenScene(" staging");
}

}  // namespace

Node& Instantiate(const Node& source, Node* parent, const ComponentRegistry& registry) {
  World& world = source.OwnerWorld();
  Scene& staging = Staging(world);
  Cloner cloner(registry);
  Node& copy = cloner.Run(source, staging.Holder());
  Node& target = parent != nullptr ? *parent : world.ActiveScene().Holder();
  Cloner::Move(copy, target);
  return copy;
}

Node& InstantiateQuietly(const Node& source, Node& parent, const ComponentRegistry& registry) {
  // There is no staging step here, so a visible parent would expose a half-built copy.
  if (!parent.OwnerScene().IsHidden())
    throw std::logic_error("InstantiateQuietly: the parent must be hidden");
  Cloner cloner(registry);
  return cloner.Run(source, parent);
}

}  // namespace orvik::platform
