#pragma once

#include <cstddef>
#include <vector>

#include "model/ui/view_type.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

using model::LeftPanelState;
using model::ViewPosition;
using model::ViewType;

// The base of every screen, side panel and screen-like popup: its type and place, and its one-time
// initialisation before any toggle reaches it. A view holds no rules; its mediator fills it.
class BaseView : public platform::Component {
 public:
  ViewType GetViewType() const { return _viewType; }
  ViewPosition GetViewPosition() const { return _viewPosition; }
  bool IsActive() const { return _isActive; }
  void SetIsActive(bool value) { _isActive = value; }
  bool Initialized() const { return _initialized; }

  // Runs OnInitialize the first time only; true when it ran.
  bool Initialize();
  // Shows or hides the view's node; OnToggle reaches only an initialised view.
  void Toggle(bool isActive);

  // Activates the first `count` items, appending generated ones where the list is short, and
  // deactivates the rest. Items are never removed.
  template <class T, class Generator>
  static void EqualizeItems(std::vector<T*>& items, std::size_t count, Generator generator) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i < items.size()) {
        items[i]->OwnerNode().SetActive(true);
      } else {
        items.push_back(generator());
      }
    }
    for (std::size_t i = count; i < items.size(); ++i) items[i]->OwnerNode().SetActive(false);
  }

  static void Describe(platform::Fields<BaseView>& f);

 protected:
  virtual void OnInitialize() {}
  virtual void OnToggle(bool /*isActive*/) {}

  ViewType _viewType = ViewType::Undefined;
  ViewPosition _viewPosition = ViewPosition::Undefined;

 private:
  friend class ViewRef;
  bool _isActive = true;  // a view never toggled counts as shown
  bool _initialized = false;
};

// The base of nearly every screen: its toggle switches its node, and screens look their widgets up
// in CacheObjects.
class InteractableView : public BaseView {
 protected:
  void OnToggle(bool isActive) override;
  virtual void CacheObjects() {}
};

// A view with no behaviour of its own, such as a panel frame.
class DummyView : public InteractableView {};

}  // namespace orvik::ui
