// Pools of reusable objects that grow by doubling, and the program-wide pools of empty
// collections.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generic/lifetime/ref.h"

namespace orvik::generic {

// Implemented by pooled objects that want to know when they leave and re-enter a pool.
class IObjectPoolBehaviour {
 public:
  virtual ~IObjectPoolBehaviour() = default;
  virtual void OnPop() = 0;
  virtual void OnPush() = 0;
};

// Holds idle objects by value; for objects with identity, T is a smart pointer and a factory
// makes them.
template <typename T>
class ObjectPool {
 public:
  static constexpr int32_t DefaultPreloadedCount = 10;

  explicit ObjectPool(int32_t preloadedCount = DefaultPreloadedCount, std::function<void(T&)> onPop = {},
                      std::function<void(T&)> onPush = {}, std::function<T()> factoryMethod = {})
      : _onPop(std::move(onPop)), _onPush(std::move(onPush)), _factoryMethod(std::move(factoryMethod)) {
    Preload(preloadedCount);
  }

  // Counts the objects first, then makes them; no callback runs for them.
  void Preload(int32_t count) {
    _countAll += count;
    for (int32_t i = 0; i < count; ++i) _stack.push_back(_factoryMethod ? _factoryMethod() : T{});
  }
  // The most recently stored object; an empty pool first makes as many as it has made so far,
  // and at least one.
  T Pop() {
    if (_stack.empty()) Preload(_countAll > 0 ? _countAll : 1);
    T element = std::move(_stack.back());
    _stack.pop_back();
    if (_onPop) _onPop(element);
    if (IObjectPoolBehaviour* behaviour = BehaviourOf(element)) behaviour->OnPop();
    return element;
  }
  // Nothing checks where the object came from.
  void Push(T element) {
    if (_onPush) _onPush(element);
    if (IObjectPoolBehaviour* behaviour = BehaviourOf(element)) behaviour->OnPush();
    _stack.push_back(std::move(element));
  }
  void Clear() { _stack.clear(); }

  int32_t CountAll() const { return _countAll; }
  int32_t CountInactive() const { return static_cast<int32_t>(_stack.size()); }
  int32_t CountActive() const { return _countAll - CountInactive(); }

 private:
  static IObjectPoolBehaviour* BehaviourOf(T& element) {
    if constexpr (std::is_base_of_v<IObjectPoolBehaviour, T>) {
      return &element;
    } else if constexpr (requires { element.get(); }) {
      using Pointee = std::remove_pointer_t<decltype(element.get())>;
      if constexpr (std::is_polymorphic_v<Pointee>) {
        return dynamic_cast<IObjectPoolBehaviour*>(element.get());
      } else {
        return nullptr;
      }
    } else {
      return nullptr;
    }
  }

  std::vector<T> _stack;
  std::function<void(T&)> _onPop;
  std::function<void(T&)> _onPush;
  std::function<T()> _factoryMethod;
  int32_t _countAll = 0;
};

// One pool of empty collections per collection type, for the main thread: collections are
// cleared as they are given back.
template <typename TCollection>
class CollectionPool {
 public:
  static void Preload(int32_t count) { Pool().Preload(count); }
  static TCollection Pop() { return Pool().Pop(); }
  static void Push(TCollection toRelease) { Pool().Push(std::move(toRelease)); }

 private:
  static ObjectPool<TCollection>& Pool() {
    static ObjectPool<TCollection> pool(1, {}, [](TCollection& collection) { collection.clear(); });
    return pool;
  }
};

template <typename T>
using ListPool = CollectionPool<std::vector<T>>;
template <typename T>
using HashSetPool = CollectionPool<std::unordered_set<T>>;

// A weak reference that compares and hashes by the identity of its target, also after the target
// is gone.
template <typename T>
using WeakReference = Ref<T>;

// The one rule for mixing two hash codes: (h1 * 33) ^ h2, wrapping at 32 bits.
constexpr int32_t CombineHashCodes(int32_t h1, int32_t h2) {
  return static_cast<int32_t>((static_cast<uint32_t>(h1) * 33u) ^ static_cast<uint32_t>(h2));
}

// Hashing and equality by identity, for maps keyed by objects whose own equality must be ignored.
struct ReferenceEqualityComparer {
  template <typename P>
  size_t operator()(const P& pointer) const {
    return std::hash<const void*>{}(static_cast<const void*>(std::to_address(pointer)));
  }
  template <typename P>
  bool operator()(const P& a, const P& b) const {
    return std::to_address(a) == std::to_address(b);
  }
};

}  // namespace orvik::generic
