#include "platform/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/frame/frame_time.h"
#include "platform/scene/snapshot.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return parts;
}

// The active descendant of `from` reached through the named children, trying every child of a
// repeated name.
const Node* MatchPath(const Node& from, const std::vector<std::string_view>& parts, std::size_t index) {
  if (index == parts.size()) return &from;
  for (std::size_t i = 0; i < from.ChildCount(); ++i) {
    const Node& child = from.Child(i);
    if (!child.ActiveInHierarchy() || child.Name() != parts[index]) continue;
    if (const Node* found = MatchPath(child, parts, index + 1)) return found;
  }
  return nullptr;
}

// A component that throws in a frame hook is logged and skipped; the others still run.
template <class F>
void Guarded(Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    EngineLog::Write(LogType::Exception,
                     component.OwnerNode().Path() + ": " + hook + " threw: " + error.what());
  }
}

}  // namespace

World::World() {
  _persistent = &AddScene("Persistent", false);
  _active = _persistent;
  _persistent->_root->_activeInHierarchy = true;
}

World::~World() {
  _shuttingDown = true;
  // Routines stop first, then every node is switched off and told it goes, and only then freed.
  _routines.StopAll();
  {
    DispatchScope scope(*this);
    for (auto& scene : _scenes) {
      if (!scene->_hidden) scene->_root->TearDown();
    }
    for (auto& scene : _scenes) {
      if (scene->_hidden) scene->_root->TearDown();
    }
  }
  _destroyQueue.clear();
  _starts.clear();
  _live.clear();
  _scenes.clear();
}

Scene& World::AddScene(std::string name, bool hidden) {
  LiveChanged();
  _scenes.push_back(std::make_unique<Scene>(Scene::Key{}, *this, std::move(name), hidden));
  return *_scenes.back();
}

Scene& World::CreateScene(std::string name) {
  Scene& scene = AddScene(std::move(name), false);
  scene._root->_activeInHierarchy = true;
  LiveChanged();
  if (_active == _persistent) _active = &scene;
  return scene;
}

Scene& World::CreateHiddenScene(std::string name) { return AddScene(std::move(name), true); }

Scene* World::FindScene(std::string_view name) const {
  for (const auto& scene : _scenes) {
    if (!scene->_hidden && scene->_name == name) return scene.get();
  }
  return nullptr;
}

Scene* World::FindHiddenScene(std::string_view name) const {
  for (const auto& scene : _scenes) {
    if (scene->_hidden && scene->_name == name) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& scene : _scenes) {
    if (!scene->_hidden && scene.get() != _persistent) scenes.push_back(scene.get());
  }
  scenes.push_back(_persistent);
  return scenes;
}

void World::SetActiveScene(Scene& scene) {
  if (!scene._hidden) _active = &scene;
}

void World::KeepAcrossLoads(Node& node) {
  Node& root = node.Root();
  if (root._scene == _persistent || root._scene->_hidden) return;
  root.SetParent(&_persistent->Holder(), true);
}

void World::RegisterScene(std::string name, SceneBuilder build) {
  _builders.insert_or_assign(std::move(name), std::move(build));
}

bool World::HasSceneBuilder(std::string_view name) const { return _builders.find(name) != _builders.end(); }

Scene& World::LoadScene(std::string_view name, LoadMode mode) {
  auto builder = _builders.find(name);
  if (builder == _builders.end())
    throw std::invalid_argument("World::LoadScene: no scene named " + std::string(name));
  if (mode == LoadMode::Single) {
    std::vector<std::string> names;
    for (Scene* scene : LoadedScenes()) {
      if (scene != _persistent) names.push_back(scene->_name);
    }
    for (const auto& loaded : names) UnloadScene(loaded);
  }
  DispatchScope scope(*this);
  // The scene is built switched off and switched on as a whole, so that every component wakes
  // with the whole scene in place.
  Scene& scene = AddScene(std::string(name), false);
  generic::Ref<Node> holder(scene._root.get());
  builder->second(scene);
  if (holder) {
    scene._root->_activeInHierarchy = true;
    LiveChanged();
    for (auto& child : Snapshot(scene._root->_children)) {
      if (child && child->_parent == scene._root.get()) child->RefreshActivity();
    }
  }
  if (mode == LoadMode::Single || _active == _persistent) _active = &scene;
  return scene;
}

bool World::UnloadScene(std::string_view name) {
  Scene* scene = FindScene(name);
  if (scene == nullptr || scene == _persistent) return false;
  DestroyScene(*scene);
  return true;
}

std::shared_ptr<SceneOperation> World::LoadSceneAsync(std::string name, LoadMode mode) {
  auto operation = std::make_shared<SceneOperation>(std::move(name));
  _operations.push_back({operation, true, mode});
  return operation;
}

std::shared_ptr<SceneOperation> World::UnloadSceneAsync(std::string name) {
  auto operation = std::make_shared<SceneOperation>(std::move(name));
  _operations.push_back({operation, false, LoadMode::Additive});
  return operation;
}

void World::RunSceneOperations() {
  auto operations = std::move(_operations);
  _operations.clear();
  for (auto& pending : operations) {
    SceneOperation& operation = *pending.operation;
    if (pending.load) {
      if (HasSceneBuilder(operation._scene)) {
        LoadScene(operation._scene, pending.mode);
      } else {
        operation._error = "no scene named " + operation._scene;
      }
    } else if (!UnloadScene(operation._scene)) {
      operation._error = "no loaded scene named " + operation._scene;
    }
    operation._done = true;
  }
}

void World::DestroyScene(Scene& scene) {
  DispatchScope scope(*this);
  scene._root->TearDown();
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  std::unique_ptr<Scene> owned = std::move(*it);
  _scenes.erase(it);
  LiveChanged();
  if (_active == owned.get()) {
    std::vector<Scene*> left = LoadedScenes();
    _active = left.size() > 1 ? left[left.size() - 2] : _persistent;
  }
  _buriedScenes.push_back(std::move(owned));
}

Node* World::Find(std::string_view path) const {
  std::vector<std::string_view> parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  bool from_top = path.front() == '/';
  for (Scene* scene : LoadedScenes()) {
    const Node& holder = *scene->_root;
    if (from_top) {
      if (const Node* found = MatchPath(holder, parts, 0)) return const_cast<Node*>(found);
      continue;
    }
    const Node* found = nullptr;
    holder.ForEachInSubtree(Search::ActiveOnly, [&](const Node& n) {
      if (found != nullptr || n._isSceneRoot || n.Name() != parts[0]) return;
      found = MatchPath(n, parts, 1);
    });
    if (found != nullptr) return const_cast<Node*>(found);
  }
  return nullptr;
}

Node* World::FindByName(std::string_view name, Search search) const {
  const Node* found = nullptr;
  ForEachNode(search, [&](const Node& n) {
    if (found == nullptr && n.Name() == name) found = &n;
  });
  return const_cast<Node*>(found);
}

Node* World::FindWithTag(std::string_view tag) const {
  const Node* found = nullptr;
  ForEachNode(Search::ActiveOnly, [&](const Node& n) {
    if (found == nullptr && n.Tag() == tag) found = &n;
  });
  return const_cast<Node*>(found);
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> found;
  ForEachNode(Search::ActiveOnly, [&](const Node& n) {
    if (n.Tag() == tag) found.push_back(const_cast<Node*>(&n));
  });
  return found;
}

void World::ForEachNode(Search search, const std::function<void(const Node&)>& visit) const {
  for (Scene* scene : LoadedScenes()) {
    for (const auto& root : scene->_root->_children) root->ForEachInSubtree(search, visit);
  }
}

void World::QueueDestroy(Node& node) { _destroyQueue.push_back({generic::Ref<Node>(&node), {}}); }

void World::QueueDestroy(Component& component) {
  _destroyQueue.push_back({{}, generic::Ref<Component>(&component)});
}

void World::QueueStart(Component& component) { _starts.emplace_back(&component); }

void World::RunStarts() {
  DispatchScope scope(*this);
  std::vector<generic::Ref<Component>> starts;
  starts.swap(_starts);
  for (auto& c : starts) {
    if (c) Guarded(*c, "Start", [&] { c->RunStart(); });
  }
}

void World::CollectLive() {
  if (!_liveStale) return;
  _liveStale = false;
  _live.clear();
  for (Scene* scene : LoadedScenes()) {
    for (const auto& root : scene->_root->_children) {
      root->ForEachInSubtree(Search::ActiveOnly, [&](const Node& n) {
        for (const auto& c : n._components) {
          if (c->_enableCalled && c->_started) _live.push_back(c.get());
        }
      });
    }
  }
}

void World::RunUpdate(const FrameTime& time) {
  DispatchScope scope(*this);
  CollectLive();
  // A copy, since the hooks may change what is live. Torn-down components keep their memory until the
  // dispatch ends, so the raw pointers stay valid.
  std::vector<Component*> live = _live;
  for (Component* c : live) {
    if (c->_enableCalled && !c->_tornDown) Guarded(*c, "Update", [&] { c->Update(time); });
  }
}

void World::RunLateUpdate(const FrameTime& time) {
  DispatchScope scope(*this);
  CollectLive();
  std::vector<Component*> live = _live;
  for (Component* c : live) {
    if (c->_enableCalled && !c->_tornDown) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(time); });
  }
}

void World::EndOfFrame() {
  DispatchScope scope(*this);
  // Destroying may ask for more destruction; those go in the same frame.
  for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
    PendingDestroy pending = _destroyQueue[i];
    if (pending.node) {
      pending.node->DestroyNow();
    } else if (pending.component && !pending.component->_tornDown) {
      Component& c = *pending.component;
      Node& node = *c._node;
      c.Deactivate();
      if (c._tornDown) continue;
      c._tornDown = true;
      if (c._woke) c.OnDestroy();
      c.EndLifeNow();
      if (auto owned = node.DetachComponent(c)) Bury(std::move(owned));
    }
  }
  _destroyQueue.clear();
}

void World::Bury(std::unique_ptr<Node> node) {
  if (node) _buriedNodes.push_back(std::move(node));
  if (_dispatchDepth == 0) LeaveDispatch();
}

void World::Bury(std::unique_ptr<Component> component) {
  if (component) _buriedComponents.push_back(std::move(component));
  if (_dispatchDepth == 0) LeaveDispatch();
}

void World::LeaveDispatch() {
  if (_dispatchDepth > 0) --_dispatchDepth;
  if (_dispatchDepth != 0) return;
  // Freeing runs destructors only, never hooks, so nothing new is buried while this runs.
  while (!_buriedNodes.empty() || !_buriedComponents.empty() || !_buriedScenes.empty()) {
    auto components = std::move(_buriedComponents);
    auto nodes = std::move(_buriedNodes);
    auto scenes = std::move(_buriedScenes);
    _buriedComponents.clear();
    _buriedNodes.clear();
    _buriedScenes.clear();
  }
}

}  // namespace orvik::platform
