#pragma once

#include <any>
#include <vector>

#include "generic/lifetime/ref.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::framework {
class Container;
}  // namespace orvik::framework
namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class ViewMediatorMap;

// The frame that holds the screens of the left group and their tabs; beyond the tabs it carries
// only the clans button.
class LeftPanelView final : public DummyView {
 public:
  generic::Ref<gui::ActionButton> _clansButton;

  // False while the frame has no clans button.
  bool ClansButtonIsInteractable() const;
  void SetClansButtonIsInteractable(bool value);

  static void Describe(platform::Fields<LeftPanelView>& f);
};

// The left panel frame's mediator as the container knows it; it offers nothing beyond binding the
// frame, and the view table reaches its IMediator through the concrete class.
class ILeftPanelMediator {
 public:
  virtual ~ILeftPanelMediator() = default;
};

// Makes the clans button usable each time the frame opens, whatever state the layout left it in.
class LeftPanelMediator final : public BaseMediator<LeftPanelView>, public ILeftPanelMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
};

// Registers the frame's mediator and gives it the frame's row of the view table.
void InstallLeftPanel(framework::Container& container, ViewMediatorMap& map);

}  // namespace orvik::ui
