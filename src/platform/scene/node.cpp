#include "platform/scene/node.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/scene/snapshot.h"
#include "platform/scene/world.h"

namespace orvik::platform {
namespace {

std::atomic<std::uint64_t> nextNodeId{1};

glm::mat4 Compose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0F);
  return m;
}

float NormaliseDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0F);
  if (d < 0) d += 360.0F;
  return d >= 360.0F ? 0.0F : d;
}

// Angles applied z first, then x, then y.
glm::quat FromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(glm::quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sx = std::clamp(-at(1, 2), -1.0F, 1.0F);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::abs(sx) < 0.99999F) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {NormaliseDegrees(d.x), NormaliseDegrees(d.y), NormaliseDegrees(d.z)};
}

}  // namespace

Node::Node(Key, Scene& scene, Node* parent, std::string name)
    : _name(std::move(name)), _id(nextNodeId.fetch_add(1)), _scene(&scene), _parent(parent) {
  _activeInHierarchy = parent != nullptr && parent->_activeInHierarchy;
}

Node::~Node() = default;

Node* Node::Parent() const { return _parent != nullptr && !_parent->_isSceneRoot ? _parent : nullptr; }

World& Node::OwnerWorld() const { return _scene->OwnerWorld(); }

Node& Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(Key{}, *_scene, this, std::move(name));
  Node& added = *child;
  _children.push_back(std::move(child));
  OwnerWorld().LiveChanged();
  NotifyChildrenChanged();
  return added;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("Node::Attach: no component");
  Component& added = *component;
  added._node = this;
  _components.push_back(std::move(component));
  OwnerWorld().LiveChanged();
  if (_activeInHierarchy && !_tornDown) {
    World::DispatchScope scope(OwnerWorld());
    added.Activate();
  }
  return added;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  Node* target = parent != nullptr ? parent : &_scene->Holder();
  if (target == _parent) return;
  if (target->IsChildOf(*this)) throw std::invalid_argument("Node::SetParent: a node can't go under itself");
  if (_isSceneRoot) throw std::invalid_argument("Node::SetParent: a scene's holder has no parent");

  MoveUnder(*target, keepWorld, true);
}

void Node::MoveUnder(Node& destination, bool keepWorld, bool notify) {
  Node* target = &destination;
  World& world = OwnerWorld();
  World::DispatchScope scope(world);
  glm::mat4 world_matrix = LocalToWorld();
  glm::quat world_rotation = Rotation();
  generic::Ref<Node> old_parent(_parent);

  std::unique_ptr<Node> self = Detach();
  _parent = target;
  target->_children.push_back(std::move(self));
  if (target->_scene != _scene) SetSceneRecursive(*target->_scene);
  world.LiveChanged();

  if (keepWorld) {
    const glm::mat4& parent_world = target->LocalToWorld();
    glm::mat4 local = glm::inverse(parent_world) * world_matrix;
    _position = glm::vec3(local[3]);
    _rotation = glm::normalize(glm::inverse(target->Rotation()) * world_rotation);
    // What is left of the local matrix once the rotation is taken out is the scale, sign included.
    glm::mat3 unrotated = glm::mat3_cast(glm::inverse(_rotation)) * glm::mat3(local);
    _scale = {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
  }
  MarkWorldDirty();

  generic::Ref<Node> self_ref(this);
  RefreshActivity();
  if (!notify) return;
  if (self_ref) NotifyParentChanged();
  if (old_parent && !old_parent->_tornDown) old_parent->NotifyChildrenChanged();
  if (self_ref && _parent != nullptr) _parent->NotifyChildrenChanged();
}

std::size_t Node::SiblingIndex() const {
  if (_parent == nullptr) return 0;
  const auto& siblings = _parent->_children;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  std::size_t from = SiblingIndex();
  std::size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
  OwnerWorld().LiveChanged();
  _parent->NotifyChildrenChanged();
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n != nullptr; n = n->_parent) {
    if (n == &ancestor) return true;
  }
  return false;
}

void Node::DetachChildren() {
  for (auto& child : Snapshot(_children)) {
    if (child && child->_parent == this) child->SetParent(nullptr, true);
  }
}

Node& Node::Root() {
  Node* n = this;
  while (Node* up = n->Parent()) n = up;
  return *n;
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at != nullptr) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : at->_children) {
      if (child->_name == name) {
        next = child.get();
        break;
      }
    }
    at = next;
  }
  return at == this ? nullptr : const_cast<Node*>(at);
}

std::string Node::Path() const {
  if (_isSceneRoot) return "/";
  std::vector<const Node*> chain;
  for (const Node* n = this; n != nullptr && !n->_isSceneRoot; n = n->_parent) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += '/';
    path += (*it)->_name;
  }
  return path;
}

void Node::SetActive(bool active) {
  if (_activeSelf == active || _isSceneRoot) return;
  _activeSelf = active;
  RefreshActivity();
}

void Node::RefreshActivity() {
  bool want = _isSceneRoot ? _activeInHierarchy
                           : (_activeSelf && !_tornDown && _parent != nullptr && _parent->_activeInHierarchy);
  if (want == _activeInHierarchy) return;
  _activeInHierarchy = want;
  OwnerWorld().LiveChanged();
  World::DispatchScope scope(OwnerWorld());
  // Hooks may switch this node again; the nested call then brings everything to the new state and
  // this one stops, so that no component sees two enables in a row.
  auto components = Snapshot(_components);
  for (auto& c : components) {
    if (!c || c->_node != this) continue;
    if (want) {
      c->Activate();
    } else {
      c->Deactivate();
    }
    if (_activeInHierarchy != want) return;
  }
  auto children = Snapshot(_children);
  for (auto& child : children) {
    if (!child || child->_parent != this) continue;
    child->RefreshActivity();
    if (_activeInHierarchy != want) return;
  }
}

void Node::SetSceneRecursive(Scene& scene) {
  _scene = &scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

std::unique_ptr<Node> Node::Detach() {
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  _parent = nullptr;
  OwnerWorld().LiveChanged();
  return self;
}

void Node::NotifyParentChanged() {
  std::vector<generic::Ref<Node>> nodes;
  ForEachInSubtree(Search::IncludeInactive,
                   [&](const Node& n) { nodes.emplace_back(const_cast<Node*>(&n)); });
  for (auto& n : nodes) {
    if (!n || n->_tornDown) continue;
    auto components = Snapshot(n->_components);
    for (auto& c : components) {
      if (c && c->_woke && !c->_tornDown) c->OnParentChanged();
    }
  }
}

void Node::NotifyChildrenChanged() {
  if (_components.empty() || _tornDown) return;
  World::DispatchScope scope(OwnerWorld());
  auto components = Snapshot(_components);
  for (auto& c : components) {
    if (c && c->_woke && !c->_tornDown && c->_node == this) c->OnChildrenChanged();
  }
}

void Node::NotifyRectChanged() {
  if (_components.empty() || _tornDown) return;
  World::DispatchScope scope(OwnerWorld());
  auto components = Snapshot(_components);
  for (auto& c : components) {
    if (c && c->_woke && !c->_tornDown && c->_node == this) c->OnRectChanged();
  }
}

void Node::Destroy() {
  if (_destroying || _isSceneRoot) return;
  _destroying = true;
  OwnerWorld().QueueDestroy(*this);
}

void Node::DestroyNow() {
  if (_tornDown || _isSceneRoot) return;
  World& world = OwnerWorld();
  World::DispatchScope scope(world);
  TearDown();
  if (_parent == nullptr) return;
  generic::Ref<Node> parent(_parent);
  world.Bury(Detach());
  if (parent) parent->NotifyChildrenChanged();
}

void Node::TearDown() {
  World::DispatchScope scope(OwnerWorld());
  OwnerWorld().LiveChanged();
  std::vector<generic::Ref<Node>> nodes;
  ForEachInSubtree(Search::IncludeInactive, [&](const Node& n) {
    if (!n._tornDown) nodes.emplace_back(const_cast<Node*>(&n));
  });
  // Everything is switched off before anything is told it goes, so that OnDestroy sees a quiet tree.
  for (auto& n : nodes) {
    if (!n) continue;
    n->_tornDown = true;
    n->_destroying = true;
    n->_activeInHierarchy = false;
    auto components = Snapshot(n->_components);
    for (auto& c : components) {
      if (c) c->Deactivate();
    }
  }
  for (auto& n : nodes) {
    if (!n) continue;
    auto components = Snapshot(n->_components);
    for (auto& c : components) {
      if (!c || c->_tornDown) continue;
      c->_tornDown = true;
      c->_destroying = true;
      if (c->_woke) c->OnDestroy();
      c->EndLifeNow();
    }
  }
  for (auto& n : nodes) {
    if (n) n->EndLife();
  }
}

std::unique_ptr<Component> Node::DetachComponent(Component& component) {
  auto it = std::find_if(_components.begin(), _components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == _components.end()) return nullptr;
  if (_rect == &component) _rect = nullptr;
  std::unique_ptr<Component> owned = std::move(*it);
  _components.erase(it);
  OwnerWorld().LiveChanged();
  return owned;
}

void Node::MarkWorldDirty() {
  if (_worldDirty) return;
  _worldDirty = true;
  for (auto& child : _children) child->MarkWorldDirty();
}

void Node::SetLocalPosition(glm::vec3 position) {
  _position = position;
  _worldDirty = false;
  MarkWorldDirty();
}

void Node::SetLocalRotation(glm::quat rotation) {
  _rotation = glm::normalize(rotation);
  _worldDirty = false;
  MarkWorldDirty();
}

glm::vec3 Node::LocalEulerAngles() const { return ToEuler(_rotation); }

void Node::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Node::SetLocalScale(glm::vec3 scale) {
  _scale = scale;
  _worldDirty = false;
  MarkWorldDirty();
}

const glm::mat4& Node::LocalToWorld() const {
  if (_worldDirty) {
    glm::mat4 local = Compose(_position, _rotation, _scale);
    _localToWorld = _parent != nullptr && !_parent->_isSceneRoot ? _parent->LocalToWorld() * local : local;
    _worldDirty = false;
  }
  return _localToWorld;
}

glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Node::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Node::SetPosition(glm::vec3 position) {
  Node* parent = Parent();
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

glm::quat Node::Rotation() const {
  Node* parent = Parent();
  return parent != nullptr ? parent->Rotation() * _rotation : _rotation;
}

void Node::SetRotation(glm::quat rotation) {
  Node* parent = Parent();
  SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Node::EulerAngles() const { return ToEuler(Rotation()); }

void Node::Translate(glm::vec3 offset, bool inWorld) {
  SetPosition(Position() + (inWorld ? offset : TransformDirection(offset)));
}

void Node::Rotate(glm::vec3 degrees, bool inWorld) {
  glm::quat turn = FromEuler(degrees);
  if (inWorld) {
    SetRotation(turn * Rotation());
  } else {
    SetLocalRotation(_rotation * turn);
  }
}

void Node::LookAt(glm::vec3 target, glm::vec3 up) {
  glm::vec3 forward = target - Position();
  if (glm::dot(forward, forward) < 1e-12F) return;
  forward = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, forward);
  if (glm::dot(right, right) < 1e-12F) right = glm::cross(glm::vec3(0, 0, 1), forward);
  if (glm::dot(right, right) < 1e-12F) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::vec3 Node::LossyScale() const {
  glm::mat3 unrotated = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(LocalToWorld());
  return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

glm::vec3 Node::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0F));
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0F));
}

glm::vec3 Node::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

glm::vec3 Node::InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

glm::vec3 Node::TransformVector(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 0.0F));
}

glm::vec3 Node::InverseTransformVector(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 0.0F));
}

}  // namespace orvik::platform
