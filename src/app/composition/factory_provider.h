#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/container/container.h"
#include "framework/container/object_provider.h"

namespace orvik::app::composition {

// One T, made on first resolve by a function that takes what its constructor needs from the resolving
// container: the services that receive their collaborators in the constructor rather than injected.
template <class T>
class FactoryProvider final : public framework::IObjectProvider<T> {
 public:
  using Factory = std::function<std::unique_ptr<T>(framework::IFactoryContainer&)>;
  explicit FactoryProvider(Factory factory) : _factory(std::move(factory)) {}

  T* GetObject(framework::IFactoryContainer& container) override {
    if (!_instance) _instance = _factory(container);
    return _instance.get();
  }
  void Dispose() override {
    if (_instance) _retired.push_back(std::move(_instance));
  }
  void Release() override { _retired.clear(); }

 private:
  Factory _factory;
  std::unique_ptr<T> _instance;
  std::vector<std::unique_ptr<T>> _retired;
};

template <class TKey, class TImpl>
void RegisterMade(framework::Container& container,
                  std::function<std::unique_ptr<TImpl>(framework::IFactoryContainer&)> factory,
                  bool standalone = false) {
  container.RegisterProvider<TKey, TImpl>(std::make_unique<FactoryProvider<TImpl>>(std::move(factory)),
                                          std::nullopt, standalone);
}

// A second key for a service registered under another: resolving it hands out that same object.
template <class TSource>
class AliasProvider final : public framework::IObjectProvider<TSource> {
 public:
  TSource* GetObject(framework::IFactoryContainer& container) override {
    return container.Resolve<TSource>();
  }
  void Dispose() override {}
};

template <class TKey, class TSource>
void RegisterAlias(framework::Container& container) {
  container.RegisterProvider<TKey, TSource>(std::make_unique<AliasProvider<TSource>>(), std::nullopt, false);
}

}  // namespace orvik::app::composition
