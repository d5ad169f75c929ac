#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/container/container_key.h"
#include "framework/container/dependent.h"

namespace orvik::framework {

class Container;

// Resolution and injection: what a provider, a command binder or a context needs of a container.
class IFactoryContainer {
 public:
  virtual ~IFactoryContainer() = default;

  // The keys of this container in registration order, then those of each active child.
  virtual std::vector<ContainerKey> RegisteredTypes() const = 0;
  // Fills the DEPENDENCY members of obj, derived class first, then calls OnInjected.
  virtual void BuildUpDependent(IDependent& obj) = 0;
  // The object registered under (type, name) as a pointer to type; throws ContainerException when none is.
  virtual void* ResolveType(TypeId type, RegistrationName name = std::nullopt) = 0;
  // The same, but null when nothing is registered.
  virtual void* TryResolveType(TypeId type, RegistrationName name = std::nullopt) = 0;

  template <class T>
  T* Resolve(RegistrationName name = std::nullopt) {
    return static_cast<T*>(ResolveType(TypeId::Of<T>(), name));
  }
  template <class T>
  T* TryResolve(RegistrationName name = std::nullopt) {
    return static_cast<T*>(TryResolveType(TypeId::Of<T>(), name));
  }

  // Builds up any object: one that is not an IDependent has nothing to fill.
  template <class T>
  void BuildUp(T& obj) {
    if constexpr (std::is_base_of_v<IDependent, T>) {
      BuildUpDependent(static_cast<IDependent&>(obj));
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* dependent = dynamic_cast<IDependent*>(&obj)) {
        BuildUpDependent(*dependent);
      }
    }
  }
  template <class T>
  T& Build(T& obj) {
    BuildUp(obj);
    return obj;
  }
};

// The application's container as the contexts see it: child containers and standalone services.
class IGlobalContainer : public IFactoryContainer {
 public:
  // Activates the child registered under context and returns it, or null when there is none.
  virtual Container* ActivateChildContainer(std::string_view context) = 0;
  virtual void DeactivateChildContainer(std::string_view context) = 0;
  virtual void ActivateStandalones() = 0;
};

}  // namespace orvik::framework
