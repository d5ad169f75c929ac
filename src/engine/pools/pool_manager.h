#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
class World;
}  // namespace orvik::platform

namespace orvik::engine {

class PoolObject;
class PoolObjectStack;

// Hooks of a pooled object's components, told when the object is made, handed out and returned.
class IPoolBehaviour {
 public:
  virtual ~IPoolBehaviour() = default;
  virtual void OnInitialize() = 0;
  virtual void OnActivate(platform::Node* parent) = 0;
  virtual void OnDeactivate() = 0;
};

// A component that is enabled only while its pooled object is out of the pool.
class PoolBehaviour : public platform::Component, public IPoolBehaviour {
 public:
  PoolObject* Pooled() const { return _poolObject; }
  void Initialize(PoolObject* poolObject) {
    _poolObject = poolObject;
    SetEnabled(false);
  }
  void Activate() { SetEnabled(true); }
  void Deactivate() { SetEnabled(false); }

 private:
  PoolObject* _poolObject = nullptr;
};

// One pooled instance of a template.
class PoolObject : public std::enable_shared_from_this<PoolObject> {
 public:
  explicit PoolObject(std::shared_ptr<PoolObjectStack> stack);

  bool Active() const { return _active; }
  platform::Node* Instance() const { return _instance.Get(); }
  const platform::Node* Original() const;
  std::string Name() const;

  void Initialize();
  void Activate(platform::Node* parent);
  void Deactivate();
  // Back to its stack; a second return of the same instance is ignored.
  void ReturnToPool(bool moveToHeap = true, bool moveToScrapyardLocation = false);

  generic::Enevt<PoolObject*> Deactivated;

 private:
  // Weak: the stack holds its idle objects, and a cleared manager drops its stacks.
  std::weak_ptr<PoolObjectStack> _stack;
  const platform::Node* _original;
  generic::Ref<platform::Node> _instance;
  std::vector<IPoolBehaviour*> _cachedPoolBehaviours;
  std::vector<generic::Ref<PoolBehaviour>> _cachedComponents;
  bool _active = false;
};

// The idle instances of one template, last returned first reused.
class PoolObjectStack : public std::enable_shared_from_this<PoolObjectStack> {
 public:
  static constexpr glm::vec3 ScrapyardLocation{-1024, -1024, 0};

  PoolObjectStack(const platform::Node& original, std::int32_t capacity, std::int32_t size,
                  platform::Node* stackHeap);

  const platform::Node& Original() const { return *_original; }
  std::int32_t ObjectCount() const { return static_cast<std::int32_t>(_idle.size()); }
  platform::Node* StackHeap() const { return _stackHeap.Get(); }

  std::shared_ptr<PoolObject> Pop(bool moveToHeap);
  void Push(const std::shared_ptr<PoolObject>& poolObject, bool moveToHeap, bool moveToScrapyardLocation);
  void FillStack(std::int32_t instanceCount, bool moveToHeap, bool addDontDestroyOnLoad,
                 bool moveToScrapyardLocation);

  std::function<void(PoolObjectStack&, const std::shared_ptr<PoolObject>&)> PoolObjectCreated;

 private:
  std::shared_ptr<PoolObject> CreatePoolObject(platform::Node* poolHeap, bool addDontDestroyOnLoad,
                                               bool moveToScrapyardLocation);

  generic::Ref<platform::Node> _originalRef;
  const platform::Node* _original;
  std::vector<std::shared_ptr<PoolObject>> _idle;
  generic::Ref<platform::Node> _stackHeap;
};

// How many idle instances of a template to make ahead of use.
struct PoolPreloadData {
  const platform::Node* Original = nullptr;
  std::int32_t Capacity = 0;
  std::int32_t ObjectCount = 0;
};

class IPreloadDataSource {
 public:
  virtual ~IPreloadDataSource() = default;
  virtual std::vector<PoolPreloadData> PoolPreloadData() const = 0;
};

// Pools of scene objects keyed by template.
class IPoolManager {
 public:
  virtual ~IPoolManager() = default;
  virtual std::shared_ptr<PoolObject> Pop(const platform::Node& original, glm::vec3 localPosition,
                                          platform::Node* parent = nullptr, bool activate = true,
                                          bool dontParent = false) = 0;
  std::shared_ptr<PoolObject> Pop(const platform::Node& original) { return Pop(original, glm::vec3(0)); }
  std::shared_ptr<PoolObject> Pop(const platform::Node& original, bool activate) {
    return Pop(original, glm::vec3(0), nullptr, activate);
  }
  virtual void Push(platform::Node& instance, bool moveToHeap = true,
                    bool moveToScrapyardLocation = false) = 0;
  virtual void Push(PoolObject& poolObject, bool moveToHeap = true, bool moveToScrapyardLocation = false) = 0;
  virtual void Clear(bool destroyObjectsInHeap = false) = 0;
  // Whether this manager made the instance.
  virtual bool IsObjectRegistered(const platform::Node& instance) const = 0;
  virtual void PreloadStacks(const std::vector<PoolPreloadData>& preloadData, bool moveToHeap = true,
                             bool addDontDestroyOnLoad = false, bool moveToScrapyardLocation = false) = 0;
  virtual generic::Steps PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap = true,
                                            bool addDontDestroyOnLoad = false,
                                            bool moveToScrapyardLocation = false) = 0;
};

// The pooling manager: a stack per template under an inactive "PoolHeap" root kept across scene loads.
class PoolManager final : public IPoolManager, public generic::Tracked {
 public:
  static constexpr std::int32_t DefaultStackCapacity = 100;
  static constexpr std::int32_t DefaultStackSize = 0;

  // Without a world there is no heap root: idle instances stay where they are returned.
  explicit PoolManager(platform::World* world);

  using IPoolManager::Pop;
  std::shared_ptr<PoolObject> Pop(const platform::Node& original, glm::vec3 localPosition,
                                  platform::Node* parent = nullptr, bool activate = true,
                                  bool dontParent = false) override;
  void Push(platform::Node& instance, bool moveToHeap = true, bool moveToScrapyardLocation = false) override;
  void Push(PoolObject& poolObject, bool moveToHeap = true, bool moveToScrapyardLocation = false) override;
  void Clear(bool destroyObjectsInHeap = false) override;
  bool IsObjectRegistered(const platform::Node& instance) const override;
  void PreloadStacks(const std::vector<PoolPreloadData>& preloadData, bool moveToHeap = true,
                     bool addDontDestroyOnLoad = false, bool moveToScrapyardLocation = false) override;
  generic::Steps PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                    bool addDontDestroyOnLoad, bool moveToScrapyardLocation) override;

  platform::Node* Heap() const { return _poolHeap.Get(); }
  PoolObjectStack* StackOf(const platform::Node& original) const;

 private:
  PoolObjectStack& CreateStack(const platform::Node& original, std::int32_t capacity, std::int32_t size);
  void PreloadOne(const PoolPreloadData& entry, bool moveToHeap, bool addDontDestroyOnLoad,
                  bool moveToScrapyardLocation);

  platform::World* _world;
  generic::Ref<platform::Node> _poolHeap;
  std::unordered_map<std::uint64_t, std::shared_ptr<PoolObjectStack>> _stacksByOriginal;
  std::unordered_map<std::uint64_t, std::shared_ptr<PoolObject>> _poolObjectsByInstance;
};

// A manager that pools nothing: every pop makes an instance and every push destroys it.
class FakePoolManager final : public IPoolManager {
 public:
  using IPoolManager::Pop;
  std::shared_ptr<PoolObject> Pop(const platform::Node& original, glm::vec3 localPosition,
                                  platform::Node* parent = nullptr, bool activate = true,
                                  bool dontParent = false) override;
  void Push(platform::Node& instance, bool moveToHeap = true, bool moveToScrapyardLocation = false) override;
  void Push(PoolObject& poolObject, bool moveToHeap = true, bool moveToScrapyardLocation = false) override;
  void Clear(bool) override {}
  bool IsObjectRegistered(const platform::Node&) const override { return true; }
  void PreloadStacks(const std::vector<PoolPreloadData>&, bool, bool, bool) override {}
  generic::Steps PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                    bool addDontDestroyOnLoad, bool moveToScrapyardLocation) override;
};

// The process-wide pool manager; the application gives it the world at start and takes it back at
// the end. A new world gets a new manager.
class PoolManagerSingleton {
 public:
  static PoolManager& Instance();
  static void SetWorld(platform::World* world);
};

}  // namespace orvik::engine
