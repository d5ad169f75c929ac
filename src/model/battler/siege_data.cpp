/*
 * Turns the server's JSON into siege, attack and refill records and reconciles them with the ones
 * already held. Every siege goes through the same summary reader, which also unmasks its boss
 * entry; the full record adds the attackers and the list adds sorting. Merging goes by server
 * time, for whole lists first and then for single sieges, so a late reply does not undo fresher
 * data. The refill record merges by time too, and can also advance on the local clock between
 * replies.
 */
#include "model/battler/siege_data.h"

#include <algorithm>

#include <fmt/core.h>

#include "model/formulas/siege_config_mask.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

std::shared_ptr<SiegeBaseData> SiegeBaseData::Parse(const Json* dict) {
  if (!dict || !dict->IsObject()) return nullptr;
  auto siege = std::make_shared<SiegeBaseData>();
  siege->Fill(*dict);
  return siege;
}

void SiegeBaseData::Fill(const Json& dict) {
  // A missing id becomes an empty text, and Find and Merge treat records with equal ids as the
  // same siege.
  Id = dict::GetText(dict, "id").value_or("");
  CurrentHp = dict::GetLong(dict, "current_hp");
  Time = dict::GetUniversalTime(dict, "expires_at");
  TimeStamp = dict::GetUniversalTime(dict, "updated_at");
  PlayersCount = dict::GetInt(dict, "total_users");
  BestSiegeId = dict::GetText(dict, "top_attack_id").value_or("");
  Personal = dict::GetBool(dict, "private");
  // Must stay after the TimeStamp line: the mask takes both the creation and the update time, and
  // would otherwise get a default date.
  ConfigId = siege_mask::Mask(dict::GetInt(dict, "boss_config_id"),
                              dict::GetUniversalTime(dict, "created_at"), TimeStamp);
}

// Writes only the summary fields, so the Players of a full target stay untouched. A field added to
// the struct has to be added here as well.
void SiegeBaseData::Copy(SiegeBaseData& target) const {
  target.Id = Id;
  target.ConfigId = ConfigId;
  target.CurrentHp = CurrentHp;
  target.Time = Time;
  target.TimeStamp = TimeStamp;
  target.PlayersCount = PlayersCount;
  target.BestSiegeId = BestSiegeId;
  target.Personal = Personal;
}

// One shared empty record, built on first use and const because every caller gets the same one.
const std::shared_ptr<const SiegeFullData>& SiegeFullData::Empty() {
  static const std::shared_ptr<const SiegeFullData> empty = std::make_shared<SiegeFullData>();
  return empty;
}

std::shared_ptr<SiegeFullData> SiegeFullData::Parse(const Json* dict) {
  if (!dict || !dict->IsObject()) return nullptr;
  // From here on dict is the inner object, so "scores" is also looked up inside "siege" and not
  // beside it.
  if (const Json* inner = dict::GetObject(*dict, "siege")) dict = inner;
  auto siege = std::make_shared<SiegeFullData>();
  siege->Fill(*dict);
  if (const Json* scores = dict::GetList(*dict, "scores"))
    siege->Players = RatingItem::ParseList(*scores, true);
  return siege;
}

// The id breaks ties so that the order does not depend on how the server listed them: b and a
// ending at 10:00 and c at 09:00 sort as c, a, b.
bool SiegeBaseDatas::Less(const SiegeBaseData& x, const SiegeBaseData& y) {
  if (x.Time != y.Time) return x.Time < y.Time;
  return x.Id < y.Id;
}

void SiegeBaseDatas::Sort() {
  // Dereferences each entry, so the list must hold no null pointers.
  std::ranges::stable_sort(_items, [](const SiegeBase& x, const SiegeBase& y) { return Less(*x, *y); });
}

// Scans the whole list, because it is ordered by end time and not by id. The result shares
// ownership and outlives a later Delete.
SiegeBase SiegeBaseDatas::Find(const std::string& id) const {
  const auto found = std::ranges::find_if(_items, [&](const SiegeBase& siege) { return siege->Id == id; });
  return found == _items.end() ? nullptr : *found;
}

SiegeBaseDatas SiegeBaseDatas::Parse(const Json* list, const DateTime& time) {
  SiegeBaseDatas sieges;
  // Set before the check, so a reply without a list still yields an empty list with its server
  // time.
  sieges.TimeStamp = time;
  if (!list || !list->IsArray()) return sieges;
  for (const Json& element : list->AsArray())
    if (std::shared_ptr<SiegeBaseData> siege = SiegeBaseData::Parse(&element)) sieges._items.push_back(siege);
  sieges.Sort();
  return sieges;
}

SiegeBaseDatas SiegeBaseDatas::Parse(const Json& dict) {
  return Parse(dict::GetList(dict, "sieges"), dict::GetUniversalTime(dict, "backend_time"));
}

// The result is a union, so a siege missing from the newer list stays until Delete. Held list at
// time 10 with A changed at 5 and B at 7, other list at 12 with A changed at 6: the other's A is
// taken, the older A loses to it, and B is added back.
void SiegeBaseDatas::Merge(const SiegeBaseDatas& other) {
  const bool otherNewer = other.TimeStamp > TimeStamp;
  // A copy is needed because the next lines overwrite the held items, and because the loop below
  // adds to them while it reads the older ones.
  const SiegeBaseDatas older = otherNewer ? *this : other;
  if (otherNewer) {
    _items = other._items;
    TimeStamp = other.TimeStamp;
  }
  for (const SiegeBase& siege : older._items) Merge(siege);
  // A replacement in place may bring a different end time without sorting, so the merged list is
  // sorted once more.
  Sort();
}

// On equal timestamps the held record stays; null is ignored.
void SiegeBaseDatas::Merge(SiegeBase another) {
  if (!another) return;
  const auto held =
      std::ranges::find_if(_items, [&](const SiegeBase& siege) { return siege->Id == another->Id; });
  if (held == _items.end()) {
    _items.push_back(std::move(another));
    Sort();
  } else if (another->TimeStamp > (*held)->TimeStamp) {
    *held = std::move(another);
  }
}

void SiegeBaseDatas::Delete(const std::string& id) {
  std::erase_if(_items, [&](const SiegeBase& siege) { return siege->Id == id; });
}

void SiegeBaseDatas::Clear() {
  _items.clear();
  // With the smallest time, any list stamped later counts as newer in the next Merge.
  TimeStamp = DateTime::MinValue();
}

namespace {

std::shared_ptr<const BattleResult> ReadBattle(const Json& dict) {
  const Json* battle = dict::GetObject(dict, "battle");
  if (!battle) return nullptr;
  std::optional<BattleResult> read = BattleResult::FromDict(*battle);
  return read ? std::make_shared<const BattleResult>(std::move(*read)) : nullptr;
}

}  // namespace

std::shared_ptr<SiegeAttackData> SiegeAttackData::Parse(const Json* dict) {
  if (!dict || !dict->IsObject()) return nullptr;
  auto attack = std::make_shared<SiegeAttackData>();
  attack->BossConfigId = dict::GetInt(*dict, "boss_config_id");
  attack->Id = dict::GetText(*dict, "id").value_or("");
  attack->Damage = dict::GetLong(*dict, "damage_dealt");
  attack->BattleData = ReadBattle(*dict);
  return attack;
}

std::shared_ptr<SiegeAttackData> SiegeAttackData::ParseValidation(const Json* dict, const DateTime& now) {
  if (!dict || !dict->IsObject()) return nullptr;
  std::shared_ptr<SiegeFullData> siege = SiegeFullData::Parse(dict::GetObject(*dict, "siege"));
  if (!siege) return nullptr;
  auto attack = std::make_shared<SiegeAttackData>();
  attack->SiegeData = siege;
  // The time stands in as the id when the reply has none.
  attack->Id = dict::GetText(*dict, "id").value_or(now.ToString());
  // A "squad" list wins over the deck's "active_squad"; with neither, Deck stays unset.
  if (const Json* squad = dict::GetList(*dict, "squad")) {
    attack->Deck = BattlerDeckParty::Parse(*squad);
  } else if (const Json* deck = dict::GetObject(*dict, "deck")) {
    if (const Json* active = dict::GetList(*deck, "active_squad"))
      attack->Deck = BattlerDeckParty::Parse(*active);
  }
  attack->Damage = dict::GetLong(*dict, "damage_dealt");
  // Taken from the siege, where Fill has already unmasked it.
  attack->BossConfigId = siege->ConfigId;
  attack->BattleData = ReadBattle(*dict);
  return attack;
}

SiegeRefillData SiegeRefillData::Parse(const Json* dict, std::int32_t max) {
  if (!dict || !dict->IsObject())
    return SiegeRefillData(max, DateTime::MinValue(),
                           DateTime::MinValue() + generic::TimeSpan::FromMinutes(1));
  return SiegeRefillData(dict::GetInt(*dict, "attacks_left"), dict::GetUniversalTime(*dict, "refill_at"),
                         dict::GetUniversalTime(*dict, "updated_at"));
}

void SiegeRefillData::Merge(const SiegeRefillData& other) {
  // Equal timestamps take the incoming record, unlike the siege merge, where the held one wins a
  // tie.
  if (other.Timestamp >= Timestamp) *this = other;
}

SiegeRefillData& SiegeRefillData::Update(const DateTime& now, std::int32_t max) {
  // Nothing changes when no refill is pending, when its time is still ahead, or when the attacks
  // are full. A restore time equal to now counts as reached.
  if (RestoreTime == DateTime::MinValue() || RestoreTime > now || Attacks >= max) return *this;
  ++Attacks;
  // With max 5, 3 attacks, a restore due at 12:00 and now 14:30, attacks become 4 and the next is
  // due at 15:30. Going from 4 to 5 sets the smallest date, so no refill is pending.
  RestoreTime =
      Attacks < max ? now + generic::TimeSpan::FromSeconds(ATTACK_REFILL_TIMEOUT) : DateTime::MinValue();
  // Stamping the local step keeps a server record from before now from merging over it.
  Timestamp = now;
  return *this;
}

void SiegeRefillData::Clear() { *this = SiegeRefillData(); }

std::string SiegeRefillData::ToString() const {
  return fmt::format("Attacks: {}, Restore: {}, Timestamp: {}", Attacks, RestoreTime.ToString(),
                     Timestamp.ToString());
}

}  // namespace orvik::model
