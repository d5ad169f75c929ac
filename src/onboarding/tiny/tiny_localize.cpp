/*
 * Looks up the text of _key once, when the component wakes, and writes it into the label on the
 * same node; without a label nothing happens.
 */
#include "onboarding/tiny/tiny_localize.h"

#include "localization/small_localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::onboarding {

void TinyLocalize::Awake() {
  if (auto* label = OwnerNode().GetComponent<platform::Label>())
    label->SetText(localization::SmallLocalization::Shared().Get(_key));
}

void TinyLocalize::Describe(platform::Fields<TinyLocalize>& f) { f.Required("key", &TinyLocalize::_key); }

}  // namespace orvik::onboarding
