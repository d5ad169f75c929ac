#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/container/factory_container.h"
#include "framework/container/object_provider.h"

namespace orvik::framework {

namespace detail {

template <class T>
void NotifyDispose(T* object) {
  if constexpr (std::is_base_of_v<IDependent, T>) {
    if (object) static_cast<IDependent*>(object)->OnDispose();
  } else if constexpr (std::is_polymorphic_v<T>) {
    if (auto* dependent = dynamic_cast<IDependent*>(object)) dependent->OnDispose();
  }
}

}  // namespace detail

// A new T at every resolve, built up. The provider owns what it made until its container releases it.
template <class T>
class ActivatorObjectProvider final : public IObjectProvider<T> {
 public:
  T* GetObject(IFactoryContainer& container) override {
    auto& object = _made.emplace_back(std::make_unique<T>());
    T* made = object.get();
    container.BuildUp(*made);
    return made;
  }
  // The objects made are not notified.
  void Dispose() override {
    for (auto& object : _made) _retired.push_back(std::move(object));
    _made.clear();
  }
  void Release() override { _retired.clear(); }

 private:
  std::vector<std::unique_ptr<T>> _made;
  std::vector<std::unique_ptr<T>> _retired;
};

// One T, created on first resolve and stored before it is built up, so that a cycle of dependencies that
// leads back to it receives the same instance.
template <class T>
class SingletonProvider final : public IObjectProvider<T> {
 public:
  T* GetObject(IFactoryContainer& container) override {
    if (!_instance) {
      _instance = std::make_unique<T>();
      T* created = _instance.get();
      try {
        container.BuildUp(*created);
      } catch (...) {
        // Not handed out half built: a later resolve makes a fresh one. The failed one stays alive
        // until release, since a cycle partner may already hold it.
        if (_instance.get() == created) _retired.push_back(std::move(_instance));
        throw;
      }
      return created;
    }
    return _instance.get();
  }
  void Dispose() override {
    if (_instance) {
      T* instance = _instance.get();
      _retired.push_back(std::move(_instance));
      detail::NotifyDispose(instance);
    }
  }
  void Release() override { _retired.clear(); }

 private:
  std::unique_ptr<T> _instance;
  std::vector<std::unique_ptr<T>> _retired;
};

// A given object, never built up here; owned by the provider when it was given as a unique_ptr.
template <class T>
class InstanceProvider final : public IObjectProvider<T> {
 public:
  explicit InstanceProvider(T& instance) : _instance(&instance) {}
  explicit InstanceProvider(std::unique_ptr<T> instance)
      : _owned(std::move(instance)), _instance(_owned.get()) {}

  T* GetObject(IFactoryContainer&) override { return _instance; }
  void Dispose() override { detail::NotifyDispose(_instance); }

 private:
  std::unique_ptr<T> _owned;
  T* _instance;
};

}  // namespace orvik::framework
