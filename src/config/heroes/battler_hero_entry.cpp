#include "config/heroes/battler_hero_entry.h"

#include "config/tables/cell_text.h"
#include "generic/json/reads.h"

namespace orvik::config {
namespace {

void TakeIfBlank(std::string& text, const std::string& from) {
  if (cell_text::IsBlank(text)) text = from;
}

}  // namespace

void BattlerHeroEntry::Update(const HeroConfigEntry* entry) {
  if (entry == nullptr) return;
  TakeIfBlank(NameID, entry->NameID);
  TakeIfBlank(Icon, entry->IconID);
  TakeIfBlank(Avatar, entry->AnimatedAvatar.value_or(""));
}

void BattlerHeroEntry::Update(const LootDescriptionData* entry) {
  if (entry == nullptr) return;
  TakeIfBlank(NameID, entry->NameID());
  TakeIfBlank(Icon, entry->IconID());
}

BattlerHeroEntry BattlerHeroEntry::Clone(bool withAbils) const {
  BattlerHeroEntry copy = *this;
  if (!withAbils) {
    copy.Abilities.clear();
    copy.BattlerAbilities.clear();
    copy.SiegeAbilities.clear();
  }
  return copy;
}

InfinityTotem InfinityTotem::Parse(const generic::Json& dictionary) {
  InfinityTotem totem;
  totem.HeroId = generic::ReadStrict<int32_t>(dictionary, "hero_config_id");
  totem.CurrentShardsCount = generic::ReadStrict<int64_t>(dictionary, "progress");
  return totem;
}

void InfinityTotem::SetShardsCount(int64_t shards, double totemBonus) {
  CurrentShardsCount = std::min(shards, TotalShardsCount);
  // A total of 0 counts as full, so the division is never by 0.
  const double fill = shards < TotalShardsCount && TotalShardsCount > 0
                          ? static_cast<double>(CurrentShardsCount) / static_cast<double>(TotalShardsCount)
                          : 1.0;
  const double exponent = fill * totemBonus;
  CurBonus = exponent <= 0 ? generic::Quad(0) : generic::Quad::Pow(generic::Quad(10), exponent, 3000);
}

}  // namespace orvik::config
