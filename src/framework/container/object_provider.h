#pragma once

#include <memory>
#include <utility>

namespace orvik::framework {

class IFactoryContainer;

// Hands out the object of one registration on every resolve, and is told when its container is disposed.
template <class T>
class IObjectProvider {
 public:
  virtual ~IObjectProvider() = default;
  // `container` is the one through which the object is resolved, and the one that builds new objects up.
  virtual T* GetObject(IFactoryContainer& container) = 0;
  // Notifies what the provider holds; what it gives up stays alive until Release.
  virtual void Dispose() = 0;
  // Destroys what Dispose gave up, once every provider of the container has been disposed.
  virtual void Release() {}
};

// A provider with its types erased, so that one map holds the providers of every type.
class IProviderWrapper {
 public:
  virtual ~IProviderWrapper() = default;
  // The object as a pointer to the registration's key type, cast to void.
  virtual void* GetObject(IFactoryContainer& container) = 0;
  virtual void Dispose() = 0;
  virtual void Release() = 0;
};

template <class TBase, class TDerived>
class ProviderWrapper final : public IProviderWrapper {
 public:
  explicit ProviderWrapper(std::unique_ptr<IObjectProvider<TDerived>> provider)
      : _provider(std::move(provider)) {}

  void* GetObject(IFactoryContainer& container) override {
    TBase* object = _provider->GetObject(container);
    return static_cast<void*>(object);
  }
  void Dispose() override { _provider->Dispose(); }
  void Release() override { _provider->Release(); }

 private:
  std::unique_ptr<IObjectProvider<TDerived>> _provider;
};

}  // namespace orvik::framework
