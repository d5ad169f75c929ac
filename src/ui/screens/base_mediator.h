#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/core/facade.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "ui/screens/base_view.h"

namespace orvik::ui {

// The binding that every screen mediator shares, kept apart from the view's class so that each
// mediator instantiates only a thin layer over it.
class MediatorCore : public framework::IMediator, public framework::IDependent, public generic::Tracked {
 public:
  MediatorCore() = default;
  MediatorCore(const MediatorCore&) = delete;
  MediatorCore& operator=(const MediatorCore&) = delete;

  bool IsInitialized() const { return _initialized; }
  bool NeedUpdateTexts() const { return _needUpdateTexts; }
  void SetNeedUpdateTexts(bool value) { _needUpdateTexts = value; }

  // Unbinds the view; the language subscription stays for the mediator's life.
  virtual void RemoveView();
  virtual void OnLanguageUpdated(std::string language);

  // The view handed to Initialize: the first element, when it holds a view.
  static BaseView* ViewOf(const std::vector<std::any>& initParams);

 protected:
  bool BindView(BaseView* view);
  BaseView* BoundView() const { return _view.Get(); }

 private:
  template <class>
  friend class BoundViewOf;

  generic::Ref<BaseView> _view;
  bool _initialized = false;
  bool _needUpdateTexts = false;
  bool _languageSubscribed = false;
};

// The view a mediator drives while it is open: `View->Show(...)`; empty while the view is closed.
template <class TView>
class BoundViewOf {
 public:
  TView* Get() const { return _core ? static_cast<TView*>(_core->BoundView()) : nullptr; }
  TView* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  template <class>
  friend class BaseMediator;
  const MediatorCore* _core = nullptr;
};

// The base of every screen mediator: Initialize binds the view given by the UI context and Remove
// unbinds it. A concrete mediator subscribes through its Please(true) only when InitializeView
// answered true, and calls Please(false) and RemoveView from Remove.
template <class TView>
class BaseMediator : public MediatorCore {
 public:
  BaseMediator() { View._core = this; }

  // False, changing nothing, while a view is bound, or when the first element is not a TView.
  bool InitializeView(const std::vector<std::any>& initParams) {
    if (IsInitialized() && BoundView()) return false;
    auto* view = dynamic_cast<TView*>(ViewOf(initParams));
    return view && BindView(view);
  }

  BoundViewOf<TView> View;
};

// The data that the preloader fetched for a view before it opened.
template <class TData>
class INetworkingMediator {
 public:
  virtual ~INetworkingMediator() = default;
  virtual const TData& Data() const = 0;
  virtual void SetData(TData data) = 0;
};

// A mediator whose view needs server data in hand before it opens; the data stay after Remove,
// until the next preload replaces them.
template <class TView, class TData>
class NetworkingMediator : public BaseMediator<TView>, public INetworkingMediator<TData> {
 public:
  const TData& Data() const override { return _data; }
  void SetData(TData data) override { _data = std::move(data); }

 private:
  TData _data{};
};

}  // namespace orvik::ui
