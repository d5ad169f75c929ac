/*
 * Finds the mediator of a view by its type and ties it to the view's opening and closing events.
 * Both handlers sort out the exempt types first, because Resolve throws for a type that has no
 * row.
 */
#include "ui/screens/view_mediators.h"

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/screens/base_view.h"

namespace orvik::ui {

using model::UIEvents;
using model::ViewType;

framework::IMediator& ViewMediatorMap::Resolve(ViewType type, framework::IFactoryContainer& container) const {
  auto found = _resolvers.find(type);
  // The resolver runs on each call, so whether opening and closing reach the same mediator rests
  // on the container.
  framework::IMediator* mediator = found == _resolvers.end() ? nullptr : found->second(container);
  if (!mediator) throw std::out_of_range(generic::EnumToString(type));
  return *mediator;
}

bool ViewMediatorBinding::IsUnbound(ViewType type) {
  return type == ViewType::RightView || type == ViewType::ClansView || type == ViewType::Undefined ||
         type == ViewType::LootOpenPackView;
}

bool ViewMediatorBinding::BoundWhenListed(ViewType type) { return type == ViewType::TestPanelView; }

bool ViewMediatorBinding::StaysBound(ViewType type) {
  return type == ViewType::InfoPanelView || type == ViewType::GameHUDView || type == ViewType::TutorialView ||
         type == ViewType::EffectsView;
}

void ViewMediatorBinding::Please(bool subscribe) {
  if (!UINotifier) return;
  UINotifier->Please<UIEvents::ViewStartedOpening>(subscribe, this,
                                                   &ViewMediatorBinding::OnViewStartedOpening);
  UINotifier->Please<UIEvents::ViewStartedClosing>(subscribe, this,
                                                   &ViewMediatorBinding::OnViewStartedClosing);
}

void ViewMediatorBinding::OnViewStartedOpening(BaseView* view) {
  if (!view || IsUnbound(view->GetViewType())) return;
  if (BoundWhenListed(view->GetViewType()) && !Mediators->Contains(view->GetViewType())) return;
  framework::IMediator& mediator = Mediators->Resolve(view->GetViewType(), *Container);
  // The any holds exactly a BaseView*, so the mediator has to cast it back to that type and not to
  // its own view class.
  mediator.Initialize(std::vector<std::any>{view});
}

void ViewMediatorBinding::OnViewStartedClosing(BaseView* view) {
  if (!view || !view->Initialized()) return;
  ViewType type = view->GetViewType();
  // A mediator that stays bound is not removed here, yet it is initialised again at each later
  // opening of its view.
  if (IsUnbound(type) || StaysBound(type)) return;
  if (BoundWhenListed(type) && !Mediators->Contains(type)) return;
  Mediators->Resolve(type, *Container).Remove();
}

}  // namespace orvik::ui
