#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/container/container_exception.h"
#include "framework/container/factory_container.h"
#include "framework/container/object_provider.h"
#include "framework/container/providers.h"
#include "framework/container/scene_finders.h"
#include "framework/core/type_id.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/system/log.h"
#include "platform/templates/template_library.h"

namespace orvik::framework {

namespace detail {

// The world whose scenes the providers search: the one registered in the resolving container.
inline platform::World& WorldOf(IFactoryContainer& container) {
  return *container.Resolve<platform::World>();
}

// A pointer with the life of the object behind it, so that a destroyed scene object is not handed out.
template <class T>
class LiveRef {
 public:
  LiveRef() = default;
  explicit LiveRef(T* object) : _object(object), _life(generic::LifeOf(object)) {}
  T* Get() const { return _object; }
  bool IsLive() const { return _object != nullptr && _life.IsAlive(); }

 private:
  T* _object = nullptr;
  generic::LifeId _life;
};

// The T of a scene object: the node itself, else the first of its components that is a T.
template <class T>
T* ObjectOn(platform::Node& node) {
  if constexpr (std::is_same_v<T, platform::Node>) {
    return &node;
  } else {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      if (auto* object = dynamic_cast<T*>(&node.ComponentAt(i))) return object;
    }
    return nullptr;
  }
}

}  // namespace detail

// The T of the scene object at a hierarchy path, found once and kept while it lives; never built up.
template <class T>
class ScenePathProvider final : public IObjectProvider<T> {
 public:
  explicit ScenePathProvider(std::string path) : _path(std::move(path)) {}

  T* GetObject(IFactoryContainer& container) override {
    // A cached object that has been destroyed since is looked up again.
    if (_cachedResult.IsLive()) return _cachedResult.Get();
    platform::Node* node = MaskFinder(_path).Find(detail::WorldOf(container));
    if (!node) throw ContainerException("Can't find game object \"" + _path + "\"");
    T* object = detail::ObjectOn<T>(*node);
    if (!object) {
      throw ContainerException("Can't find component \"" + std::string(TypeId::Of<T>().FullName()) +
                               "\" on game object \"" + _path + "\"");
    }
    _cachedResult = detail::LiveRef<T>(object);
    return object;
  }
  void Dispose() override { _cachedResult = {}; }

 private:
  std::string _path;
  detail::LiveRef<T> _cachedResult;
};

// The component of exactly the type T anywhere in the loaded scenes, indexed process-wide; never built up.
template <class T>
class GameObjectProvider final : public IObjectProvider<T> {
  static_assert(std::is_base_of_v<platform::Component, T>, "a scene component type");

 public:
  GameObjectProvider() { GameObjectPreemptiveFinder::AddTypeOfInterest(typeid(T)); }

  T* GetObject(IFactoryContainer& container) override {
    if (T* indexed = GameObjectPreemptiveFinder::GetObjectByType<T>()) return indexed;
    std::vector<platform::Node*> roots;
    for (platform::Scene* scene : detail::WorldOf(container).LoadedScenes()) {
      for (std::size_t i = 0; i < scene->RootCount(); ++i) roots.push_back(&scene->RootAt(i));
    }
    T* found = FindIn(roots);
    if (!found) {
      throw ContainerException("Can't find component \"" + std::string(TypeId::Of<T>().FullName()) + "\"!");
    }
    GameObjectPreemptiveFinder::RegisterObject(typeid(T), found);
    return found;
  }
  void Dispose() override { GameObjectPreemptiveFinder::UnregisterObject(typeid(T)); }

 private:
  // The first component that is a T, counted only when its run-time type is exactly T: a derived one
  // hides an exact one that comes after it on the same node.
  static T* ExactOn(platform::Node& node) {
    T* component = node.GetComponent<T>();
    return component && component->IsAlive() && typeid(*component) == typeid(T) ? component : nullptr;
  }
  // Every candidate of one level before any of their children; subtrees then depth-first in order.
  static T* FindIn(const std::vector<platform::Node*>& candidates) {
    for (platform::Node* candidate : candidates) {
      if (T* found = ExactOn(*candidate)) return found;
    }
    for (platform::Node* candidate : candidates) {
      std::vector<platform::Node*> children;
      for (std::size_t i = 0; i < candidate->ChildCount(); ++i) children.push_back(&candidate->Child(i));
      if (T* found = FindIn(children)) return found;
    }
    return nullptr;
  }
};

// A scene object from an inner provider, built up once by the first resolve that sees it, and asked for
// again once it has been destroyed.
template <class T>
class CachingProvider final : public IObjectProvider<T> {
 public:
  explicit CachingProvider(std::unique_ptr<IObjectProvider<T>> provider) : _provider(std::move(provider)) {}

  T* GetObject(IFactoryContainer& container) override {
    if (!_cachedInstance.IsLive()) {
      _cachedInstance = detail::LiveRef<T>(_provider->GetObject(container));
      _injected = false;
    }
    if (!_injected && _cachedInstance.IsLive()) {
      _injected = true;
      try {
        container.BuildUp(*_cachedInstance.Get());
      } catch (...) {
        // Tried again by the next resolve rather than handed out half built for good.
        _injected = false;
        throw;
      }
    }
    return _cachedInstance.Get();
  }
  void Dispose() override {
    if (_cachedInstance.IsLive()) detail::NotifyDispose(_cachedInstance.Get());
  }

 private:
  std::unique_ptr<IObjectProvider<T>> _provider;
  detail::LiveRef<T> _cachedInstance;
  bool _injected = false;
};

// A copy of a template's T, made and built up on the first resolve; a template that does not load is
// logged once and answers null from then on.
template <class T>
class ResourceProvider final : public IObjectProvider<T> {
 public:
  explicit ResourceProvider(std::string path) : _path(std::move(path)) {}

  T* GetObject(IFactoryContainer& container) override {
    if (!_inited) {
      _inited = true;
      auto& library = *container.Resolve<platform::TemplateLibrary>();
      const platform::Node* asset = nullptr;
      try {
        asset = &library.Get(_path);
      } catch (const std::exception&) {
        asset = nullptr;
      }
      if (asset && detail::ObjectOn<T>(const_cast<platform::Node&>(*asset))) {
        platform::Node& copy = library.Instantiate(_path);
        _copy = &copy;
        _instance = detail::LiveRef<T>(detail::ObjectOn<T>(copy));
        container.BuildUp(*_instance.Get());
      } else {
        platform::LogError("Can't load resource '" + _path + "'");
      }
    }
    // A copy destroyed since (by Dispose, or by the scene) is not handed out.
    return _instance.IsLive() ? _instance.Get() : nullptr;
  }
  void Dispose() override {
    if (_instance.IsLive()) detail::NotifyDispose(_instance.Get());
    if (platform::Node* copy = _copy.Get()) copy->DestroyNow();
  }

 private:
  std::string _path;
  bool _inited = false;
  generic::Ref<platform::Node> _copy;
  detail::LiveRef<T> _instance;
};

}  // namespace orvik::framework
