/*
 * Packs statuses, effects and altered values into 64-bit keys and shows them as icons. The
 * resolver turns a card's state into an ordered key list; SetStatuses looks each key up in a map
 * built from the configured entries and fills the slots from the front. Both sides build their
 * keys with the same GetKey functions, so a change to the bit layout must be made there to keep
 * them matching. The order of the keys is also their priority, because those beyond the last slot
 * are not shown.
 */
#include "features/battler/card/card_statuses.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "generic/enums/enums.h"
#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"

namespace orvik::features::battler {

using battle_engine::CardStatusMask;
using battle_engine::StatType;

// A combined value or a stat without a case here becomes None.
BattlerStatusStatType StatTypeExtensions::ToLocalType(StatType type) {
  switch (type) {
    case StatType::ATK:
      return BattlerStatusStatType::ATK;
    case StatType::WIS:
      return BattlerStatusStatType::WIS;
    case StatType::AGI:
      return BattlerStatusStatType::AGI;
    case StatType::DEF:
      return BattlerStatusStatType::DEF;
    case StatType::HP:
      return BattlerStatusStatType::HP;
    case StatType::POW:
      return BattlerStatusStatType::POW;
    default:
      return BattlerStatusStatType::None;
  }
}

// A stat not listed here counts as server-side, POW among them, so a newly tracked stat must be
// added by hand.
bool StatTypeExtensions::OnlyServerSide(StatType type) {
  switch (type) {
    case StatType::ATK:
    case StatType::WIS:
    case StatType::AGI:
    case StatType::DEF:
    case StatType::HP:
      return false;
    default:
      return true;
  }
}

bool StatTypeExtensions::TranslatesToStatType(BattlerStatusStatType type) {
  switch (type) {
    case BattlerStatusStatType::HP:
    case BattlerStatusStatType::ATK:
    case BattlerStatusStatType::DEF:
    case BattlerStatusStatType::AGI:
    case BattlerStatusStatType::WIS:
      return true;
    default:
      return false;
  }
}

// The stat sits from bit 8 and the alteration from bit 40; the kind, StatsAltered, is 0 and needs
// no bits set. ATK (2) with an alteration of raw value 1 gives 512 + 2^40. The highest stat,
// MORE_THAN_ONE at bit 30, lands on bit 38, still clear of the alteration.
std::int64_t BattlerStatusStatsAlteredKey::GetKey(BattlerStatusStatType statType,
                                                  BattlerStatusValueAlteration alteration) {
  const auto bits = static_cast<std::uint32_t>(generic::EnumToRaw(statType));
  // Combinations share one key for each alteration: HP and ATK together are 3, which has two bits
  // set and so becomes MORE_THAN_ONE.
  const auto stat = std::popcount(bits) > 1 ? BattlerStatusStatType::MORE_THAN_ONE : statType;
  const auto s = static_cast<std::int64_t>(static_cast<std::int32_t>(generic::EnumToRaw(stat)));
  const auto a = static_cast<std::int64_t>(static_cast<std::uint8_t>(generic::EnumToRaw(alteration)));
  return (s << BattlerStatusKey::TypeSize) | (a << 40);
}

// Only the five stats that translate give a label; for POW, PROC_CHANCE or a combination the text
// is empty, and the slot then hides its label.
std::string BattlerStatusStatsAlteredKey::Text() const {
  if (!StatTypeExtensions::TranslatesToStatType(_statType)) return {};
  return std::string(generic::EnumName(_statType));
}

// Mask 4 gives 4 * 256 + 1 = 1025, while effect 4 gives 1026, so equal payloads of different kinds
// stay apart. The shift is done unsigned, and the payload has to fit the 56 bits above the kind.
std::int64_t BattlerStatusCardStatusAppliedKey::GetKey(CardStatusMask mask) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(generic::EnumToRaw(mask))
                                   << BattlerStatusKey::TypeSize) |
         generic::EnumToRaw(BattlerStatusType::CardStatusApplied);
}

std::int64_t BattlerStatusEffectKey::GetKey(battle_engine::Effect effect) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(generic::EnumToRaw(effect))
                                   << BattlerStatusKey::TypeSize) |
         generic::EnumToRaw(BattlerStatusType::EffectApplied);
}

void BattlerStatusStatsAlteredKey::Describe(platform::Fields<BattlerStatusStatsAlteredKey>& f) {
  f.Optional("_statType", &BattlerStatusStatsAlteredKey::_statType)
      .Optional("_valueAlteration", &BattlerStatusStatsAlteredKey::_valueAlteration);
}
void BattlerStatusCardStatusAppliedKey::Describe(platform::Fields<BattlerStatusCardStatusAppliedKey>& f) {
  f.Required("_cardStatus", &BattlerStatusCardStatusAppliedKey::_cardStatus);
}
void BattlerStatusEffectKey::Describe(platform::Fields<BattlerStatusEffectKey>& f) {
  f.Required("_effect", &BattlerStatusEffectKey::_effect);
}

// Built once, on the first call. Enumerators that share a value are reduced to one, since a
// repeated mask would give the same icon twice.
const std::vector<CardStatusMask>& BattlerCardStatusResolver::StatusMaskValues() {
  static const std::vector<CardStatusMask> values = [] {
    auto named = generic::EnumValues<CardStatusMask>();
    std::vector<CardStatusMask> all(named.begin(), named.end());
    std::sort(all.begin(), all.end(), [](CardStatusMask a, CardStatusMask b) {
      return generic::EnumToRaw(a) < generic::EnumToRaw(b);
    });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return values;
}

// Masks that show as one icon when all their bits are set. A card with only some of these
// immunities keeps the separate icons.
const std::vector<CardStatusMask>& BattlerCardStatusResolver::GroupedMasks() {
  static const std::vector<CardStatusMask> groups{static_cast<CardStatusMask>(
      generic::EnumToRaw(CardStatusMask::BurnImmune) | generic::EnumToRaw(CardStatusMask::DevourImmune) |
      generic::EnumToRaw(CardStatusMask::DecayImmune) | generic::EnumToRaw(CardStatusMask::CorruptionImmune) |
      generic::EnumToRaw(CardStatusMask::ShapeshiftImmune))};
  return groups;
}

std::vector<std::int64_t> BattlerCardStatusResolver::ResolveStatuses(const BattlerCard& card) {
  return ResolveStatuses(card.Status(), card.Proc(), card.Effects());
}

// Keys come out as single statuses by rising mask value, then complete groups, then the proc
// chance, then effects. With few slots, the effects are therefore the first to be left out.
std::vector<std::int64_t> BattlerCardStatusResolver::ResolveStatuses(
    CardStatusMask statusMask, double proc, const battle_engine::EffectList* effects) {
  const auto status = generic::EnumToRaw(statusMask);
  auto fullySet = [status](std::int64_t bits) { return (status & bits) == bits; };
  std::vector<std::int64_t> keys;
  for (CardStatusMask value : StatusMaskValues()) {
    const auto c = generic::EnumToRaw(value);
    // Zero has to be skipped, as its bits count as fully set in any status. A named value of
    // several bits needs all of them present.
    if (c == 0 || !fullySet(c)) continue;
    // A value is held back when a complete group contains it. With status 7 and a group of 3, the
    // values 1, 2 and a named 3 are dropped here and 4 is kept; the loop below then adds 3 once.
    const bool grouped = std::any_of(GroupedMasks().begin(), GroupedMasks().end(), [&](CardStatusMask group) {
      const auto g = generic::EnumToRaw(group);
      return fullySet(g) && (g & c) == c;
    });
    if (!grouped) keys.push_back(BattlerStatusCardStatusAppliedKey::GetKey(value));
  }
  for (CardStatusMask group : GroupedMasks()) {
    const auto g = generic::EnumToRaw(group);
    if (g != 0 && fullySet(g)) keys.push_back(BattlerStatusCardStatusAppliedKey::GetKey(group));
  }
  // The proc chance is compared with a base of 0, so 0.15 counts as buffed and -0.1 as debuffed. A
  // silenced card gets no such icon.
  const auto alteration = GetAlterationValue(proc, 0.0);
  if (alteration != BattlerStatusValueAlteration::None &&
      (status & generic::EnumToRaw(CardStatusMask::Silent)) == 0)
    keys.push_back(BattlerStatusStatsAlteredKey::GetKey(BattlerStatusStatType::PROC_CHANCE, alteration));
  if (effects != nullptr) {
    auto sorted = *effects;
    // Sorting by raw value keeps the icons in a steady order however the effects are listed.
    // Duplicates are kept, and each can take a slot.
    std::stable_sort(sorted.begin(), sorted.end(), [](battle_engine::Effect a, battle_engine::Effect b) {
      return generic::EnumToRaw(a) < generic::EnumToRaw(b);
    });
    for (auto effect : sorted) keys.push_back(BattlerStatusEffectKey::GetKey(effect));
  }
  return keys;
}

// Canvas sprites win over the sprite lookup when both know the name. An empty name skips the
// lookup and is simply set.
void SetWorldSprite(platform::SpriteRenderer& renderer, const std::string& name) {
  if (platform::CanvasResources::Shared().FindSprite(name) != nullptr || name.empty()) {
    renderer.SetSpriteName(name);
    return;
  }
  renderer.SetSpriteName(name);
  if (const auto* sprite = gui::SpriteManager::FindSprite(name, false)) renderer.SetSprite(sprite);
}

// Follows the same two sources, but reports false for an empty name, which SetWorldSprite accepts.
bool HasWorldSprite(const std::string& name) {
  return !name.empty() && (platform::CanvasResources::Shared().FindSprite(name) != nullptr ||
                           gui::SpriteManager::FindSprite(name, false) != nullptr);
}

void BattlerCardStatusItem::Describe(platform::Fields<BattlerCardStatusItem>& f) {
  f.Required("_sprite", &BattlerCardStatusItem::_sprite).Required("_text", &BattlerCardStatusItem::_text);
}

void BattlerCardStatusItem::Toggle(bool value) {
  if (auto* sprite = _sprite.Get()) sprite->Toggle(value);
  if (auto* text = _text.Get()) text->SetEnabled(value);
}

// Turns the label on or off by its text, so it must run after Toggle(true), which would otherwise
// bring back a label that has no text.
void BattlerCardStatusItem::SetStatus(const std::string& sprite, const std::string& text) {
  if (auto* adapter = _sprite.Get()) adapter->SetSprite(sprite, true);
  if (auto* label = _text.Get()) {
    label->SetEnabled(!text.empty());
    if (!text.empty()) label->SetText(text);
  }
}

void BattlerCardStatuses::StatsAlteredEntry::Describe(platform::Fields<StatsAlteredEntry>& f) {
  f.Required("_key", &StatsAlteredEntry::_key).Required("_spriteName", &StatsAlteredEntry::_spriteName);
}
void BattlerCardStatuses::StatusAppliedEntry::Describe(platform::Fields<StatusAppliedEntry>& f) {
  f.Required("_key", &StatusAppliedEntry::_key).Required("_spriteName", &StatusAppliedEntry::_spriteName);
}
void BattlerCardStatuses::StatusEffectEntry::Describe(platform::Fields<StatusEffectEntry>& f) {
  f.Required("_key", &StatusEffectEntry::_key).Required("_spriteName", &StatusEffectEntry::_spriteName);
}

void BattlerCardStatuses::Describe(platform::Fields<BattlerCardStatuses>& f) {
  f.Required("_statuses", &BattlerCardStatuses::_statuses)
      .Optional("_statusesRoot", &BattlerCardStatuses::_statusesRoot)
      .Optional("_statsAlteredEntries", &BattlerCardStatuses::_statsAlteredEntries)
      .Optional("_statusAppliedEntries", &BattlerCardStatuses::_statusAppliedEntries)
      .Optional("_statusesAppliedEntries", &BattlerCardStatuses::_statusesAppliedEntries)
      .Optional("_statusesEffectsEntries", &BattlerCardStatuses::_statusesEffectsEntries);
}

// Where two entries have the same key, the later one wins, and the later lists override the
// earlier ones.
void BattlerCardStatuses::Collect() {
  for (const auto& e : _statsAlteredEntries) _collected[e._key.Key()] = {e._spriteName, e._key.Text()};
  for (const auto& e : _statusAppliedEntries) _collected[e._key.Key()] = {e._spriteName, e._key.Text()};
  for (const auto& e : _statusesAppliedEntries) _collected[e._key.Key()] = {e._spriteName, e._key.Text()};
  for (const auto& e : _statusesEffectsEntries) _collected[e._key.Key()] = {e._spriteName, e._key.Text()};
}

void BattlerCardStatuses::SetStatuses(const std::vector<std::int64_t>& keys) {
  // The map is built on first use and then kept, so changes to the entry lists after that have no
  // effect.
  if (_collected.empty()) Collect();
  std::size_t index = 0;
  for (std::int64_t key : keys) {
    if (index >= _statuses.size()) break;
    auto found = _collected.find(key);
    // A key with no configured icon takes no slot, so the shown icons stay without gaps: for keys
    // A, B, C with B unknown, C goes into the second slot.
    if (found == _collected.end()) continue;
    if (auto* item = _statuses[index].Get()) {
      item->Toggle(true);
      item->SetStatus(found->second.SpriteName, found->second.Text);
      auto& node = item->OwnerNode();
      auto scale = node.LocalScale();
      // Taking the absolute value first makes the sign depend on the flag alone, so repeated calls
      // do not flip the icon back and forth.
      scale.x = _negativeScale ? -std::fabs(scale.x) : std::fabs(scale.x);
      node.SetLocalScale(scale);
    }
    ++index;
  }
  // The slots left over still hold icons from an earlier call and have to be hidden.
  for (; index < _statuses.size(); ++index) {
    if (auto* item = _statuses[index].Get()) item->Toggle(false);
  }
}

// The root is mirrored at once if asked for, but the flag reaches the icons only at the next
// SetStatuses, so call this before it.
void BattlerCardStatuses::SetScale(bool negative, bool scaleTransform) {
  if (scaleTransform) {
    if (auto* root = _statusesRoot.Get()) {
      auto scale = root->LocalScale();
      scale.x = negative ? -std::fabs(scale.x) : std::fabs(scale.x);
      root->SetLocalScale(scale);
    }
  }
  _negativeScale = negative;
}

}  // namespace orvik::features::battler
