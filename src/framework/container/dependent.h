#pragma once

#include <type_traits>

#include "framework/core/type_id.h"

namespace orvik::framework {

class DependencySlot;

// Base of every object that the container builds up: keeps the object's DEPENDENCY members, derived class
// first, and the two hooks that the container and its providers call.
class IDependent {
 public:
  IDependent() = default;
  IDependent(const IDependent&) = delete;
  IDependent& operator=(const IDependent&) = delete;
  virtual ~IDependent() = default;

  // Called by BuildUp once every dependency has been set.
  virtual void OnInjected() {}
  // Called when the provider that holds the object is disposed.
  virtual void OnDispose() {}

 private:
  friend class DependencySlot;
  friend class Container;

  void Attach(DependencySlot& slot);

  DependencySlot* _firstSlot = nullptr;
  // The last slot of the most derived class seen so far: a class's slots follow each other.
  DependencySlot* _groupTail = nullptr;
};

// One member that the container fills; declared through DEPENDENCY, which also links it to its owner.
class DependencySlot {
 public:
  DependencySlot(const DependencySlot&) = delete;
  DependencySlot& operator=(const DependencySlot&) = delete;

  TypeId Type() const { return _type; }
  const char* Member() const { return _member; }
  // The registration name to resolve with; null for none.
  const char* Name() const { return _name; }

 protected:
  DependencySlot(IDependent& owner, TypeId ownerType, TypeId type, const char* member, const char* name)
      : _type(type), _owner(ownerType), _member(member), _name(name) {
    owner.Attach(*this);
  }
  ~DependencySlot() = default;

  void* _value = nullptr;

 private:
  friend class IDependent;
  friend class Container;

  TypeId _type;
  TypeId _owner;
  const char* _member;
  const char* _name;
  DependencySlot* _next = nullptr;
};

// A non-owning pointer to a service that the container fills in; T may be incomplete where it is declared.
template <class T>
class Dependency final : public DependencySlot {
 public:
  template <class Owner>
  Dependency(Owner* owner, const char* member, const char* name = nullptr)
      : DependencySlot(OwnerOf(owner), TypeId::Of<Owner>(), TypeId::Of<T>(), member, name) {}

  T* Get() const { return static_cast<T*>(_value); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }
  explicit operator bool() const { return _value != nullptr; }

  // Sets the pointer by hand, as a test does with a fake.
  Dependency& operator=(T* value) {
    _value = value;
    return *this;
  }

 private:
  template <class Owner>
  static IDependent& OwnerOf(Owner* owner) {
    static_assert(std::is_base_of_v<IDependent, Owner>,
                  "a class with DEPENDENCY members derives from IDependent");
    return *owner;
  }
};

}  // namespace orvik::framework

// Declares the member `Name`, a pointer to `Interface` that the container fills when it builds the object up.
#define DEPENDENCY(Interface, Name) \
  ::orvik::framework::Dependency<Interface> Name { this, #Name }

// The same, resolved under a registration name.
#define NAMED_DEPENDENCY(Interface, Name, RegistrationName) \
  ::orvik::framework::Dependency<Interface> Name { this, #Name, RegistrationName }
