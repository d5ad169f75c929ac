/*
 * Carries rarity styles from a theme template into the model's rarity table: the Describe
 * functions bind the template's field names to members, and the loader copies the resulting list
 * into model entries.
 */
#include "features/loot/rarity_styles.h"

#include "model/loot/loot_ui_data.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_library.h"
#include "platform/templates/template_ref.h"

namespace orvik::features::loot {

void RarityStyle::Describe(platform::Fields<RarityStyle>& f) {
  // `intensity` is the one optional field; its member starts at 0.
  f.Required("id", &RarityStyle::id)
      .Required("color", &RarityStyle::color)
      .Optional("intensity", &RarityStyle::intensity)
      .Required("nameKey", &RarityStyle::nameKey);
}

void LootRarityStyles::Describe(platform::Fields<LootRarityStyles>& f) {
  f.Required("styles", &LootRarityStyles::styles);
}

bool LoadRarityStyles(platform::TemplateLibrary& library, model::LootRarity& rarity) {
  try {
    platform::TemplateRef ref(library, "loot/rarity_styles");
    const auto* list = ref.Prototype().GetComponent<LootRarityStyles>();
    // An empty list counts as a failure too, so it cannot replace the table's entries with none.
    if (!list || list->styles.empty()) return false;
    // Entries are built in full before `rarity` is touched, so an exception while copying leaves
    // its old entries in place.
    std::vector<model::LootRarityEntry> entries;
    for (const RarityStyle& style : list->styles)
      entries.push_back({style.id, style.color, style.intensity, style.nameKey});
    rarity.SetEntries(std::move(entries));
    return true;
  } catch (const std::exception&) {
    // A broken theme keeps the styles there were; the describer then frames loot in the default colour.
    return false;
  }
}

}  // namespace orvik::features::loot
