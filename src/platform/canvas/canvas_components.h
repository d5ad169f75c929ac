#pragma once

#include "platform/templates/component_registry.h"

namespace orvik::platform {

// Registers the canvas's components for templates: Rect and LayoutElement (implicit, so their
// fields may be written on any element), Canvas, CanvasScaler, CanvasGroup, RectMask, Graphic,
// Image, RawImage, Label, Row, Column, Grid and SizeFitter. Registering twice does nothing.
void InstallCanvasComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace orvik::platform
