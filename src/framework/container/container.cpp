/*
 * Resolves objects through providers registered by type and name, injects their dependencies and
 * controls when they are destroyed. A lookup goes through the active children before the
 * container's own registrations, so activating a child overrides its parent until it is
 * deactivated. Shutdown has two phases: providers are first disposed, giving up what they made,
 * and only later released, which destroys it. Resolving anything marks the container as in use
 * again, so its destructor knows whether disposal is still due.
 */
#include "framework/container/container.h"

#include <exception>
#include <string>

#include "framework/core/keep_alive.h"
#include "platform/system/log.h"

namespace orvik::framework {

namespace {

// Releases what a deactivated child gave up, if the child still exists by then.
class DeferredRelease {
 public:
  // The life id is taken while the child exists; the raw pointer is used later only if that life
  // has not ended.
  explicit DeferredRelease(Container& child) : _child(&child), _life(child.Life()) {}
  ~DeferredRelease() {
    if (_life.IsAlive()) _child->ReleaseGivenUp();
  }

 private:
  Container* _child;
  generic::LifeId _life;
};

}  // namespace

Container::Container() = default;

void Container::ReleaseGivenUp() { ReleaseProviders(); }

Container::~Container() {
  if (!_disposed) {
    Dispose();
  } else {
    // Already disposed and nothing resolved since, so only what the providers gave up is left to
    // destroy.
    ReleaseProviders();
  }
}

Container& Container::RegisterWrapper(ContainerKey key, std::unique_ptr<IProviderWrapper> wrapper,
                                      bool standalone) {
  IProviderWrapper* added = wrapper.get();
  if (auto found = _index.find(key); found != _index.end()) {
    platform::LogError("[Container] Provider " + std::string(key.Type().ShortName()) +
                       " already registered!");
    auto& slot = _providers[found->second].wrapper;
    // The old wrapper must outlive its replacement: _standalones may still hold a raw pointer to
    // it.
    _replaced.push_back(std::move(slot));
    slot = std::move(wrapper);
  } else {
    // The size before the push is the index of the new registration. The key is copied here and
    // moved only on the next line.
    _index.emplace(key, _providers.size());
    _providers.push_back({std::move(key), std::move(wrapper)});
  }
  if (standalone) _standalones.push_back(added);
  return *this;
}

IProviderWrapper* Container::FindOwnProvider(TypeId type, RegistrationName name) const {
  const auto found = _index.find(KeyView{type, name});
  return found == _index.end() ? nullptr : _providers[found->second].wrapper.get();
}

// An active child shadows its parent at any depth: children are searched first, each in the same way.
IProviderWrapper* Container::FindProvider(TypeId type, RegistrationName name) const {
  for (const auto& [childName, child] : _childContainers) {
    if (auto* provider = child->FindProvider(type, name)) return provider;
  }
  return FindOwnProvider(type, name);
}

void* Container::TryResolveType(TypeId type, RegistrationName name) {
  // Set before the lookup, so even a resolve that finds nothing makes the destructor run a full
  // disposal.
  _disposed = false;
  IProviderWrapper* provider = FindProvider(type, name);
  // The provider may belong to a child, yet it is given this container, so what it builds resolves
  // its dependencies from here, children first.
  return provider ? provider->GetObject(*this) : nullptr;
}

void* Container::ResolveType(TypeId type, RegistrationName name) {
  _disposed = false;
  IProviderWrapper* provider = FindProvider(type, name);
  if (!provider) {
    std::string message = "Can't resolve type " + std::string(type.FullName());
    if (name) message += " registered with name \"" + std::string(*name) + "\"";
    throw ContainerException(message);
  }
  return provider->GetObject(*this);
}

// Goes one level deep, unlike FindProvider, and a key registered both here and in a child is
// listed twice.
std::vector<ContainerKey> Container::RegisteredTypes() const {
  std::vector<ContainerKey> keys;
  for (const auto& registration : _providers) keys.push_back(registration.key);
  for (const auto& [childName, child] : _childContainers) {
    for (const auto& registration : child->_providers) keys.push_back(registration.key);
  }
  return keys;
}

void Container::BuildUpDependent(IDependent& obj) {
  for (DependencySlot* slot = obj._firstSlot; slot != nullptr; slot = slot->_next) {
    const RegistrationName name = slot->_name ? RegistrationName(slot->_name) : std::nullopt;
    void* resolved = nullptr;
    try {
      resolved = ResolveType(slot->_type, name);
    } catch (const ContainerException& error) {
      // Each level of a failed resolve appends its own member, so the message reads from the
      // missing type outwards: "Can't resolve type X for A.x for B.a".
      throw ContainerException(std::string(error.what()) + " for " + DemangledName(typeid(obj)) + "." +
                               slot->_member);
    } catch (const std::exception& error) {
      std::throw_with_nested(ContainerException("STACK: " + DemangledName(typeid(error)) +
                                                "\n MESSAGE: " + error.what() + "\n while resolving " +
                                                DemangledName(typeid(obj)) + "." + slot->_member));
    }
    slot->_value = resolved;
  }
  // Runs only once every slot is filled, so an object may use all its dependencies here; a failed
  // resolve leaves by exception before this.
  obj.OnInjected();
}

Container* Container::ActivateChildContainer(std::string_view name) {
  Container* child = TryResolve<Container>(name);
  if (!child) return nullptr;
  bool replaced = false;
  for (auto& [childName, active] : _childContainers) {
    if (childName == name) {
      active = child;  // the child active before is replaced, not disposed
      replaced = true;
      break;
    }
  }
  // The child has to be listed before its standalones are created, because they resolve through
  // this container and would otherwise miss the child's own registrations.
  if (!replaced) _childContainers.emplace_back(std::string(name), child);
  child->ActivateStandalonesImpl(*this);
  return child;
}

void Container::DeactivateChildContainer(std::string_view name) {
  for (auto it = _childContainers.begin(); it != _childContainers.end(); ++it) {
    if (it->first == name) {
      Container* child = it->second;
      // Removed before disposal, so a lookup made by a service being disposed no longer reaches
      // this child.
      _childContainers.erase(it);
      child->DisposeProviders();
      // Destruction waits for the next safe point: a deactivation often starts inside a call that came
      // from one of the child's own services.
      ReleaseLater(std::make_shared<DeferredRelease>(*child));
      return;
    }
  }
}

void Container::ActivateStandalones() { ActivateStandalonesImpl(*this); }

void Container::ActivateStandalonesImpl(IFactoryContainer& root) {
  if (_standalonesActivated) return;
  _disposed = false;
  // Indexed: a standalone may register further standalones while it is being created.
  for (std::size_t i = 0; i < _standalones.size(); ++i) _standalones[i]->GetObject(root);
  // Set only after the whole loop, so an exception leaves the flag false and the next activation
  // starts again from the first standalone. DisposeProviders clears it, which lets a reactivated
  // child create its standalones anew.
  _standalonesActivated = true;
}

void Container::DisposeProviders() {
  // Indexed because a provider's disposal may run code that registers more, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < _providers.size(); ++i) _providers[i].wrapper->Dispose();
  _standalonesActivated = false;
  _disposed = true;
}

void Container::ReleaseProviders() {
  // Reverse order of registration: what was registered last is destroyed first.
  for (std::size_t i = _providers.size(); i-- > 0;) _providers[i].wrapper->Release();
}

void Container::Dispose() {
  // Taken out first, so lookups during the shutdown find no active child and the list cannot
  // change under the loops below.
  auto children = std::move(_childContainers);
  _childContainers.clear();
  for (auto& [name, child] : children) child->DisposeProviders();
  DisposeProviders();
  // Destruction starts only after the children and this container are all disposed, so a service
  // may still call another one while it is being disposed.
  for (auto& [name, child] : children) child->ReleaseProviders();
  ReleaseProviders();
}

}  // namespace orvik::framework
