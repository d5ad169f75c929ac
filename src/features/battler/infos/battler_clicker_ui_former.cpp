/*
 * Turns battler config entries and a card's upgrade levels into the models that card screens show:
 * scaled stats, ability texts, bonuses, passives, runes and talents. The GetInfo overloads all end
 * in the one that takes an entry and a BattlerCardData, which gathers its parts from the helpers
 * below it. Ability texts go through _tagResolver, so OnInjected has to run before anything that
 * describes an ability. The other methods answer smaller questions from the same configs, such as
 * a card's title, whether it is enabled and the agility order of a party. An unknown battler id
 * yields zero, empty text or no value rather than an error.
 */
#include "features/battler/infos/battler_clicker_ui_former.h"

#include <algorithm>
#include <set>

#include "battle_engine/enums.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/battler/battler_ui_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "config/talents/talents_config.h"
#include "engine/extensions/color_extensions.h"
#include "features/battler/bonuses/battler_utils.h"
#include "features/battler/infos/battler_abils_tag_resolver.h"
#include "features/battler/infos/battler_ui_extensions.h"
#include "generic/enums/enums.h"
#include "localization/localization_interface.h"
#include "model/formulas/card_stats.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_elite.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_describer.h"
#include "model/realm/realms_controller.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::CardType;
using model::BattlerHeroUIInfo;

namespace {

constexpr platform::Color kBlessingColor{1, 0.9607843f, 0.83137256f, 1};

// Accepts an entry of either trait table. A null entry gives empty text, so callers can pass the
// result of a failed lookup straight in.
template <class Entry>
std::string JoinNames(const std::shared_ptr<const Entry>& entry, const localization::ILocalization& loc) {
  if (!entry) return {};
  std::string out;
  for (const std::string& key : entry->NameKey) {
    if (!out.empty()) out += ", ";
    out += loc.Get(key);
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += ", ";
    out += part;
  }
  return out;
}

// Changes only ASCII letters and ignores the locale, which suits the localization keys built from
// it; other bytes pass through as they are.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

BattlerClickerUIFormer::BattlerClickerUIFormer() = default;
// Defined here because destroying the object held by _tagResolver needs the complete
// BattlerAbilsTagResolver type, which this source file includes.
BattlerClickerUIFormer::~BattlerClickerUIFormer() = default;

// Every injected service used here must already be set, since each pointer is dereferenced. The
// resolver stores references to the UI config, the battler config and the localization, so those
// objects must outlive it.
void BattlerClickerUIFormer::OnInjected() {
  _tagResolver = std::make_unique<BattlerAbilsTagResolver>(*BattlerUIConfig, *HeroesConfig, *BattlerConfig,
                                                           *Localization);
}

// Scales the entry's base power by the levels alone. Talents and blessing are left out, so the
// result can differ from the Power that GetInfo reports for the same card. An unknown id gives 0.
// Mind the order: this method takes gild before stars, while ScaleOf takes stars before gild, and
// swapped integers would still compile.
std::int64_t BattlerClickerUIFormer::GetPower(std::int32_t battlerId, std::int32_t rarity, std::int32_t gild,
                                              std::int32_t stars, std::int32_t valor,
                                              std::int64_t addMult) const {
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(battlerId);
  if (!entry) return 0;
  return model::card_stats::ScaleStat(
      entry->Power, model::card_stats::ScaleOf(*BattlerUIConfig, rarity, stars, gild, valor, addMult));
}

// Agility counterpart of GetPower, with the same limits: no talents, no blessing, 0 for an unknown
// id. GetPartyOrders sorts by this value.
std::int64_t BattlerClickerUIFormer::GetHeroAgi(std::int32_t battlerId, std::int32_t rarity,
                                                std::int32_t gild, std::int32_t stars, std::int32_t valor,
                                                std::int64_t addMult) const {
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(battlerId);
  if (!entry) return 0;
  return model::card_stats::ScaleStat(
      entry->Agility, model::card_stats::ScaleOf(*BattlerUIConfig, rarity, stars, gild, valor, addMult));
}

// For callers that already hold the rarity and star multipliers: those two are factors, not
// levels, and no config is read. The designated initialisers must stay in the order in which the
// target struct declares its fields.
std::int64_t BattlerClickerUIFormer::GetStatValue(std::int64_t baseValue, std::int32_t rarityMultiplier,
                                                  double starsMultiplier, std::int32_t gild,
                                                  std::int32_t valor, std::int64_t addMult) const {
  return model::card_stats::ScaleStat(baseValue, {.rarityMultiplier = rarityMultiplier,
                                                  .starsMultiplier = starsMultiplier,
                                                  .gild = gild,
                                                  .valor = valor,
                                                  .multiplier = addMult});
}

std::optional<BattlerHeroUIInfo> BattlerClickerUIFormer::GetInfo(std::int32_t battlerId,
                                                                 const model::HeroData* data,
                                                                 bool onlyBaseAbilities,
                                                                 std::int32_t eliteBonus) const {
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(battlerId);
  if (!entry) return std::nullopt;
  return GetInfo(*entry, data, onlyBaseAbilities, eliteBonus);
}

// Converts profile data into a BattlerCardData so that owned heroes and loose cards share one
// path. The elite bonus travels on as the general stat multiplier.
BattlerHeroUIInfo BattlerClickerUIFormer::GetInfo(const config::BattlerHeroEntry& entry,
                                                  const model::HeroData* data, bool onlyBaseAbilities,
                                                  std::int32_t eliteBonus) const {
  model::BattlerCardData card;
  card.Id = entry.ID;
  // Without profile data the bare card is described: only the id is set, the levels keep their
  // defaults and the multiplier is 1, whatever eliteBonus says.
  if (!data) return GetInfo(entry, card, 1, onlyBaseAbilities, std::nullopt);
  card.Rarity = data->Rarity;
  card.GuildRank = data->Gild;
  card.Stars = data->Stars;
  card.Valor = data->Valor;
  card.Cap = data->Cap;
  card.Runes = data->Runes;
  card.Talents = data->Talents;
  return GetInfo(entry, card, eliteBonus, onlyBaseAbilities, std::nullopt);
}

// The addMult and onlyBaseAbilities arguments multiply the stats and narrow the abilities, as in
// the other overloads; shareId is only carried through to the result.
std::optional<BattlerHeroUIInfo> BattlerClickerUIFormer::GetInfo(const model::BattlerCardData& card,
                                                                 const std::optional<std::string>& shareId,
                                                                 std::int64_t addMult,
                                                                 bool onlyBaseAbilities) const {
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(card.Id);
  if (!entry) return std::nullopt;
  return GetInfo(*entry, card, addMult, onlyBaseAbilities, shareId);
}

// Builds the whole model. The entry supplies what is common to all copies of the card, and the
// card supplies levels, runes and talents. A missing class or race is tolerated: its name stays
// empty and the rest is still filled.
BattlerHeroUIInfo BattlerClickerUIFormer::GetInfo(const config::BattlerHeroEntry& entry,
                                                  const model::BattlerCardData& card, std::int64_t addMult,
                                                  bool onlyBaseAbilities,
                                                  const std::optional<std::string>& shareId) const {
  BattlerHeroUIInfo info;
  info.Id = entry.ID;
  info.Type = entry.Type;
  std::shared_ptr<const config::BattlerHeroClassEntry> klass =
      BattlerUIConfig->ClassesConfig().Get(entry.Class);
  std::shared_ptr<const config::BattlerHeroRaceEntry> race = BattlerUIConfig->RacesConfig().Get(entry.Race);
  info.Class = JoinNames(klass, *Localization);
  info.Race = JoinNames(race, *Localization);

  // The base view filters General abilities out of the first list and leaves the battler and siege
  // lists out entirely. The full view appends all three in this order.
  AddAbilities(info.Abilities, entry.Abilities, onlyBaseAbilities);
  if (!onlyBaseAbilities) {
    AddAbilities(info.Abilities, entry.BattlerAbilities, false);
    AddAbilities(info.Abilities, entry.SiegeAbilities, false);
  }
  info.Bonuses = AddBonuses(entry);

  // The stats the card fights with: its learned talents and its blessing grow them, as on the server.
  const model::card_stats::GrowthTables tables{
      .talents = GlobalConfig->TalentsDisabled() ? nullptr : TalentsConfig,
      .blessings = GlobalConfig->CapsDisabled() ? nullptr : &HeroesConfig->Caps()};
  // Levels and growth enter separately: ScaleOf covers rarity, stars, gild, valor and the
  // multiplier, GrowthOf covers talents and blessing. A feature that is switched off in the global
  // config hands over a null table. Runes are not an input, so they do not change these numbers.
  const model::card_stats::ScaledStats stats =
      model::card_stats::Scale(entry,
                               model::card_stats::ScaleOf(*BattlerUIConfig, card.Rarity, card.Stars,
                                                          card.GuildRank, card.Valor, addMult),
                               model::card_stats::GrowthOf(tables, entry, card.Talents, card.Cap));
  info.Hp = stats.hitPoints;
  info.Atk = stats.attack;
  info.Def = stats.defense;
  info.Wisdom = stats.wisdom;
  info.Agility = stats.agility;
  info.Power = stats.power;
  if (klass) info.Stat.assign(klass->Stat.begin(), klass->Stat.end());

  if (std::shared_ptr<model::LootUIItemData> loot = LootDescriber->GetLootUIItemData(entry.LootID, 1, true))
    info.Descr = loot->Desc;
  info.ExtraDescriptions = PassiveLines(entry, onlyBaseAbilities);

  // Tests the same CapsDisabled switch as the growth tables above, so the blessing line disappears
  // together with the blessing's table. Cards that are not heroes never get the line, even with a
  // cap set.
  if (card.Cap > 0 && entry.Type == CardType::Hero && !GlobalConfig->CapsDisabled())
    info.BlessingDescription = BlessingCount(card.Cap);

  info.Runes = GetRunesInfo(card.Runes, card.Valor, card.Rarity);
  info.Talents = GetTalentsInfo(card.Talents);

  // Keeps the raw levels beside the scaled stats. This has to be filled before the frame lookup
  // below, which reads info.Data, and GetCardTitle later takes the valor from here.
  info.Data.Id = card.Id;
  info.Data.Rarity = card.Rarity;
  info.Data.Stars = card.Stars;
  info.Data.GuildRank = card.GuildRank;
  info.Data.Valor = card.Valor;
  info.Data.Cap = card.Cap;
  info.Data.Runes = card.Runes;
  info.Data.Talents = card.Talents;
  info.Data.Owner = card.Owner;
  info.ShareId = shareId;
  info.Icon = entry.Icon;
  info.Avatar = entry.Avatar;
  // The registry is optional at this point; without it the frame keeps its default value.
  if (HeroFrameRegistry)
    info.Frame = HeroFrameRegistry->GetFrameSpriteData(info.Data, entry, model::EliteData::Default());
  return info;
}

// Appends to infos without clearing it, which lets GetInfo chain several lists into one. Order and
// repeated ids are kept.
void BattlerClickerUIFormer::AddAbilities(std::vector<model::BattlerHeroAbilityInfo>& infos,
                                          const std::vector<std::int32_t>& ids,
                                          bool onlyBaseAbilities) const {
  for (std::int32_t id : ids) {
    model::BattlerHeroAbilityInfo info = GetAbilityInfo(id);
    // The type is known only once the info is built, so the filter comes after GetAbilityInfo.
    if (onlyBaseAbilities && info.Type == static_cast<std::int32_t>(AbilityType::General)) continue;
    infos.push_back(std::move(info));
  }
}

// Takes the rune's loot id, not an id from the rune table. A loot id without a rune entry gives an
// empty list.
std::vector<model::BattlerHeroAbilityInfo> BattlerClickerUIFormer::GetRuneAbilities(
    std::int32_t runeLootId) const {
  std::vector<model::BattlerHeroAbilityInfo> infos;
  if (auto rune = BattlerConfig->GetRuneEntryByLoot(runeLootId)) AddAbilities(infos, rune->AbilityIds, false);
  return infos;
}

// Combines the resolved description, one extra line for each race or class condition, the
// activation text and the chance. Talents and runes use it as well as the card's own lists.
model::BattlerHeroAbilityInfo BattlerClickerUIFormer::GetAbilityInfo(std::int32_t abilityId) const {
  model::BattlerHeroAbilityInfo info;
  std::shared_ptr<const config::BattlerHeroAbilEntry> ability = BattlerConfig->GetAbilityEntry(abilityId);
  // The cards name only abilities of the table; a missing one shows as a blank line.
  if (!ability) return info;
  info.Descr = _tagResolver->FormDescription(*ability);
  // Adds to info.Descr, so it may run only after the description has been assigned. One id picks
  // the singular key and two or more pick the plural one; either way the names arrive as a single
  // argument, for example "A, B" for two races. An empty list adds nothing, not even the line
  // break.
  auto addCondition = [&](const auto& traits, const std::vector<std::int32_t>& ids, std::string_view one,
                          std::string_view several) {
    if (ids.empty()) return;
    info.Descr += "\n";
    info.Descr +=
        Localization->Format(ids.size() == 1 ? one : several,
                             {JoinNames(traits.Get(std::span<const std::int32_t>(ids)), *Localization)});
  };
  if (ability->Races)
    addCondition(BattlerUIConfig->RacesConfig(), *ability->Races, "BB_ABILITY_COND_RACE",
                 "BB_ABILITY_COND_RACE_N");
  if (ability->Classes)
    addCondition(BattlerUIConfig->ClassesConfig(), *ability->Classes, "BB_ABILITY_COND_CLASS",
                 "BB_ABILITY_COND_CLASS_N");
  info.Type = static_cast<std::int32_t>(ability->EffectType);
  info.Icon = ability->IconId;
  // Stays unset when the trigger has no localization key, in which case ActivationDescr is left
  // alone. General and Empty abilities use the special text whatever their trigger is.
  std::optional<std::string_view> key;
  if (ability->EffectType == AbilityType::General || ability->EffectType == AbilityType::Empty)
    key = "BB_ACTIVATION_SPECIAL";
  else
    key = GetLocalizationKey(ability->Trigger);
  if (key) info.ActivationDescr = Localization->Get(*key);
  info.Chance = model::card_stats::ChancePercent(ability->Chance);
  return info;
}

// Finds the bonus groups this card can contribute to by checking each group against a party made
// of this card alone.
std::vector<model::BattlerHeroBonusInfo> BattlerClickerUIFormer::AddBonuses(
    const config::BattlerHeroEntry& entry) const {
  std::vector<model::BattlerHeroBonusInfo> infos;
  // A non-owning pointer: the check reads the card only while it runs.
  const std::shared_ptr<const config::BattlerHeroEntry> cards[] = {
      std::shared_ptr<const config::BattlerHeroEntry>(std::shared_ptr<void>(), &entry)};
  for (std::int32_t groupId : BattlerBonusesConfig->BonusGroups()) {
    std::int32_t progress = 0;
    std::int32_t specs = 0;
    BattlerBonusesConfig->CheckPossibleGroup(groupId, cards, {}, progress, specs, nullptr);
    // Progress below 1 means the lone card does not count towards the group. Both counters are
    // declared inside the loop, so nothing carries over from the previous group; specs is needed
    // for the call but not read here.
    if (progress < 1) continue;
    const std::vector<std::int32_t>* ids = BattlerBonusesConfig->GetBonusGroup(groupId);
    if (!ids) continue;
    model::BattlerHeroBonusInfo info;
    for (std::int32_t id : *ids)
      if (std::shared_ptr<const config::BattlerBonusEntry> bonus = BattlerBonusesConfig->GetBonus(id))
        info.Entries.push_back(std::move(bonus));
    // Ids without a bonus entry were dropped above, so the list can end up empty, and front()
    // below needs at least one element.
    if (info.Entries.empty()) continue;
    info.Group = groupId;
    info.Icon = info.Entries.front()->IconID;
    info.Title = battler_utils::GetAllianceGroupTitle(groupId, *Localization);
    // The description embeds the title, so the title must be set first.
    info.Descr = Localization->Format("ALLIANCE_HERO_INFO", {info.Title});
    infos.push_back(std::move(info));
  }
  return infos;
}

// Lists the passive traits in the order of the checks below, which is also the order of the lines
// in the result. A card with no passives gives nullopt, not an empty list.
std::optional<std::vector<std::string>> BattlerClickerUIFormer::PassiveLines(
    const config::BattlerHeroEntry& entry, bool onlyBaseAbilities) const {
  std::shared_ptr<const config::BattlerHeroClassEntry> klass =
      BattlerUIConfig->ClassesConfig().Get(entry.Class);
  std::shared_ptr<const config::BattlerHeroRaceEntry> race = BattlerUIConfig->RacesConfig().Get(entry.Race);
  // A trait counts if either the class or the race has it, and a missing one counts as not having
  // it. The pointer to a race entry member also works on the class entry because that type derives
  // from the race entry.
  auto has = [&](bool config::BattlerHeroRaceEntry::* flag) {
    return (klass && (*klass).*flag) || (race && (*race).*flag);
  };
  std::vector<std::string> lines;
  auto add = [&](std::string_view key) { lines.push_back(Localization->Get(key)); };
  using E = config::BattlerHeroRaceEntry;
  if (has(&E::IsDefender)) add("BB_PASSIVE_DEFENDER");
  if (has(&E::IsStrong)) add("BB_PASSIVE_STRONG");
  if (has(&E::IsInconspicuous)) add("BB_PASSIVE_INCONSPICUOUS");
  if (has(&E::IsGuildBreaker)) add("BB_PASSIVE_GUILDBREAKER");
  if (has(&E::IsRage)) add("BB_PASSIVE_RAGE");
  if (has(&E::IsDebufImmune)) add("BB_PASSIVE_DEBUFF_IM");

  const std::pair<bool E::*, std::string_view> immunities[] = {
      {&E::IsDevourImmune, "BB_PASSIVE_DEVOUR_IM"},
      {&E::IsBurnImmune, "BB_PASSIVE_BURN_IM"},
      {&E::IsCorruptionImmune, "BB_PASSIVE_CORRUPTION_IM"},
      {&E::IsDecayImmune, "BB_PASSIVE_DECAY_IM"},
      {&E::IsShapeshiftImmune, "BB_PASSIVE_SHAPESHIFT_IM"}};
  // Holding all five immunities collapses them into one line. They may come from both sides: three
  // from the class and the other two from the race are enough, while four in total give four
  // separate lines. An immunity added to the array also becomes a requirement for the combined
  // line.
  if (std::ranges::all_of(immunities, [&](const auto& immunity) { return has(immunity.first); })) {
    add("BB_PASSIVE_HEXPROOF");
  } else {
    for (const auto& [flag, key] : immunities)
      if (has(flag)) add(key);
  }
  if (has(&E::IsHasty)) add("BB_PASSIVE_FASTY");
  if (has(&E::IsLazy)) add("BB_PASSIVE_SLOWLY");

  if (!onlyBaseAbilities) {
    // Elite status depends on the current siege and labyrinth periods, so the same card can give
    // different lines as the periods change. The base view skips it.
    const model::EliteData elite =
        HeroesEliteHelper->Calculate(entry.ID, RealmsController->SiegeCurrentPeriod().configId,
                                     RealmsController->LabyrinthCurrentPeriod().configId);
    switch (elite.siege) {
      case config::BossSiegeEliteLevel::High:
        add("BB_PASSIVE_ELITE_HIGH");
        break;
      case config::BossSiegeEliteLevel::Average:
        add("BB_PASSIVE_ELITE_AVERAGE");
        break;
      case config::BossSiegeEliteLevel::Low:
        add("BB_PASSIVE_ELITE_LOW");
        break;
      default:
        break;
    }
    if (elite.labyrinth == config::BossSiegeEliteLevel::Low) add("BB_PASSIVE_GOD_HUNT_ELITE");
  }

  // The set merges the targets of class and race: one named by both appears once, and the names
  // follow the enum's value order rather than the config's.
  std::set<battle_engine::Race> hunted;
  if (klass) hunted.insert(klass->HuntersFor.begin(), klass->HuntersFor.end());
  if (race) hunted.insert(race->HuntersFor.begin(), race->HuntersFor.end());
  if (!hunted.empty()) {
    std::vector<std::string> names;
    // The key ends in the enum value's name in capitals, so a new or renamed race needs a matching
    // localization key.
    for (battle_engine::Race hunt : hunted)
      names.push_back(Localization->Get("BB_PASSIVE_HUNTER_" + Upper(generic::EnumToString(hunt))));
    lines.push_back(Localization->Format("BB_PASSIVE_HUNTER", {Join(names)}));
  }
  if (lines.empty()) return std::nullopt;
  return lines;
}

// Gives one LootDatas element per rune id, so positions match the card's slots. An id below 1 is
// an empty slot and becomes null, and so does a rune whose loot data cannot be found.
model::BattlerHeroRunesInfo BattlerClickerUIFormer::GetRunesInfo(const std::vector<std::int32_t>& runes,
                                                                 std::int32_t valor,
                                                                 std::int32_t rarity) const {
  model::BattlerHeroRunesInfo info;
  // Depends on the card's levels, not on the runes it carries: valor 1 is enough at any rarity,
  // and so is reaching the rune rarity at valor 0.
  info.ShouldShow = valor >= 1 || rarity >= BattlerConfig->RuneRarityId();
  std::set<std::int32_t> seen;
  for (std::int32_t id : runes) {
    if (id < 1) {
      info.LootDatas.push_back(nullptr);
      continue;
    }
    std::shared_ptr<model::LootUIItemData> loot = LootDescriber->GetLootUIItemData(id, 1, true);
    if (loot) {
      info.Any = true;
      const bool first = seen.insert(id).second;
      // When equal runes are not allowed, only the first copy stays enabled: runes 5, 0, 5 give an
      // enabled item, a null and a disabled item.
      loot->Enabled = BattlerConfig->AllowSameRunes() || first;
    }
    info.LootDatas.push_back(std::move(loot));
  }
  return info;
}

// Null means that the card has no talents or that talents are switched off. A non-null result can
// still have no nodes, if none of the ids led to a node with a talent.
std::shared_ptr<const model::BattlerHeroTalentsInfo> BattlerClickerUIFormer::GetTalentsInfo(
    const std::vector<std::int32_t>& talents) const {
  if (talents.empty() || GlobalConfig->TalentsDisabled()) return nullptr;
  auto info = std::make_shared<model::BattlerHeroTalentsInfo>();
  for (std::int32_t nodeId : talents) {
    std::shared_ptr<const config::TalentsNodeEntry> node = TalentsConfig->GetNode(nodeId);
    if (!node || !node->Talent) continue;
    // Nodes may share an ability, so each one is described once and looked up by id. This loop has
    // to finish before the node pointer is moved away below.
    for (std::int32_t abilityId : node->Talent->Abilities)
      if (!info->abilities.contains(abilityId)) info->abilities.emplace(abilityId, GetAbilityInfo(abilityId));
    info->nodes.push_back(std::move(node));
  }
  // Ordering by node id makes the list independent of the order in which the card stores its
  // talents.
  std::ranges::stable_sort(info->nodes, {}, [](const auto& node) { return node->Id; });
  return info;
}

// A cap of 3 with a maximum of 10 gives the label followed by a coloured " 3/10". The cap is not
// limited to the maximum, and GetInfo calls this only for a cap above zero.
std::string BattlerClickerUIFormer::BlessingCount(std::int32_t cap) const {
  // The count as the hero screen's blessing entry writes it, the whole " n/max" coloured.
  const std::string count = " " + std::to_string(cap) + "/" + std::to_string(HeroesConfig->MaxHeroBlessing());
  return Localization->Get("HERO_EXPANDED_BLESSING_COUNT") +
         engine::color_extensions::Colorize(count, kBlessingColor);
}

// A card that is not a hero needs only a config entry with a positive loot id. A hero must also be
// available in the player's profile, which uses a different id, so the battler id is first mapped
// to its hero entry; without that mapping the card is disabled.
bool BattlerClickerUIFormer::IsCardEnabled(std::int32_t battlerId) const {
  if (battlerId == 0) return false;
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(battlerId);
  if (!entry || entry->LootID <= 0) return false;
  if (entry->Type != CardType::Hero) return true;
  std::shared_ptr<const config::HeroConfigEntry> hero = BattlerConfig->FindByBattlerId(battlerId);
  return hero && IsClickerHeroEnabled(hero->ID);
}

bool BattlerClickerUIFormer::IsCardEnabled(const model::BattlerCardData* card) const {
  return card && IsCardEnabled(card->Id);
}

// Any one of the three states is enough, so a hero who is away on a mission or shared still
// counts.
bool BattlerClickerUIFormer::IsClickerHeroEnabled(std::int32_t clickerId) const {
  return HeroesProfile->IsHeroActive(clickerId) || HeroesProfile->IsHeroOnAMission(clickerId) ||
         HeroesProfile->IsHeroShared(clickerId);
}

// Only heroes with valor of at least 1 get the numeral in brackets; other cards show the bare
// name. An unknown id gives empty text.
std::string BattlerClickerUIFormer::GetCardTitle(std::int32_t battlerId, std::int32_t valor) const {
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(battlerId);
  if (!entry) return {};
  std::string title = Localization->Get(entry->NameID);
  if (entry->Type == CardType::Hero && valor >= 1) title += " (" + ui::UIHelper::ToRoman(valor) + ")";
  return title;
}

std::string BattlerClickerUIFormer::GetCardTitle(const BattlerHeroUIInfo* info) const {
  return info ? GetCardTitle(info->Id, info->Data.Valor) : std::string();
}

// Pairs each occupied slot with its agility, highest first. Empty slots are left out but still use
// up their index: with addIndex 10 and slots A, empty, C, the indices are 10 and 12. The offset
// lets a caller number several parties without overlap.
std::vector<std::pair<std::int32_t, std::int64_t>> BattlerClickerUIFormer::GetPartyOrders(
    std::span<const std::optional<model::BattlerCardData>> party, std::int32_t addIndex) const {
  std::vector<std::pair<std::int32_t, std::int64_t>> orders;
  for (size_t i = 0; i < party.size(); ++i) {
    const std::optional<model::BattlerCardData>& card = party[i];
    if (!card) continue;
    // The count multiplies the agility, so a stack of 3 is scaled with multiplier 3. A count of
    // zero or less is treated as 1 to keep the card from being scaled by it.
    const std::int64_t count = card->Count > 1 ? card->Count : 1;
    orders.emplace_back(addIndex + static_cast<std::int32_t>(i),
                        GetHeroAgi(card->Id, card->Rarity, card->GuildRank, card->Stars, card->Valor, count));
  }
  // The stable sort keeps slot order among equals: agilities 50, 80, 80 in slots 0, 1, 2 come out
  // as 1, 2, 0.
  std::ranges::stable_sort(orders, std::ranges::greater{}, [](const auto& order) { return order.second; });
  return orders;
}

// Builds a panel of cards without any profile upgrades, since GetInfo receives no hero data. Ids
// below 1 become empty places, so Selected keeps the length and order of the input.
model::BattlerCardsPanelData BattlerClickerUIFormer::InitBattlerCardsData(
    const std::string& title, const std::vector<std::int32_t>& selected) const {
  model::BattlerCardsPanelData data;
  data.Title = title;
  for (std::int32_t id : selected) {
    if (id < 1) {
      data.Selected.emplace_back(std::nullopt);
      continue;
    }
    model::BattlerPartyCardData card;
    card.Frame = HeroFrameRegistry->GetDefaultData();
    card.Entry = BattlerConfig->GetHeroEntry(id);
    card.Info = GetInfo(id, nullptr, false, 1);
    // Set for every real id without asking IsCardEnabled, so the panel shows cards the player may
    // not own.
    card.Enabled = true;
    data.Selected.push_back(std::move(card));
  }
  return data;
}

}  // namespace orvik::features::battler
