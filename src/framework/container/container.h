#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/container/container_exception.h"
#include "framework/container/container_key.h"
#include "framework/container/factory_container.h"
#include "framework/container/object_provider.h"
#include "framework/container/providers.h"
#include "framework/container/scene_providers.h"
#include "framework/core/keep_alive.h"
#include "generic/lifetime/tracked.h"

namespace orvik::framework {

// A new child container at every activation, built up; the one it replaces is destroyed at the next safe
// point, so that switching contexts back and forth does not pile containers up.
template <class T>
class ChildContainerProvider final : public IObjectProvider<T> {
 public:
  T* GetObject(IFactoryContainer& container) override {
    if (_current) ReleaseLater(std::shared_ptr<T>(std::move(_current)));
    _current = std::make_unique<T>();
    T* made = _current.get();
    container.BuildUp(*made);
    return made;
  }
  void Dispose() override {
    if (_current) _retired.push_back(std::move(_current));
  }
  void Release() override { _retired.clear(); }

 private:
  std::unique_ptr<T> _current;
  std::vector<std::unique_ptr<T>> _retired;
};

// The dependency-injection container: registrations by type and name, resolution through the active
// child containers first, property injection, and the standalone services created eagerly.
class Container : public IGlobalContainer, public IDependent, public generic::Tracked {
 public:
  Container();
  ~Container() override;

  // Registrations. Each returns the container, so that they chain; the key type comes first.
  template <class TBase, class TDerived = TBase>
  Container& RegisterType(RegistrationName name = std::nullopt, bool standalone = false) {
    return RegisterProvider<TBase, TDerived>(std::make_unique<ActivatorObjectProvider<TDerived>>(), name,
                                             standalone);
  }
  template <class TBase, class TDerived = TBase>
  Container& RegisterSingleton(RegistrationName name = std::nullopt, bool standalone = false) {
    return RegisterProvider<TBase, TDerived>(std::make_unique<SingletonProvider<TDerived>>(), name,
                                             standalone);
  }
  template <class TBase, class TDerived = TBase>
  Container& RegisterStandalone(RegistrationName name = std::nullopt) {
    return RegisterSingleton<TBase, TDerived>(name, true);
  }
  // An object that the caller keeps alive for the container's life.
  template <class TBase = void, class TDerived>
  Container& RegisterInstance(TDerived& obj, RegistrationName name = std::nullopt) {
    using Key = std::conditional_t<std::is_void_v<TBase>, TDerived, TBase>;
    return RegisterProvider<Key, TDerived>(std::make_unique<InstanceProvider<TDerived>>(obj), name, false);
  }
  // An object that the container owns from now on.
  template <class TBase = void, class TDerived>
  Container& RegisterInstance(std::unique_ptr<TDerived> obj, RegistrationName name = std::nullopt) {
    using Key = std::conditional_t<std::is_void_v<TBase>, TDerived, TBase>;
    return RegisterProvider<Key, TDerived>(std::make_unique<InstanceProvider<TDerived>>(std::move(obj)), name,
                                           false);
  }
  template <class TBase, class TDerived = TBase, class TProvider>
  Container& RegisterProvider(std::unique_ptr<TProvider> provider, RegistrationName name = std::nullopt,
                              bool standalone = false) {
    static_assert(std::is_base_of_v<TBase, TDerived> || std::is_same_v<TBase, TDerived>,
                  "the registered type must derive from the key type");
    std::unique_ptr<IObjectProvider<TDerived>> erased = std::move(provider);
    return RegisterWrapper(ContainerKey(TypeId::Of<TBase>(), name),
                           std::make_unique<ProviderWrapper<TBase, TDerived>>(std::move(erased)), standalone);
  }
  // The T of the scene object at a hierarchy path, found on each resolve until one is found alive.
  template <class TBase, class TDerived = TBase>
  Container& RegisterSceneObject(std::string path, RegistrationName name = std::nullopt) {
    return RegisterProvider<TBase, TDerived>(std::make_unique<ScenePathProvider<TDerived>>(std::move(path)),
                                             name);
  }
  // The component of exactly the type TDerived anywhere in the loaded scenes.
  template <class TBase, class TDerived = TBase>
  Container& RegisterGameObject(RegistrationName name = std::nullopt) {
    return RegisterProvider<TBase, TDerived>(std::make_unique<GameObjectProvider<TDerived>>(), name);
  }
  // The scene object at a path, built up once while it lives; a destroyed one is found and built up anew.
  template <class TBase, class TDerived = TBase>
  Container& RegisterCachedSceneObject(std::string path, RegistrationName name = std::nullopt,
                                       bool standalone = false) {
    return RegisterProvider<TBase, TDerived>(
        std::make_unique<CachingProvider<TDerived>>(
            std::make_unique<ScenePathProvider<TDerived>>(std::move(path))),
        name, standalone);
  }
  template <class TBase, class TDerived = TBase>
  Container& RegisterCachedGameObject(RegistrationName name = std::nullopt, bool standalone = false) {
    return RegisterProvider<TBase, TDerived>(
        std::make_unique<CachingProvider<TDerived>>(std::make_unique<GameObjectProvider<TDerived>>()), name,
        standalone);
  }
  // A copy of the template at path, taken as its component TDerived and built up once.
  template <class TBase, class TDerived = TBase>
  Container& RegisterResource(std::string path, RegistrationName name = std::nullopt) {
    return RegisterProvider<TBase, TDerived>(std::make_unique<ResourceProvider<TDerived>>(std::move(path)),
                                             name);
  }
  // A child container made anew, by T's constructor, at every activation of name.
  template <class T>
  Container& RegisterChildContainer(std::string_view name) {
    static_assert(std::is_base_of_v<Container, T>);
    return RegisterProvider<Container, T>(std::make_unique<ChildContainerProvider<T>>(), name, false);
  }
  // A child container that is the same object at every activation.
  Container& RegisterChildContainer(std::string_view name, Container& container) {
    return RegisterInstance<Container>(container, name);
  }

  // IFactoryContainer
  std::vector<ContainerKey> RegisteredTypes() const override;
  void BuildUpDependent(IDependent& obj) override;
  void* ResolveType(TypeId type, RegistrationName name = std::nullopt) override;
  void* TryResolveType(TypeId type, RegistrationName name = std::nullopt) override;

  // IGlobalContainer
  Container* ActivateChildContainer(std::string_view name) override;
  void DeactivateChildContainer(std::string_view name) override;
  void ActivateStandalones() override;

  // Disposes the active children, then this container; only then destroys what the providers gave up.
  void Dispose();
  // Destroys what the providers gave up when they were disposed.
  void ReleaseGivenUp();

 private:
  // A key as a lookup sees it, so that a resolve by name copies no text.
  struct KeyView {
    TypeId type;
    RegistrationName name;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const ContainerKey& key) const {
      return ContainerKey::HashOf(key.Type(), key.Name());
    }
    std::size_t operator()(const KeyView& key) const { return ContainerKey::HashOf(key.type, key.name); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const ContainerKey& a, const ContainerKey& b) const { return a == b; }
    bool operator()(const KeyView& a, const ContainerKey& b) const {
      return a.type == b.Type() && a.name == b.Name();
    }
    bool operator()(const ContainerKey& a, const KeyView& b) const {
      return b.type == a.Type() && b.name == a.Name();
    }
  };

  Container& RegisterWrapper(ContainerKey key, std::unique_ptr<IProviderWrapper> wrapper, bool standalone);
  IProviderWrapper* FindProvider(TypeId type, RegistrationName name) const;
  IProviderWrapper* FindOwnProvider(TypeId type, RegistrationName name) const;
  void ActivateStandalonesImpl(IFactoryContainer& root);
  void DisposeProviders();
  void ReleaseProviders();

  struct Registration {
    ContainerKey key;
    std::unique_ptr<IProviderWrapper> wrapper;
  };

  // In the order in which each key was first registered; overwriting a key keeps its place.
  std::vector<Registration> _providers;
  std::unordered_map<ContainerKey, std::size_t, KeyHash, KeyEqual> _index;
  // Wrappers replaced by a later registration of their key: not disposed, kept alive for what they made.
  std::vector<std::unique_ptr<IProviderWrapper>> _replaced;
  // The active children, in the order in which their names were activated.
  std::vector<std::pair<std::string, Container*>> _childContainers;
  std::vector<IProviderWrapper*> _standalones;
  bool _standalonesActivated = false;
  // Whether nothing has been handed out since the last disposal, so that destruction does not dispose twice.
  bool _disposed = true;
};

}  // namespace orvik::framework
