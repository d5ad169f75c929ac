#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace orvik::platform {

struct FrameTime;

enum class LoadMode : std::uint8_t { Additive, Single };

// A scene load or unload that finishes when the next frame begins; a routine yields it to wait.
class SceneOperation final : public generic::IAsyncOperation {
 public:
  explicit SceneOperation(std::string scene) : _scene(std::move(scene)) {}
  bool IsDone() const override { return _done; }
  float Progress() const { return _done ? 1.0F : 0.0F; }
  const std::string& SceneName() const { return _scene; }
  // Empty unless the operation failed (no such scene).
  const std::string& Error() const { return _error; }

 private:
  friend class World;
  std::string _scene;
  std::string _error;
  bool _done = false;
};

// Every scene of the game, the frame's lifecycle dispatch and the queue of what waits to be
// destroyed at the frame's end.
class World final {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Disables and destroys every node, calling their hooks, before freeing anything.
  ~World();

  // Scenes. The persistent scene holds the objects that survive loads and is never unloaded.
  Scene& CreateScene(std::string name);
  Scene& CreateHiddenScene(std::string name);
  Scene* FindScene(std::string_view name) const;
  Scene* FindHiddenScene(std::string_view name) const;
  std::vector<Scene*> LoadedScenes() const;  // in load order, the persistent scene last
  Scene& ActiveScene() const { return *_active; }
  void SetActiveScene(Scene& scene);
  Scene& Persistent() const { return *_persistent; }
  // Moves the top-level node that holds `node` into the persistent scene.
  void KeepAcrossLoads(Node& node);

  // A scene is loaded by name from its registered builder; Single unloads the others first.
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasSceneBuilder(std::string_view name) const;
  Scene& LoadScene(std::string_view name, LoadMode mode = LoadMode::Additive);
  // Destroys the scene's nodes now and forgets it; false when no such scene is loaded.
  bool UnloadScene(std::string_view name);
  // The same, done when the next frame begins (additively for loads).
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name, LoadMode mode = LoadMode::Additive);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string name);
  // Runs the operations asked for so far; the frame loop calls it first thing in a frame.
  void RunSceneOperations();

  // Searches over the loaded scenes, active nodes only unless said otherwise. A path with a leading
  // "/" starts at the top of a scene; without, it may start at any node.
  Node* Find(std::string_view path) const;
  Node* FindByName(std::string_view name, Search search = Search::ActiveOnly) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(Search search = Search::ActiveOnly) const {
    T* found = nullptr;
    ForEachNode(search, [&](const Node& n) {
      if (!found) found = n.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(Search search = Search::ActiveOnly) const {
    std::vector<T*> out;
    ForEachNode(search, [&](const Node& n) {
      for (T* t : n.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  // Visits the nodes of the loaded scenes in depth-first pre-order, scene by scene.
  void ForEachNode(Search search, const std::function<void(const Node&)>& visit) const;

  // Frame phases, in the order the frame loop calls them.
  void RunStarts();
  void RunUpdate(const FrameTime& time);
  void RunLateUpdate(const FrameTime& time);
  void EndOfFrame();
  // The routines of the scene's components, stepped by the frame loop after the updates.
  generic::RoutineRunner& Routines() { return _routines; }
  std::size_t PendingDestroyCount() const { return _destroyQueue.size(); }

 private:
  friend class Node;
  friend class Component;

  Scene& AddScene(std::string name, bool hidden);
  void QueueDestroy(Node& node);
  void QueueDestroy(Component& component);
  void QueueStart(Component& component);
  // The components that the updates call: those started and enabled on active nodes, in the order of
  // a depth-first walk of the loaded scenes. The list is kept between frames and walked again only
  // after something it depends on changed: a scene loaded or gone, a node added, moved, reordered,
  // switched on or off or torn down, a component added, removed, enabled, disabled or started.
  void CollectLive();
  void LiveChanged() { _liveStale = true; }
  // Memory of what was torn down while hooks may still hold pointers to it is freed only once the
  // outermost dispatch has returned.
  void Bury(std::unique_ptr<Node> node);
  void Bury(std::unique_ptr<Component> component);
  void EnterDispatch() { ++_dispatchDepth; }
  void LeaveDispatch();
  void DestroyScene(Scene& scene);

  generic::RoutineRunner _routines;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _persistent = nullptr;
  Scene* _active = nullptr;
  std::map<std::string, SceneBuilder, std::less<>> _builders;
  struct PendingOperation {
    std::shared_ptr<SceneOperation> operation;
    bool load;
    LoadMode mode;
  };
  std::vector<PendingOperation> _operations;
  struct PendingDestroy {
    generic::Ref<Node> node;
    generic::Ref<Component> component;
  };
  std::vector<PendingDestroy> _destroyQueue;  // in the order they were asked for
  std::vector<generic::Ref<Component>> _starts;
  std::vector<Component*> _live;
  bool _liveStale = true;
  std::vector<std::unique_ptr<Node>> _buriedNodes;
  std::vector<std::unique_ptr<Component>> _buriedComponents;
  std::vector<std::unique_ptr<Scene>> _buriedScenes;
  int _dispatchDepth = 0;
  bool _shuttingDown = false;

  class DispatchScope {
   public:
    explicit DispatchScope(World& world) : _world(world) { _world.EnterDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    ~DispatchScope() { _world.LeaveDispatch(); }

   private:
    World& _world;
  };
};

}  // namespace orvik::platform
