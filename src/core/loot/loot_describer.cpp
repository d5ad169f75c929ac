/*
 * Builds the texts, icons, amounts and popups that present loot to the player. Most paths start
 * from a loot id, look up its config entry and the description row for the player's highest level,
 * and fill a display record or popup arguments from them. Name, Description and HeldAmount are the
 * shared pieces, so lists and hints word an item alike. Missing rows give placeholders, null or a
 * skipped item rather than an error. The class keeps no state of its own, so each call reflects
 * the profiles as they are at that moment.
 */
#include "core/loot/loot_describer.h"

#include <algorithm>

#include "config/heroes/heroes_config.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_extensions.h"
#include "config/pvp/pvp_items_config.h"
#include "generic/numbers/quad_math.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/clans/clan_profile.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_comparers.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;
using model::LootUIItemData;

namespace {

// Shared by the medal list and the medal popup, so that a dead clan looks the same in both.
constexpr const char* DeadClanIcon = "UI_dead_clan_reward";

// These kinds take their name and portrait from the hero's row instead of the loot description.
bool IsHeroLoot(LootType type) { return type == LootType::Hero || type == LootType::HeroShard; }

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again: turning "X" into "XX" in "aXb" gives "aXXb" and stops. An empty search text
// would match at every position and never finish, hence the early return.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

const std::string& LootDescriber::Text(const std::string& key) const { return Localization->Get(key); }

// The highest level reached is part of the lookup, so a description should not be kept across
// progress. The result may be null, and callers check it.
std::shared_ptr<const config::ILootDescriptionEntry> LootDescriber::DescriptionOf(std::int32_t lootId) const {
  return LootConfig->GetDescription(lootId, ProgressProfile->MaxReachedLevel());
}

// An unknown rarity falls back to row 0. The result is still null if that row is missing too.
std::shared_ptr<const model::LootRarityEntry> LootDescriber::RarityOf(std::int32_t rarityId) const {
  auto rarity = LootRarity->GetEntry(rarityId);
  return rarity ? rarity : LootRarity->GetEntry(0);
}

// The limit is inclusive: an item set to level 100 is unlocked on reaching level 100.
bool LootDescriber::LevelUnlocked(std::int32_t lootId) const {
  return ProgressProfile->MaxReachedLevel() >= EvictionConfig->Get(lootId);
}

// A hero kind needs a description row as well, although its name comes from the hero's row;
// without either one the name is "-".
std::string LootDescriber::Name(std::int32_t lootId) const {
  auto entry = (*LootConfig)[lootId];
  auto description = DescriptionOf(lootId);
  if (!entry || !description) return "-";
  if (IsHeroLoot(entry->Type())) {
    auto hero = HeroesConfig->GetHeroEntryByLootID(lootId, entry->Type());
    if (!hero) return "-";
    return Text("LOOT_SHARDS_PREFIX") + " " + Text(hero->NameID);
  }
  if (description->NameID().empty()) return "-";
  return Text(description->NameID());
}

std::string LootDescriber::Description(std::int32_t lootId) const {
  auto entry = (*LootConfig)[lootId];
  auto description = DescriptionOf(lootId);
  if (!entry || !description) return "";
  const std::string& key = description->DescriptionID();
  // An expendable counts as having its own text even with an empty key, because its text comes
  // from the PVP items and not from the description row.
  const bool ownText = !key.empty() || entry->Type() == LootType::Expendable;
  const bool giveAway = entry->CanSend() && LevelUnlocked(lootId);
  std::string text;
  if (ownText) {
    if (entry->Type() == LootType::Expendable) {
      auto expendable = PVPItems->FindExpendable(lootId);
      text = expendable ? Text(expendable->DescriptionID) : "";
    } else {
      text = Text(key);
    }
    if (entry->Type() == LootType::InappTicket) {
      // The store's own price would be preferred here; until the store reports prices the ticket's
      // default price stands in, as it does whenever the store has none.
      if (auto ticket = LootConfig->GetInappTicket(lootId))
        ReplaceAll(text, localization::TagLocalization::GetTagInappPrice(), ticket->DefaultPrice());
    }
  }
  // The give-away line follows the item's own text on a new line, or stands alone when the item
  // has none. It appears only for items that can be sent and are already unlocked.
  if (giveAway) {
    if (ownText) text += "\n";
    text += Text("ITEM_GIVETAKE_DIS");
  }
  return text;
}

// The kind decides which store is asked, since medals are not counted through the loot helper. An
// unknown id counts as zero.
Quad LootDescriber::HeldAmount(std::int32_t lootId) const {
  auto entry = (*LootConfig)[lootId];
  if (!entry) return Quad::Zero;
  // The first entry with the id gives the amount; later entries with the same id are not added to
  // it.
  auto countIn = [lootId](const std::vector<config::LootData>& medals) {
    for (const config::LootData& medal : medals) {
      if (medal.Id() == lootId) return medal.Count();
    }
    return Quad::Zero;
  };
  switch (entry->Type()) {
    // The hidden kind shows the amount held of the visible gild points, not a count under its own
    // id.
    case LootType::GildPointHidden:
      return model::loot_helper::Count(*LootHelper, LootType::GildPoint);
    // Without a clan, or while its medal list is absent, the amount is zero. The clan is tested
    // first, so the list is read only for a member.
    case LootType::ClanReward:
      if (!model::HasClan(*UserProfile) || !ClanProfile->Medals()) return Quad::Zero;
      return countIn(*ClanProfile->Medals());
    case LootType::PlayerReward: {
      const auto& medals = UserProfile->CurrentPlayer().Medals;
      if (!medals) return Quad::Zero;
      for (const auto& [id, count] : *medals) {
        if (id == lootId) return Quad(count);
      }
      return Quad::Zero;
    }
    default:
      return model::loot_helper::Count(*LootHelper, lootId);
  }
}

// The last parameter is ignored: the texts are filled in either way. Unknown and hidden items give
// null, so callers must check. An item without a description still gets a record, with "-" as its
// title and no icons.
std::shared_ptr<LootUIItemData> LootDescriber::GetLootUIItemData(std::int32_t lootId, Quad count, bool) {
  auto entry = (*LootConfig)[lootId];
  if (!entry || entry->IsHidden()) return nullptr;
  auto description = DescriptionOf(lootId);
  auto item = std::make_shared<LootUIItemData>();
  item->Id = lootId;
  item->Type = config::LootConfigExtensions::Type(*LootConfig, lootId);
  item->Count = count;
  item->Text = gui::count_extensions::LootCountString(count, item->Type);
  item->Title = Name(lootId);
  item->Desc = Description(lootId);
  if (description) {
    item->NameId = description->NameID();
    // The two icons stand in for each other: a row with only a small icon shows it in both places,
    // and so does one with only a preview icon.
    item->Icon =
        description->PreviewIconID().empty() ? description->SmallIconID() : description->PreviewIconID();
    item->SmallIcon =
        description->SmallIconID().empty() ? description->PreviewIconID() : description->SmallIconID();
    item->Rarity = RarityOf(description->RarityID());
  }
  if (IsHeroLoot(item->Type)) {
    // A missing hero row leaves HeroData null while the rest of the record stays usable.
    if (auto hero = HeroesConfig->GetHeroEntryByLootID(lootId, item->Type)) {
      auto heroData = std::make_shared<model::HeroLootUIData>();
      heroData->HeroId = hero->ID;
      heroData->NameId = hero->NameID;
      heroData->IconId = hero->IconID;
      heroData->AnimatedAvatarId = hero->AnimatedAvatar.value_or("");
      item->HeroData = std::move(heroData);
    }
  }
  return item;
}

// Works on the collection's aggregated entries rather than its single issues. Hidden entries and
// entries without config are left out, so the result can be shorter than the collection, and a
// null collection gives an empty list.
std::vector<std::shared_ptr<LootUIItemData>> LootDescriber::GetLootUIItemData(
    const model::IIssuedLootCollection* collection) {
  std::vector<std::shared_ptr<LootUIItemData>> records;
  if (!collection) return records;
  for (const model::LootIssuedData& issued : collection->AggregatedEntries()) {
    if (!issued.Entry || issued.Entry->IsHidden()) continue;
    if (auto record = GetLootUIItemData(issued.Id(), issued.Count, true))
      records.push_back(std::move(record));
  }
  return records;
}

// Entries of another kind or without config are dropped, so the result can be shorter than the
// input. A type that is not a medal gives an empty list.
std::vector<std::shared_ptr<LootUIItemData>> LootDescriber::GetMedals(
    const std::vector<config::LootData>& datas, LootType type) {
  std::vector<std::shared_ptr<LootUIItemData>> records;
  if (datas.empty() || !config::LootExtensions::IsMedal(type)) return records;
  for (const config::LootData& data : datas) {
    auto item = std::make_shared<LootUIItemData>();
    // Any negative id stands for a dead clan's medal and is stored as -1, so -3 and -7 look alike.
    // This is tested before the config lookup, which would otherwise drop the entry.
    if (data.Id() < 0) {
      item->Id = -1;
      item->Icon = DeadClanIcon;
      records.push_back(std::move(item));
      continue;
    }
    auto entry = (*LootConfig)[data.Id()];
    if (!entry || entry->Type() != type) continue;
    auto description = DescriptionOf(data.Id());
    item->Id = data.Id();
    item->Type = type;
    item->Count = data.Count();
    if (description)
      item->Icon =
          description->PreviewIconID().empty() ? description->SmallIconID() : description->PreviewIconID();
    // A single medal gets no amount text; the "x" label starts above one.
    if (data.Count() > Quad(1)) item->Text = "x" + gui::count_extensions::LootCountString(data.Count(), type);
    records.push_back(std::move(item));
  }
  // The comparer works on loot amounts, so each record is turned back into one from its id and
  // count. The stable sort keeps the input order of medals that compare equal.
  const model::LootComparer<config::LootData> order(LootConfig.Get(), false);
  std::stable_sort(records.begin(), records.end(), [&](const auto& x, const auto& y) {
    return order(config::LootData(x->Id, x->Count), config::LootData(y->Id, y->Count));
  });
  return records;
}

// An item is listed if it can be sent, is unlocked and is held in an amount above zero. The config
// is tested before the count, so the helper is asked only about items that could be listed.
std::vector<std::shared_ptr<LootUIItemData>> LootDescriber::GetAdditions() {
  std::vector<std::shared_ptr<LootUIItemData>> records;
  for (const auto& entry : LootConfig->GetBaseLoot()) {
    if (!entry->CanSend() || !LevelUnlocked(entry->ID())) continue;
    const Quad held = model::loot_helper::Count(*LootHelper, entry->ID());
    if (held <= Quad::Zero) continue;
    if (auto record = GetLootUIItemData(entry->ID(), held, true)) records.push_back(std::move(record));
  }
  return records;
}

// The colour set first remains when the description or the rarity is missing. Unlike the other
// records, this one does not fall back to the small icon.
model::ShortLootUIData LootDescriber::GetShortDescription(std::int32_t lootId) {
  model::ShortLootUIData mark;
  mark.color = {0, 0, 0, 1};
  auto description = DescriptionOf(lootId);
  if (!description) return mark;
  mark.icon = description->PreviewIconID();
  if (auto rarity = RarityOf(description->RarityID())) mark.color = rarity->Color;
  return mark;
}

// Heroes give null because ShowLootHintPopup opens their own popup instead. Hidden items are not
// refused here, unlike in GetLootUIItemData.
std::shared_ptr<model::LootHintPopupArgs> LootDescriber::Describe(std::int32_t lootId) {
  auto entry = (*LootConfig)[lootId];
  auto description = DescriptionOf(lootId);
  if (!entry || !description || entry->Type() == LootType::Hero) return nullptr;
  const LootType type = entry->Type();
  auto args = std::make_shared<model::LootHintPopupArgs>();
  args->LootId = lootId;
  args->Type = type;
  // These three kinds show zero whatever the player holds; the others show the amount from
  // HeldAmount.
  args->Count = type == LootType::Unit || type == LootType::SiegeGun || type == LootType::Tower
                    ? Quad::Zero
                    : HeldAmount(lootId);
  args->Icon =
      description->PreviewIconID().empty() ? description->SmallIconID() : description->PreviewIconID();
  args->Rarity = RarityOf(description->RarityID());
  args->Title = Name(lootId);
  args->Description = Description(lootId);
  args->IsClanItem = type == LootType::ClanReward;
  // Battle cards are not part of the game yet: no unit shows a card and no rune lists abilities.
  args->BattlerInfo = [](std::int32_t, LootType) { return std::shared_ptr<const model::BattlerCardInfo>(); };
  args->RuneAbilities = [](std::int32_t, LootType) {
    return std::vector<std::shared_ptr<const model::BattlerAbilityInfo>>();
  };
  return args;
}

void LootDescriber::ShowStarsNotEnoughLootPopup() {
  PopupManager->ShowInfo(Text("POPUP_STARSUPGRADE_CLOSE_TITLE"), Text("POPUP_STARSUPGRADE_CLOSE_INFO"));
}

// Ids below 1 open nothing. A hero item never falls through to the plain hint, even when its hero
// row is missing, and the two flags have no effect on it.
void LootDescriber::ShowLootHintPopup(std::int32_t lootId, bool force, bool canUse) {
  if (lootId < 1) return;
  auto entry = (*LootConfig)[lootId];
  if (entry && entry->Type() == LootType::Hero) {
    if (auto hero = HeroesConfig->GetHeroEntryByLootID(lootId, LootType::Hero))
      HeroesInfoHelper->ShowHeroInfoPopup(hero->ID, false);
    return;
  }
  auto args = Describe(lootId);
  if (!args) return;
  // The action must be set before the arguments are moved into the popup call. For an item that is
  // still locked it stays unset, even if the caller allows use.
  if (canUse && entry && LevelUnlocked(lootId)) args->BossSiegeClicked = SummonAction(lootId, entry->Type());
  PopupManager->ShowLootHint(std::move(args), force);
}

// An empty function means that the item cannot be used now, so callers must test it before
// calling. The returned action holds the notifier and the id but not this object, so the notifier
// must outlive it.
std::function<void(std::int64_t)> LootDescriber::SummonAction(std::int32_t lootId, LootType type) const {
  if (!RealmsController || !UserProfile || !UINotifier) return {};
  const std::int32_t realm = UserProfile->RealmId();
  // The summon commands belong to the sieges' screens, which hear these events.
  framework::INotifier<model::IUIEvent>* ui = UINotifier;
  // A labyrinth summon ignores the count it is given, while the siege summon below passes it on.
  if (type == LootType::LabyrinthBossSummon && RealmsController->LabyrinthEnabled(realm))
    return [ui, lootId](std::int64_t) { ui->Notify<model::UIEvents::SummonLabyrinthBoss>(lootId); };
  if (type == LootType::SiegeBossSummon && RealmsController->SiegesEnabled(realm))
    return [ui, lootId](std::int64_t count) { ui->Notify<model::UIEvents::SummonSiegeBoss>(lootId, count); };
  return {};
}

// No loot id stands behind this popup, so the arguments are built by hand and the id and kind keep
// their defaults.
void LootDescriber::ShowDeadClanMedal() {
  auto args = std::make_shared<model::LootHintPopupArgs>();
  args->Icon = DeadClanIcon;
  args->Title = Text("MEDAL_GHOSTCLAN_NAME");
  args->Description = Text("MEDAL_GHOSTCLAN_DIS");
  args->Count = Quad(-1);
  PopupManager->ShowLootHint(std::move(args), true);
}

// An id that is no chest opens nothing. The plain hint also takes over when the preview helper is
// absent, forced and without a use action.
void LootDescriber::ShowChestInfoPopup(std::int32_t lootId) {
  auto chest = LootConfig->GetChest(lootId);
  if (!chest) return;
  // Below its unlock level a chest keeps what it holds to itself, and shows only its hint.
  if (!LevelUnlocked(lootId) || !PackPreviews) {
    ShowLootHintPopup(lootId, true, false);
    return;
  }
  // The chest's id goes into the preview's key, so chest 12 asks for "chestD_12". The local chest
  // pointer keeps the pack list alive during the call.
  auto preview = std::make_shared<model::PackInfoItemsData>(
      PackPreviews->GetPackPreview(&chest->PackFormats(), "chestD_" + std::to_string(lootId), false));
  UINotifier->Notify<model::UIEvents::ShowPackInfoPopup>(std::move(preview), model::PackPopupDescrType::Pack,
                                                         true);
}

}  // namespace orvik::core
