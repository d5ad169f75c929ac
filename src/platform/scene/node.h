#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class Scene;
class World;

// Which nodes a search over parents or children looks at.
enum class Search : std::uint8_t { ActiveOnly, IncludeInactive };

// One object of the scene graph, for the world and the canvas alike: a name, a tag, a layer, a
// placement relative to its parent, its children and its components, all owned by it.
class Node final : public generic::Tracked {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  // Identity.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  // A number that stays the same for the life of the node and is never reused within the process.
  std::uint64_t Id() const { return _id; }

  // Hierarchy. Parent() is null for an object at the top of its scene.
  Node* Parent() const;
  Scene& OwnerScene() const { return *_scene; }
  World& OwnerWorld() const;
  std::size_t ChildCount() const { return _children.size(); }
  Node& Child(std::size_t index) const { return *_children[index]; }
  Node& AddChild(std::string name = "Node");
  // Moves this node under `parent` (null: the top of its scene), last among its new siblings. With
  // `keepWorld` the world position, rotation and scale stay as they were; otherwise the local ones do.
  void SetParent(Node* parent, bool keepWorld = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
  bool IsChildOf(const Node& ancestor) const;  // true for the node itself too
  // Moves every child to the top of the scene, keeping its world placement.
  void DetachChildren();
  Node& Root();
  // The descendant at a relative path of child names joined by "/", inactive ones included.
  Node* Find(std::string_view path) const;
  // The names from the top of the scene down to this node, joined by "/", with a leading "/".
  std::string Path() const;

  // Activity: a node is active in the hierarchy when it and all its parents are active by themselves.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Destruction happens at the frame's end; DestroyNow tears the subtree down at once.
  void Destroy();
  void DestroyNow();
  bool IsDestroying() const { return _destroying; }

  // Local placement. Left-handed, y up, z forward; angles in degrees; scale may be negative.
  glm::vec3 LocalPosition() const { return _position; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return _rotation; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return _scale; }
  void SetLocalScale(glm::vec3 scale);

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  // The world scale as far as a rotation and a per-axis scale can describe it.
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;  // rotation only
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;
  glm::vec3 TransformVector(glm::vec3 local) const;  // rotation and scale
  glm::vec3 InverseTransformVector(glm::vec3 world) const;
  // Moves by `offset`, along the node's own axes or the world's.
  void Translate(glm::vec3 offset, bool inWorld = false);
  // Turns by Euler angles in degrees, about the node's own axes or the world's.
  void Rotate(glm::vec3 degrees, bool inWorld = false);
  // Turns the node so that its forward axis points at `target` (world), its up axis towards `up`.
  void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  // Components, in the order they were added.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& Attach(std::unique_ptr<Component> component);
  std::size_t ComponentCount() const { return _components.size(); }
  Component& ComponentAt(std::size_t index) const { return *_components[index]; }

  // Lookups by class or interface. Components being destroyed are still found until the frame ends.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
    if (search == Search::ActiveOnly && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
      if (auto* t = child->GetComponentInChildren<T>(search)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
    std::vector<T*> out;
    ForEachInSubtree(search, [&](const Node& n) { n.AppendComponents(out); });
    return out;
  }
  template <class T>
  T* GetComponentInParent(Search search = Search::ActiveOnly) const {
    for (const Node* n = this; n; n = n->Parent()) {
      if (search == Search::ActiveOnly && !n->_activeInHierarchy) continue;
      if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(Search search = Search::ActiveOnly) const {
    std::vector<T*> out;
    for (const Node* n = this; n; n = n->Parent()) {
      if (search == Search::IncludeInactive || n->_activeInHierarchy) n->AppendComponents(out);
    }
    return out;
  }

  // The canvas keeps the node's 2D rectangle in a component of its own; this is where the node
  // finds it, and how that component tells the node's other components that the rectangle changed.
  Component* RectSlot() const { return _rect; }
  void SetRectSlot(Component* rect) { _rect = rect; }
  void NotifyRectChanged();

  // Visits this node and its descendants in depth-first pre-order; with Search::ActiveOnly the
  // inactive branches are skipped.
  template <class F>
  void ForEachInSubtree(Search search, F&& visit) const {
    if (search == Search::ActiveOnly && !_activeInHierarchy) return;
    visit(*this);
    for (const auto& child : _children) child->ForEachInSubtree(search, visit);
  }

 private:
  friend class Scene;
  friend class World;
  friend class Component;
  friend class Cloner;
  struct Key {};

 public:
  Node(Key, Scene& scene, Node* parent, std::string name);

 private:
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  void MoveUnder(Node& target, bool keepWorld, bool notify);
  void MarkWorldDirty();
  void RefreshActivity();
  void SetSceneRecursive(Scene& scene);
  std::unique_ptr<Node> Detach();
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  void TearDown();
  std::unique_ptr<Component> DetachComponent(Component& component);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  std::uint64_t _id;
  Scene* _scene;
  Node* _parent;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Component* _rect = nullptr;

  glm::vec3 _position{0.0F};
  glm::quat _rotation{1.0F, 0.0F, 0.0F, 0.0F};
  glm::vec3 _scale{1.0F};
  mutable glm::mat4 _localToWorld{1.0F};
  mutable bool _worldDirty = true;

  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroying = false;
  bool _tornDown = false;
  bool _isSceneRoot = false;
};

}  // namespace orvik::platform
