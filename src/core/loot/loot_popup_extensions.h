// Which loot the loot-received popups show, and loot as the inline sprite tags of texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_base.h"
#include "model/loot/issued_loot.h"

namespace orvik::core::loot_popup {

// Currencies, artifacts, heroes, hero shards, expendables, trash and chests.
bool CanBeShownInPopup(config::LootType type);
// False for none or a hidden entry.
bool CanBeShownInPopup(const config::ILootBaseEntry* entry);
// With `force` what the popups can show; without, the visible heroes, hero shards, expendables and trash.
model::IssuedLootCollection SliceForPopup(const model::IIssuedLootCollection& collection, bool force);

// The tag of a unique kind, of hero shards and siege guns, and of the four special trash items; none
// for anything else.
std::optional<std::string> MakeTextTag(const config::ILootBaseEntry* entry);
// The tag of a unique kind; empty for every other kind.
std::string MakeTextTag(config::LootType type);
// The tag turned into its sprite markup, sized when `size` is 1 or more; empty without a tag.
std::string MakeTextSprite(const config::ILootBaseEntry* entry, std::int32_t size = 0);
std::string MakeTextSprite(config::LootType type, std::int32_t size = 0);

}  // namespace orvik::core::loot_popup
