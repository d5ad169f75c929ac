/*
 * Reuses copies of template nodes: each template has a stack of idle pool objects, and Pop takes
 * the one returned last or builds another. PoolManager finds the stack by the template's id,
 * places the instance and activates it. The way back runs through PoolObject::ReturnToPool, which
 * reaches its stack by a weak reference and has it deactivate and park the instance.
 * FakePoolManager answers the same calls without reuse, and PoolManagerSingleton keeps one manager
 * for the current world.
 */
#include "engine/pools/pool_manager.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/instantiate.h"

namespace orvik::engine {

using platform::Node;

// ---- PoolObject ----

PoolObject::PoolObject(std::shared_ptr<PoolObjectStack> stack)
    : _stack(stack), _original(&stack->Original()) {
  Node& instance = platform::Instantiate(*_original, nullptr);
  _instance = generic::Ref<Node>(&instance);
  // Both lists are gathered once, so components added to the instance later get no pool calls.
  // This one covers active nodes only, the next one inactive nodes too.
  _cachedPoolBehaviours = instance.GetComponentsInChildren<IPoolBehaviour>(platform::Search::ActiveOnly);
  for (PoolBehaviour* component :
       instance.GetComponentsInChildren<PoolBehaviour>(platform::Search::IncludeInactive))
    _cachedComponents.emplace_back(component);
}

const Node* PoolObject::Original() const { return _original; }

std::string PoolObject::Name() const {
  const Node* instance = Instance();
  return instance ? instance->Name() : "[null]";
}

// Runs once for a pooled object, when its stack creates it, and not again on reuse.
void PoolObject::Initialize() {
  for (IPoolBehaviour* behaviour : _cachedPoolBehaviours) behaviour->OnInitialize();
  for (const auto& component : _cachedComponents) {
    if (PoolBehaviour* alive = component.Get()) alive->Initialize(this);
  }
}

void PoolObject::Activate(Node* parent) {
  // Set before the callbacks, so that one of them can return the object to the pool without
  // ReturnToPool ignoring it.
  _active = true;
  for (IPoolBehaviour* behaviour : _cachedPoolBehaviours) behaviour->OnActivate(parent);
  for (const auto& component : _cachedComponents) {
    if (PoolBehaviour* alive = component.Get()) alive->Activate();
  }
}

void PoolObject::Deactivate() {
  // Cleared first, so that a callback that returns the object again finds it inactive and does not
  // push it twice.
  _active = false;
  for (const auto& component : _cachedComponents) {
    if (PoolBehaviour* alive = component.Get()) alive->Deactivate();
  }
  for (IPoolBehaviour* behaviour : _cachedPoolBehaviours) behaviour->OnDeactivate();
  // Raised last, after the behaviours have finished, but before Push moves the node or lists the
  // object as idle.
  Deactivated.Dispatch(this);
}

void PoolObject::ReturnToPool(bool moveToHeap, bool moveToScrapyardLocation) {
  // An idle object must not be pushed again, or two later Pops would hand out the same one. An
  // object popped without activation is also ignored here until Activate is called.
  if (!_active) return;
  if (std::shared_ptr<PoolObjectStack> stack = _stack.lock()) {
    stack->Push(shared_from_this(), moveToHeap, moveToScrapyardLocation);
  } else {
    Deactivate();  // its manager was cleared: it stays where it is
  }
}

// ---- PoolObjectStack ----

PoolObjectStack::PoolObjectStack(const Node& original, std::int32_t capacity, std::int32_t size,
                                 Node* stackHeap)
    : _originalRef(const_cast<Node*>(&original)), _original(&original), _stackHeap(stackHeap) {
  // The 0 keeps negative arguments out of the cast, which would turn -1 into an enormous size.
  _idle.reserve(static_cast<std::size_t>(std::max({capacity, size, 0})));
}

std::shared_ptr<PoolObject> PoolObjectStack::CreatePoolObject(Node* poolHeap, bool addDontDestroyOnLoad,
                                                              bool moveToScrapyardLocation) {
  // shared_from_this needs the stack to be owned by a shared_ptr already, so stacks are made with
  // make_shared.
  auto poolObject = std::make_shared<PoolObject>(shared_from_this());
  if (Node* instance = poolObject->Instance()) {
    // The two flags count only without a heap; under a heap the instance simply sits at its
    // origin.
    if (!poolHeap) {
      if (addDontDestroyOnLoad) instance->OwnerWorld().KeepAcrossLoads(*instance);
      if (moveToScrapyardLocation) instance->SetLocalPosition(ScrapyardLocation);
    } else {
      instance->SetParent(poolHeap, false);
      instance->SetLocalPosition(glm::vec3(0));
    }
  }
  // Comes after the placement, so that behaviours initialize with the parent already set. The
  // creation hook follows, so an instance is not yet registered with the manager while it
  // initializes.
  poolObject->Initialize();
  if (PoolObjectCreated) PoolObjectCreated(*this, poolObject);
  return poolObject;
}

std::shared_ptr<PoolObject> PoolObjectStack::Pop(bool moveToHeap) {
  if (!_idle.empty()) {
    // The object comes out inactive and where it was parked; placing and activating it is up to
    // the caller. moveToHeap matters only when a new one has to be made.
    std::shared_ptr<PoolObject> last = std::move(_idle.back());
    _idle.pop_back();
    return last;
  }
  return CreatePoolObject(moveToHeap ? _stackHeap.Get() : nullptr, false, false);
}

void PoolObjectStack::Push(const std::shared_ptr<PoolObject>& poolObject, bool moveToHeap,
                           bool moveToScrapyardLocation) {
  // Done before the move, so that behaviours shut down while the node is still in its place.
  poolObject->Deactivate();
  if (Node* instance = poolObject->Instance()) {
    if (moveToHeap) {
      // With the heap gone or being destroyed, the instance stays where it is but still becomes
      // idle.
      if (Node* heap = _stackHeap.Get(); heap && !heap->IsDestroying()) {
        instance->SetParent(heap, false);
        instance->SetLocalPosition(glm::vec3(0));
      }
    } else if (moveToScrapyardLocation) {
      instance->SetLocalPosition(ScrapyardLocation);
    }
  }
  // Listed last, so that a Deactivated listener that pops from this stack cannot receive the
  // object still being returned.
  _idle.push_back(poolObject);
}

void PoolObjectStack::FillStack(std::int32_t instanceCount, bool moveToHeap, bool addDontDestroyOnLoad,
                                bool moveToScrapyardLocation) {
  for (std::int32_t i = 0; i < instanceCount; ++i) {
    std::shared_ptr<PoolObject> poolObject = CreatePoolObject(moveToHeap ? _stackHeap.Get() : nullptr,
                                                              addDontDestroyOnLoad, moveToScrapyardLocation);
    // Called directly because ReturnToPool ignores an object that was never activated. Behaviours
    // therefore get a deactivation before their first activation.
    poolObject->Deactivate();
    _idle.push_back(std::move(poolObject));
  }
}

// ---- PoolManager ----

PoolManager::PoolManager(platform::World* world) : _world(world) {
  // Without a world there is no heap, and instances stay where they were made or last placed.
  if (!world) return;
  Node& heap = world->Persistent().CreateRoot("PoolHeap");
  // Nodes parked under an inactive heap are inactive in the hierarchy, so Push need not switch
  // them off one by one.
  heap.SetActive(false);
  heap.SetPosition(glm::vec3(0, 0, -1000));
  _poolHeap = generic::Ref<Node>(&heap);
}

PoolObjectStack& PoolManager::CreateStack(const Node& original, std::int32_t capacity, std::int32_t size) {
  Node* stackHeap = nullptr;
  // Falls back to a root in the active scene when the shared heap is gone; without a world the
  // stack gets no heap.
  if (Node* heap = _poolHeap.Get()) {
    stackHeap = &heap->AddChild(original.Name() + " Stack Heap");
  } else if (_world) {
    stackHeap = &_world->ActiveScene().CreateRoot(original.Name() + " Stack Heap");
  }
  auto stack = std::make_shared<PoolObjectStack>(original, capacity, size, stackHeap);
  // Set before the stack makes its first instance, so that each one is registered by node id,
  // which is how Push finds it from a bare node.
  stack->PoolObjectCreated = [this](PoolObjectStack&, const std::shared_ptr<PoolObject>& created) {
    if (Node* instance = created->Instance()) _poolObjectsByInstance[instance->Id()] = created;
  };
  // Stays valid after the move below, which hands over ownership and leaves the stack itself in
  // place.
  PoolObjectStack& result = *stack;
  _stacksByOriginal[original.Id()] = std::move(stack);
  return result;
}

PoolObjectStack* PoolManager::StackOf(const Node& original) const {
  auto found = _stacksByOriginal.find(original.Id());
  return found == _stacksByOriginal.end() ? nullptr : found->second.get();
}

std::shared_ptr<PoolObject> PoolManager::Pop(const Node& original, glm::vec3 localPosition, Node* parent,
                                             bool activate, bool dontParent) {
  PoolObjectStack* stack = StackOf(original);
  if (!stack) stack = &CreateStack(original, DefaultStackCapacity, DefaultStackSize);
  // A new instance with no parent is first made under the stack's heap and taken out again further
  // down.
  std::shared_ptr<PoolObject> poolObject = stack->Pop(parent == nullptr);
  if (Node* instance = poolObject->Instance()) {
    // Position, rotation and scale are set again on each Pop, as a reused instance still carries
    // those of its last use.
    if (parent && !dontParent) {
      instance->SetParent(parent, false);
      instance->SetLocalPosition(localPosition);
      instance->SetLocalRotation(glm::quat(1, 0, 0, 0));
      instance->SetLocalScale(glm::vec3(1));
    } else if (parent) {
      // Only takes up the parent's place, without becoming its child. The offset is added
      // unrotated and unscaled: a parent at (10, 0, 0) and an offset of (1, 0, 0) give (11, 0, 0)
      // however the parent is turned.
      instance->SetPosition(parent->Position() + localPosition);
      instance->SetRotation(parent->Rotation());
      instance->SetLocalScale(parent->LossyScale());
    } else {
      // A parked instance must leave the inactive heap, or it would stay inactive with it.
      if (instance->Parent()) instance->SetParent(nullptr, false);
      instance->SetLocalPosition(localPosition);
      instance->SetLocalRotation(glm::quat(1, 0, 0, 0));
      instance->SetLocalScale(glm::vec3(1));
    }
  }
  // Comes last, so that behaviours activate with the final position and parent.
  if (activate) poolObject->Activate(parent);
  return poolObject;
}

void PoolManager::Push(Node& instance, bool moveToHeap, bool moveToScrapyardLocation) {
  auto found = _poolObjectsByInstance.find(instance.Id());
  // A node that no stack of this manager made is left alone.
  if (found != _poolObjectsByInstance.end()) found->second->ReturnToPool(moveToHeap, moveToScrapyardLocation);
}

void PoolManager::Push(PoolObject& poolObject, bool moveToHeap, bool moveToScrapyardLocation) {
  poolObject.ReturnToPool(moveToHeap, moveToScrapyardLocation);
}

void PoolManager::Clear(bool destroyObjectsInHeap) {
  _poolObjectsByInstance.clear();
  // Objects still held elsewhere live on: their weak reference is now empty, so returning them
  // only deactivates them on the spot.
  _stacksByOriginal.clear();
  if (!destroyObjectsInHeap) return;
  if (Node* heap = _poolHeap.Get()) {
    // Takes the stack heaps with the instances parked under them. The loop counts on Destroy
    // leaving the child list unchanged while it runs, as a removal would shift the next child past
    // the index.
    for (std::size_t i = 0; i < heap->ChildCount(); ++i) heap->Child(i).Destroy();
  }
}

bool PoolManager::IsObjectRegistered(const Node& instance) const {
  return _poolObjectsByInstance.contains(instance.Id());
}

void PoolManager::PreloadOne(const PoolPreloadData& entry, bool moveToHeap, bool addDontDestroyOnLoad,
                             bool moveToScrapyardLocation) {
  if (!entry.Original) return;
  if (PoolObjectStack* stack = StackOf(*entry.Original)) {
    // Only the shortfall is made: a stack that counts 3 with 5 wanted gets 2 more. The entry's
    // capacity is not used for a stack that exists already.
    if (stack->ObjectCount() < entry.ObjectCount)
      stack->FillStack(entry.ObjectCount - stack->ObjectCount(), moveToHeap, addDontDestroyOnLoad,
                       moveToScrapyardLocation);
    return;
  }
  CreateStack(*entry.Original, entry.Capacity, entry.ObjectCount)
      .FillStack(entry.ObjectCount, moveToHeap, addDontDestroyOnLoad, moveToScrapyardLocation);
}

void PoolManager::PreloadStacks(const std::vector<PoolPreloadData>& preloadData, bool moveToHeap,
                                bool addDontDestroyOnLoad, bool moveToScrapyardLocation) {
  for (const PoolPreloadData& entry : preloadData)
    PreloadOne(entry, moveToHeap, addDontDestroyOnLoad, moveToScrapyardLocation);
}

generic::Steps PoolManager::PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                               bool addDontDestroyOnLoad, bool moveToScrapyardLocation) {
  // The list is taken by value because the coroutine reads it in later frames, when a caller's
  // vector could be gone. The manager itself must also last until the steps end.
  for (const PoolPreloadData& entry : preloadData) {
    PreloadOne(entry, moveToHeap, addDontDestroyOnLoad, moveToScrapyardLocation);
    // Spreads the work by template: one entry's instances are made together, the next entry's a
    // frame later.
    co_yield generic::NextFrame();
  }
}

// ---- FakePoolManager ----

std::shared_ptr<PoolObject> FakePoolManager::Pop(const Node& original, glm::vec3 localPosition, Node* parent,
                                                 bool activate, bool) {
  // The stack lives only for this call, so the object's weak reference is empty afterwards and
  // ReturnToPool merely deactivates it.
  auto stack = std::make_shared<PoolObjectStack>(original, 1, 1, nullptr);
  auto poolObject = std::make_shared<PoolObject>(stack);
  if (Node* instance = poolObject->Instance()) {
    if (parent) instance->SetParent(parent, false);
    instance->SetLocalPosition(localPosition);
    instance->SetLocalRotation(glm::quat(1, 0, 0, 0));
    instance->SetLocalScale(glm::vec3(1));
  }
  if (activate) poolObject->Activate(parent);
  return poolObject;
}

// Destroys whatever node it is given, whereas PoolManager ignores nodes it did not make.
void FakePoolManager::Push(Node& instance, bool, bool) { instance.DestroyNow(); }

void FakePoolManager::Push(PoolObject& poolObject, bool, bool) {
  if (Node* instance = poolObject.Instance()) instance->DestroyNow();
}

generic::Steps FakePoolManager::PreloadStacksAsync(std::vector<PoolPreloadData>, bool, bool, bool) {
  // The statement is what makes this a coroutine; it ends without waiting for a frame.
  co_return;
}

// ---- PoolManagerSingleton ----

namespace {
platform::World* g_world = nullptr;
std::unique_ptr<PoolManager>& SharedManager() {
  static std::unique_ptr<PoolManager> manager;
  return manager;
}
}  // namespace

void PoolManagerSingleton::SetWorld(platform::World* world) {
  // A manager made for another world would park instances under that world's heap, or under none.
  if (world != g_world) SharedManager().reset();
  // The new manager is not built here but by the next Instance call, which passes on the world set
  // by then.
  g_world = world;
}

PoolManager& PoolManagerSingleton::Instance() {
  std::unique_ptr<PoolManager>& manager = SharedManager();
  // Before SetWorld this makes a manager without a heap, which setting a world then replaces.
  if (!manager) manager = std::make_unique<PoolManager>(g_world);
  return *manager;
}

}  // namespace orvik::engine
