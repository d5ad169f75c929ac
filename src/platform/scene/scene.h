#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/node.h"
#include "platform/world/render_environment.h"

namespace orvik::platform {

// A named set of top-level nodes that is loaded and unloaded as one.
class Scene final {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return _name; }
  World& OwnerWorld() const { return *_world; }
  // Templates live in hidden scenes: their nodes are never active, so their components never wake.
  bool IsHidden() const { return _hidden; }

  std::size_t RootCount() const { return _root->ChildCount(); }
  Node& RootAt(std::size_t index) const { return _root->Child(index); }
  Node& CreateRoot(std::string name = "Node") { return _root->AddChild(std::move(name)); }
  // The node at a path of names joined by "/" starting from a top-level node, inactive ones included.
  Node* Find(std::string_view path) const { return _root->Find(path); }

  // The invisible node that parents the top-level nodes; it never shows as anyone's parent.
  Node& Holder() const { return *_root; }

  // The scene's lighting environment; the active scene's is the one in force.
  RenderEnvironment& Environment() { return _environment; }
  const RenderEnvironment& Environment() const { return _environment; }

 private:
  friend class World;
  struct Key {};

 public:
  Scene(Key, World& world, std::string name, bool hidden);

 private:
  World* _world;
  std::string _name;
  bool _hidden;
  std::unique_ptr<Node> _root;
  RenderEnvironment _environment;
};

}  // namespace orvik::platform
