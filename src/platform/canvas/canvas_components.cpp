/*
 * Fills a component registry with the canvas types under the names templates use, giving some the
 * element form and linking derived types to their bases.
 */
#include "platform/canvas/canvas_components.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"

namespace orvik::platform {

void InstallCanvasComponents(ComponentRegistry& registry) {
  // RectTransform stands for the whole set: once it is registered, by whatever caller, none of the
  // lines below run.
  if (registry.Find(typeid(RectTransform)) != nullptr) return;
  registry.Register<RectTransform>("Rect").implicit = true;
  registry.Register<LayoutElement>("LayoutElement").implicit = true;
  registry.Register<Canvas>("Canvas", TemplateForm::Element);
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<RectMask>("RectMask");
  // Each base is registered ahead of the types that name it: Graphic before its three kinds,
  // LayoutGroup before LinearLayout, and that before Row and Column.
  registry.Register<Graphic>("Graphic", TemplateForm::Element);
  registry.Register<CanvasImage, Graphic>("Image", TemplateForm::Element);
  registry.Register<RawImage, Graphic>("RawImage", TemplateForm::Element);
  registry.Register<Label, Graphic>("Label", TemplateForm::Element);
  registry.Register<LayoutGroup>("LayoutGroup");
  registry.Register<LinearLayout, LayoutGroup>("LinearLayout");
  registry.Register<RowLayout, LinearLayout>("Row", TemplateForm::Element);
  registry.Register<ColumnLayout, LinearLayout>("Column", TemplateForm::Element);
  registry.Register<GridLayout, LayoutGroup>("Grid", TemplateForm::Element);
  registry.Register<SizeFitter>("SizeFitter");
}

}  // namespace orvik::platform
