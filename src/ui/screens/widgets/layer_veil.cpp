/*
 * A pure marker: it describes no fields, having none.
 */
#include "ui/screens/widgets/layer_veil.h"

#include "platform/templates/fields.h"

namespace orvik::ui {

void LayerVeil::Describe(platform::Fields<LayerVeil>& /*f*/) {}

}  // namespace orvik::ui
