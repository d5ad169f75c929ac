#pragma once

#include <functional>
#include <unordered_map>

#include "framework/container/dependent.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/ui_events.h"
#include "model/ui/view_type.h"

namespace orvik::ui {

class BaseView;

// The table from view type to the mediator service that drives the view. Each feature adds the rows
// of its screens from its Install function; a mediator is resolved when its view first opens.
class ViewMediatorMap {
 public:
  using Resolver = std::function<framework::IMediator*(framework::IFactoryContainer&)>;

  // The mediator registered under TService, which must also be an IMediator.
  template <class TService>
  void Add(model::ViewType type) {
    Add(type, [](framework::IFactoryContainer& container) -> framework::IMediator* {
      return dynamic_cast<framework::IMediator*>(container.Resolve<TService>());
    });
  }
  void Add(model::ViewType type, Resolver resolver) { _resolvers[type] = std::move(resolver); }
  bool Contains(model::ViewType type) const { return _resolvers.contains(type); }
  // Throws std::out_of_range naming the view type when it has no row or its service is no mediator.
  framework::IMediator& Resolve(model::ViewType type, framework::IFactoryContainer& container) const;

 private:
  std::unordered_map<model::ViewType, Resolver> _resolvers;
};

// Binds each view's mediator while the view is open, following the screen manager's events: the
// mediator is initialised with the view when it starts opening and removed when it starts closing.
class ViewMediatorBinding final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::IFactoryContainer, Container);
  DEPENDENCY(ViewMediatorMap, Mediators);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // Frames with no mediator of their own and views that the UI opens without one.
  static bool IsUnbound(model::ViewType type);
  // Views bound only where the table lists them: the developer's test panel, which only a
  // development run registers.
  static bool BoundWhenListed(model::ViewType type);
  // Views whose mediators stay bound for the application's life once bound.
  static bool StaysBound(model::ViewType type);

 private:
  void Please(bool subscribe);
  void OnViewStartedOpening(BaseView* view);
  void OnViewStartedClosing(BaseView* view);
};

}  // namespace orvik::ui
