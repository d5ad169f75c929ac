#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class TemplateLibrary;
}  // namespace orvik::platform

namespace orvik::ui {

// The placeholder of a view in the UI scene: it loads the view's template the first time the view is
// needed, keeps the instance under itself for good, and gives it its drawing order.
class ViewRef final : public platform::Component {
 public:
  // Where templates named by path are found when the asset bundles have none: the game's library.
  static void SetTemplateLibrary(platform::TemplateLibrary* library);
  // The game's library as set, or null before the game has one.
  static platform::TemplateLibrary* TemplateLibraryInUse();
  // A template by its path: from the asset bundles, else from that library; null when neither has it.
  static const platform::Node* LoadTemplate(const std::string& path);
  // Sizes a new instance to its placeholder.
  static void FillPlaceholder(platform::Node& instance);

  ViewType GetViewType() const;
  ViewPosition GetViewPosition() const;
  bool IsActive() const;
  bool IsInitialized() const;
  int Order() const { return _order; }
  void SetOrder(int order) { _order = order; }
  // Whether the view is placed in a slot of a panel's place rather than across the screen: a slot as
  // wide as the screen (one that only keeps a view below the top bar) is no panel's place.
  bool HasPanelSlot() const;
  // Whether the view is drawn over the live game (a battle field, the abilities' bar), which stays
  // behind it as it is.
  bool OverTheGame() const { return _overTheGame; }

  // Registers a view that the scene already holds; nothing is loaded for it then.
  void SetData(BaseView& view);
  // The live view, loaded and initialised on first use; null when no template can be found.
  BaseView* GetView();
  // Whether a view exists or a template for it can be found; nothing is instantiated.
  bool CanLoad() const;
  // The live view if it exists, without loading it.
  BaseView* Loaded() const { return _obj.Get(); }

  void Start() override;
  static void Describe(platform::Fields<ViewRef>& f);

 private:
  const BaseView* Template() const;

  platform::TemplateRef _view;
  std::string _viewPath;
  ViewType _viewType = ViewType::Undefined;
  ViewPosition _viewPosition = ViewPosition::Undefined;
  int _order = 0;
  bool _overTheGame = false;
  // Where the instance goes: the placeholder covers the screen with its canvas, the slot places the view.
  generic::Ref<platform::Node> _slot;
  generic::Ref<BaseView> _obj;
};

}  // namespace orvik::ui
