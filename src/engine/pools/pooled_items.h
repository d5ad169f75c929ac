#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/pools/pool_manager.h"
#include "generic/debug/errors.h"
#include "platform/scene/node.h"

namespace orvik::engine {

// Binds lists of item components to model sequences: items on screen are reused, missing ones are
// popped from a pool under a root, surplus ones go back. An item is the component of its type on
// the root of a pooled instance.
namespace pooled_items {

template <class T>
T* Pop(IPoolManager& pool, const T* original, glm::vec3 localPosition, platform::Node* parent = nullptr,
       bool activate = true) {
  if (!original) return nullptr;
  std::shared_ptr<PoolObject> popped =
      pool.Pop(original->OwnerNode(), localPosition, parent, activate, false);
  platform::Node* instance = popped->Instance();
  return instance ? instance->GetComponent<T>() : nullptr;
}

inline void Push(IPoolManager& pool, const platform::Component* item, bool moveToHeap = true,
                 bool moveToScrapyardLocation = false) {
  if (item) pool.Push(item->OwnerNode(), moveToHeap, moveToScrapyardLocation);
}

template <class T>
T* GetOrAddItem(std::vector<generic::Ref<T>>& list, std::size_t index, const T& prefab, platform::Node* root,
                IPoolManager& pool) {
  if (index < list.size()) {
    if (T* alive = list[index].Get()) return alive;
  }
  T* item = Pop(pool, &prefab, glm::vec3(0), root, true);
  list.emplace_back(item);
  return item;
}

template <class T>
bool ReleaseList(std::vector<generic::Ref<T>>& list, IPoolManager& pool, std::size_t newCapacity = 0) {
  if (newCapacity >= list.size()) return false;
  for (std::size_t i = newCapacity; i < list.size(); ++i) {
    if (T* item = list[i].Get()) pool.Push(item->OwnerNode(), true, false);
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(newCapacity), list.end());
  return true;
}

template <class T, class Model, class SetData>
void SetItems(std::vector<generic::Ref<T>>& list, const Model& model, SetData setData, const T& prefab,
              platform::Node* root, IPoolManager* pool = nullptr) {
  IPoolManager& used = pool ? *pool : PoolManagerSingleton::Instance();
  std::size_t i = 0;
  for (const auto& element : model) setData(*GetOrAddItem(list, i++, prefab, root, used), element);
  ReleaseList(list, used, i);
}

template <class T>
void PreemptivePop(std::vector<generic::Ref<T>>& list, std::size_t count, const T& prefab,
                   platform::Node* root, IPoolManager& pool) {
  while (list.size() < count) list.emplace_back(Pop(pool, &prefab, glm::vec3(0), root, true));
}

// Items kept by key: every key not among `newKeys` gives its item back to the shared manager and is
// forgotten. True when any key went.
template <class Key, class T, class Keys>
bool ReleaseDictionary(std::map<Key, generic::Ref<T>>& dictionary, const Keys& newKeys) {
  std::vector<Key> gone;
  for (const auto& [key, item] : dictionary) {
    if (std::find(std::begin(newKeys), std::end(newKeys), key) == std::end(newKeys)) gone.push_back(key);
  }
  IPoolManager& pool = PoolManagerSingleton::Instance();
  for (const Key& key : gone) {
    auto found = dictionary.find(key);
    if (T* item = found->second.Get()) pool.Push(item->OwnerNode(), true, false);
    dictionary.erase(found);
  }
  return !gone.empty();
}

// The item kept under `key`, dead or alive, or a new one popped under `root` and kept there.
template <class Key, class T>
T* GetOrAddItem(std::map<Key, generic::Ref<T>>& dictionary, const Key& key, const T& prefab,
                platform::Node* root, IPoolManager& pool) {
  if (auto found = dictionary.find(key); found != dictionary.end()) return found->second.Get();
  T* item = Pop(pool, &prefab, glm::vec3(0), root, true);
  dictionary.emplace(key, item);
  return item;
}

template <class Key, class T>
T* GetOrAddItem(std::map<Key, generic::Ref<T>>& dictionary, const Key& key, const T& prefab,
                platform::Node* root) {
  return GetOrAddItem(dictionary, key, prefab, root, PoolManagerSingleton::Instance());
}

}  // namespace pooled_items

// Pooled items addressed by index and by key, in display order.
template <class Key, class T>
class PoolObjectDictionary {
 public:
  PoolObjectDictionary(platform::Node* itemsRoot, const T& itemPrefab, IPoolManager& pool)
      : _instantiateRoot(itemsRoot), _prefab(&itemPrefab), _pool(&pool) {}

  T* GetValueByIndex(std::size_t index) const { return _list.at(index).Get(); }
  T* GetValueByKey(const Key& key) const { return _list.at(_keyToListIndex.at(key)).Get(); }

  T* GetOrAddItem(std::size_t index, const Key& key) {
    T* item = pooled_items::GetOrAddItem(_list, index, *_prefab, _instantiateRoot, *_pool);
    while (_listIndexToKey.size() < index + 1) _listIndexToKey.emplace_back();
    std::optional<Key>& slot = _listIndexToKey[index];
    // A key bound meanwhile at another index keeps that binding: rebinding [A, B] as [B, A] keeps both.
    if (slot) {
      auto bound = _keyToListIndex.find(*slot);
      if (bound != _keyToListIndex.end() && bound->second == index) _keyToListIndex.erase(bound);
    }
    slot = key;
    _keyToListIndex[key] = index;
    return item;
  }

  bool ReleaseByKey(const Key& key) {
    auto found = _keyToListIndex.find(key);
    if (found == _keyToListIndex.end()) return false;
    std::size_t index = found->second;
    if (T* item = _list[index].Get()) _pool->Push(item->OwnerNode(), true, false);
    _keyToListIndex.erase(found);
    _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < _listIndexToKey.size())
      _listIndexToKey.erase(_listIndexToKey.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < _listIndexToKey.size(); ++i) {
      if (_listIndexToKey[i]) _keyToListIndex[*_listIndexToKey[i]] = i;
    }
    return true;
  }

  template <class Model, class SetData, class KeyOf>
  void SetItems(const Model& model, SetData setData, KeyOf keyOf) {
    std::size_t i = 0;
    for (const auto& element : model) {
      T* item = GetOrAddItem(i, keyOf(element));
      if constexpr (std::is_invocable_v<SetData, T&, decltype(element), std::size_t>) {
        setData(*item, element, i);
      } else {
        setData(*item, element);
      }
      ++i;
    }
    ReleaseList(i);
  }

  bool ReleaseList(std::size_t newCapacity = 0) {
    bool released = pooled_items::ReleaseList(_list, *_pool, newCapacity);
    std::size_t kept = std::min(newCapacity, _listIndexToKey.size());
    auto keptEnd = _listIndexToKey.begin() + static_cast<std::ptrdiff_t>(kept);
    for (auto it = keptEnd; it != _listIndexToKey.end(); ++it) {
      if (*it && std::find(_listIndexToKey.begin(), keptEnd, *it) == keptEnd) _keyToListIndex.erase(**it);
    }
    _listIndexToKey.erase(keptEnd, _listIndexToKey.end());
    return released;
  }

  void Clear() { ReleaseList(0); }
  void PreemptivePop(std::size_t count) {
    pooled_items::PreemptivePop(_list, count, *_prefab, _instantiateRoot, *_pool);
  }

  std::size_t Count() const { return _list.size(); }
  bool ContainsKey(const Key& key) const { return _keyToListIndex.contains(key); }
  T* TryGetValue(const Key& key) const {
    auto found = _keyToListIndex.find(key);
    if (found == _keyToListIndex.end() || found->second >= _list.size()) return nullptr;
    return _list[found->second].Get();
  }
  std::optional<std::size_t> IndexOf(const T* item) const {
    for (std::size_t i = 0; i < _list.size(); ++i) {
      if (_list[i].Get() == item) return i;
    }
    return std::nullopt;
  }
  // The keys in index order; slots without a key are none.
  const std::vector<std::optional<Key>>& Keys() const { return _listIndexToKey; }

 private:
  std::vector<generic::Ref<T>> _list;
  std::map<Key, std::size_t> _keyToListIndex;
  std::vector<std::optional<Key>> _listIndexToKey;
  platform::Node* _instantiateRoot;
  const T* _prefab;
  IPoolManager* _pool;
};

// A plain pool of objects made by their default constructor.
template <class T>
class CustomObjectPool {
 public:
  CustomObjectPool(std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {})
      : _onGet(std::move(onGet)), _onRelease(std::move(onRelease)) {}

  std::unique_ptr<T> Get() {
    std::unique_ptr<T> element;
    if (!_stack.empty()) {
      element = std::move(_stack.back());
      _stack.pop_back();
    } else {
      element = std::make_unique<T>();
      ++_countAll;
    }
    if (_onGet) _onGet(*element);
    return element;
  }

  // Ownership comes back to the pool; an object already there is stored once.
  void Release(std::unique_ptr<T> element) {
    if (!element) return;
    if (_onRelease) _onRelease(*element);
    _stack.push_back(std::move(element));
  }

  std::int32_t CountAll() const { return _countAll; }
  std::int32_t CountInactive() const { return static_cast<std::int32_t>(_stack.size()); }
  std::int32_t CountActive() const { return _countAll - CountInactive(); }

 private:
  std::vector<std::unique_ptr<T>> _stack;
  std::function<void(T&)> _onGet, _onRelease;
  std::int32_t _countAll = 0;
};

// One pool of empty lists per element type; a list handed out is empty and keeps its capacity.
template <class T>
class CustomListPool {
 public:
  static std::unique_ptr<std::vector<T>> Get() { return Pool().Get(); }
  static void Release(std::unique_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }
  static CustomObjectPool<std::vector<T>>& Pool() {
    static CustomObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

}  // namespace orvik::engine
