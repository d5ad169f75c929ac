/*
 * Fills a component registry with the toolkit's types, pairing each class with the name it is
 * registered under. The platform's widgets go in first, then a check for one marker type decides
 * whether the rest is still to be done, and the element components and the long list follow. The
 * overload without arguments runs the same steps on the global registry. State lives in the
 * registry passed in, so installing into one leaves another untouched.
 */
#include "gui/widgets/gui_components.h"

#include "gui/elements/install.h"
#include "gui/scrolling/custom_effects.h"
#include "gui/scrolling/scroll_delegate.h"
#include "gui/scrolling/scroller.h"
#include "gui/scrolling/swipe_detectors.h"
#include "gui/scrolling/wheel_picker_items.h"
#include "gui/scrolling/wheel_picker_layout_group.h"
#include "gui/scrolling/wheel_picker_scroll_rect.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/image_masked_bind.h"
#include "gui/sprites/sprite_storage.h"
#include "gui/talents/branch.h"
#include "gui/talents/spline_shapes.h"
#include "gui/talents/talent_tree.h"
#include "gui/talents/ui_grid.h"
#include "gui/talents/ui_spline.h"
#include "gui/toolkit/event_catcher.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/alpha_fader.h"
#include "gui/widgets/event_trigger.h"
#include "gui/widgets/input_field_filter.h"
#include "gui/widgets/layout_components.h"
#include "gui/widgets/long_selector.h"
#include "gui/widgets/long_slider.h"
#include "gui/widgets/mesh_renderers.h"
#include "gui/widgets/normalized_position.h"
#include "gui/widgets/pointer_components.h"
#include "gui/widgets/rotated_panels.h"
#include "gui/widgets/small_components.h"
#include "gui/widgets/special_images.h"
#include "gui/widgets/switchers.h"
#include "gui/widgets/toggle_switchers.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget_components.h"

namespace orvik::gui {

void InstallGuiComponents(platform::ComponentRegistry& registry) {
  // Runs on every call, even when the toolkit is already present, because it stands before the
  // check. The list below names platform types such as Button, Graphic and LayoutGroup as bases.
  platform::InstallWidgetComponents(registry);
  // InputFieldFilter stands for the whole toolkit: once the registry knows it, everything below is
  // skipped. A new registration therefore belongs after this line, and nothing else should
  // register this type beforehand, or the toolkit would be taken as installed.
  if (registry.Find(typeid(InputFieldFilter)) != nullptr) return;
  elements::InstallElementComponents(registry);
  // The marker that the check above looks for. Taking it out of this list without choosing another
  // would make a second call register everything again.
  registry.Register<InputFieldFilter>("InputFieldFilter");
  // Registered without a base because it derives straight from Component and shares no class with
  // InputFieldFilter, however alike the two are.
  registry.Register<RichInputFieldFilter>("RichInputFieldFilter");
  // Its Describe is empty, so a template can place it but give it no settings; its callbacks come
  // from code through AddHandler.
  registry.Register<EventTrigger>("EventTrigger");
  registry.Register<RectTransformNormalizedPosition>("RectTransformNormalizedPosition");
  registry.Register<LongSelector>("LongSelector");
  registry.Register<LongSlider>("LongSlider");
  registry.Register<Scroller>("Scroller");
  registry.Register<ImageBind>("ImageBind");
  registry.Register<ImageMaskedBind>("ImageMaskedBind");
  registry.Register<FastSwipeDetector>("FastSwipeDetector");
  registry.Register<ExtendedSwipeDetector>("ExtendedSwipeDetector");
  registry.Register<ScrollDelegate>("ScrollDelegate");
  // The second type is the base class. In this list the element form goes with Graphic and the
  // types built on it, while those based on Button, Scroller or LayoutGroup are registered without
  // it.
  registry.Register<UISpline, platform::Graphic>("UISpline", platform::TemplateForm::Element);
  // This and the next two name UISpline as their base, which is already registered at this point;
  // keep that order when adding further shapes.
  registry.Register<Branch, UISpline>("Branch", platform::TemplateForm::Element);
  registry.Register<Arc, UISpline>("Arc", platform::TemplateForm::Element);
  registry.Register<Bezier3, UISpline>("Bezier3", platform::TemplateForm::Element);
  registry.Register<TalentNode>("TalentNode");
  registry.Register<Separator>("Separator");
  registry.Register<Connector>("Connector");
  registry.Register<TalentTree>("TalentTree");
  registry.Register<TreeFactory>("TreeFactory");
  // Takes no settings from a template either. It looks for its target on its own node in Awake, so
  // the node needs a CanvasGroup or a CanvasImage beside it.
  registry.Register<AlphaFader>("AlphaFader");
  registry.Register<ColorSwitcher>("ColorSwitcher");
  registry.Register<ImageSwitcher>("ImageSwitcher");
  registry.Register<RichTextSwitcher>("RichTextSwitcher");
  registry.Register<TextSwitcher>("TextSwitcher");
  registry.Register<SpriteStorage>("SpriteStorage");
  // Has no base here because it is not a button itself: it holds a reference to one and works
  // through that.
  registry.Register<ActionButton>("ActionButton");
  // This one and CallbackButton do derive from Button and override parts of its behaviour, so they
  // are registered with it as their base.
  registry.Register<ButtonWithRecolor, platform::Button>("ButtonWithRecolor");
  registry.Register<CallbackButton, platform::Button>("CallbackButton");
  registry.Register<ToggleColorSwitcher>("ToggleColorSwitcher");
  registry.Register<ToggleImageSwitcher>("ToggleImageSwitcher");
  registry.Register<ToggleScaleSwitcher>("ToggleScaleSwitcher");
  registry.Register<ToggleTextSwitcher>("ToggleTextSwitcher");
  registry.Register<ObjectToggle>("ObjectToggle");
  registry.Register<OrientationComponent>("OrientationComponent");
  registry.Register<RichTextLayoutElement>("RichTextLayoutElement");
  registry.Register<ColorAutoPreset>("ColorAutoPreset");
  registry.Register<FadeComponent>("FadeComponent");
  registry.Register<TextAutoAlignment>("TextAutoAlignment");
  // Builds on the toolkit's own Scroller, registered further up, not on a platform type.
  registry.Register<WheelPickerScrollRect, Scroller>("WheelPickerScrollRect");
  registry.Register<WheelPickerLayoutGroup>("WheelPickerLayoutGroup");
  registry.Register<WheelPickerSlider>("WheelPickerSlider");
  registry.Register<WheelPickerLabelItem>("WheelPickerLabelItem");
  registry.Register<WheelPickerTexts>("WheelPickerTexts");
  registry.Register<CustomWheelEffect3D>("CustomWheelEffect3D");
  registry.Register<CustomEffectComponent>("CustomEffectComponent");
  registry.Register<UIGrid>("UIGrid");
  registry.Register<InvisiblePanel, platform::Graphic>("InvisiblePanel", platform::TemplateForm::Element);
  registry.Register<PointerOverHandler>("PointerOverHandler");
  registry.Register<PolygonShape2D>("PolygonShape2D");
  registry.Register<PolygonRaycastImage, platform::Graphic>("PolygonRaycastImage",
                                                            platform::TemplateForm::Element);
  registry.Register<PhysicalScreenDragTreshold>("PhysicalScreenDragTreshold");
  registry.Register<RichTextLinkOpener>("RichTextLinkOpener");
  registry.Register<SecondScrollRect>("SecondScrollRect");
  registry.Register<ScrollRectClamper>("ScrollRectClamper");
  registry.Register<ScrollRectHelperComponent>("ScrollRectHelperComponent");
  registry.Register<CenteredTwoSidedHorizontalLayoutGroup, platform::LayoutGroup>(
      "CenteredTwoSidedHorizontalLayoutGroup");
  registry.Register<LinkedLayoutElement>("LinkedLayoutElement");
  registry.Register<LinkedLayoutElementTracker>("LinkedLayoutElementTracker");
  registry.Register<MinMaxLayoutElement>("MinMaxLayoutElement");
  registry.Register<LimitedContentSizeFitter>("LimitedContentSizeFitter");
  registry.Register<AutoDisableLayouts>("AutoDisableLayouts");
  registry.Register<PrefferedToMinSize>("PrefferedToMinSize");
  // Listed ahead of the three image types below, which name it as their base instead of Graphic.
  registry.Register<SpriteGraphic, platform::Graphic>("SpriteGraphic", platform::TemplateForm::Element);
  registry.Register<RotatedSimpleImage, SpriteGraphic>("RotatedSimpleImage", platform::TemplateForm::Element);
  registry.Register<SlicedImage, SpriteGraphic>("SlicedImage", platform::TemplateForm::Element);
  registry.Register<CustomPPIImage, SpriteGraphic>("CustomPPIImage", platform::TemplateForm::Element);
  registry.Register<UIMeshRenderer, platform::Graphic>("UIMeshRenderer", platform::TemplateForm::Element);
  registry.Register<UiCustomMeshRenderer, platform::Graphic>("UiCustomMeshRenderer",
                                                             platform::TemplateForm::Element);
  registry.Register<RectTransformRotator>("RectTransformRotator");
  registry.Register<RectTransformRotatorRoot>("RectTransformRotatorRoot");
  registry.Register<ReferenceScale>("ReferenceScale");
  registry.Register<RawImageSlider>("RawImageSlider");
  registry.Register<EventCatcher>("EventCatcher");
}

void InstallGuiComponents() { InstallGuiComponents(platform::ComponentRegistry::Global()); }

}  // namespace orvik::gui
