/*
 * Keeps the owned heroes by id, a change stamp for each of them, and a table of running missions
 * derived from the hero records. Setters go through Make, which creates a missing record and
 * raises its stamp; actions that need an existing hero go through Owned and do nothing without
 * one. The mission table is not updated by itself: code that changes a hero's mission or removes a
 * record must call a Refresh of MissionsProfile afterwards, because Refresh reads the records as
 * they then stand.
 */
#include "model/heroes/heroes_profile.h"

#include <limits>

#include "framework/events/notifier.h"
#include "model/events/heroes_events.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

// Keeps at most one entry per mission: an alike id is overwritten in place, so the table's order
// stays stable. The return matters, since `data` has been moved from by then.
void MissionsProfile::Set(MissionData data) {
  for (MissionData& entry : _missions) {
    if (entry.Id.IsAlike(data.Id)) {
      entry = std::move(data);
      return;
    }
  }
  _missions.push_back(std::move(data));
}

const MissionData* MissionsProfile::Find(const MissionId& id) const {
  for (const MissionData& entry : _missions) {
    if (entry.Id.IsAlike(id)) return &entry;
  }
  return nullptr;
}

// Several heroes may share one mission; the first of them in the roster supplies the time and the
// rest are skipped. A hero counts by its mission id alone, whatever its state.
void MissionsProfile::Refresh() {
  _missions.clear();
  for (const auto& [id, hero] : _heroes) {
    if (!hero.MisssionId.IsDefault() && Find(hero.MisssionId) == nullptr) {
      _missions.push_back({hero.MisssionId, hero.MissionTill});
    }
  }
}

// Unlike the full rebuild, this hero's time replaces the one already stored for the mission.
void MissionsProfile::Refresh(const HeroData& hero) {
  if (!hero.MisssionId.IsDefault()) Set({hero.MisssionId, hero.MissionTill});
}

// Takes the time from the first hero still on the mission, or drops the entry when no hero is left
// there. Call it once the heroes have been changed, or the departing hero would keep the entry
// alive.
void MissionsProfile::Refresh(const MissionId& missionId) {
  if (missionId.IsDefault()) return;
  for (const auto& [id, hero] : _heroes) {
    if (hero.MisssionId.IsAlike(missionId)) {
      Set({hero.MisssionId, hero.MissionTill});
      return;
    }
  }
  std::erase_if(_missions, [&](const MissionData& entry) { return entry.Id.IsAlike(missionId); });
}

HeroData* HeroesProfile::Owned(std::int32_t heroId) {
  auto found = _datas.find(heroId);
  return found == _datas.end() ? nullptr : &found->second;
}

const HeroData* HeroesProfile::Owned(std::int32_t heroId) const {
  auto found = _datas.find(heroId);
  return found == _datas.end() ? nullptr : &found->second;
}

// The stamp rises on each call, even when the caller then writes the value already held or returns
// without a change. A new record is Inactive at level 0.
HeroData& HeroesProfile::Make(std::int32_t heroId) {
  auto [place, created] = _datas.try_emplace(heroId);
  if (created) place->second.ConfigId = heroId;
  UpTimeStamp(heroId);
  return place->second;
}

void HeroesProfile::UpTimeStamp(std::int32_t heroId) {
  // A hero without a stamp starts from 0 and so leaves here with 1; TimeStamp answers 0 for a hero
  // that has none.
  auto [place, created] = _timestamps.try_emplace(heroId, 0);
  std::int32_t& stamp = place->second;
  // The counter never holds the largest value: past it the count wraps to the smallest.
  stamp = stamp >= std::numeric_limits<std::int32_t>::max() - 1 ? std::numeric_limits<std::int32_t>::min()
                                                                : stamp + 1;
}

std::int32_t HeroesProfile::TimeStamp(std::int32_t heroId) const {
  auto found = _timestamps.find(heroId);
  return found == _timestamps.end() ? 0 : found->second;
}

std::vector<std::int32_t> HeroesProfile::IDs() const {
  std::vector<std::int32_t> ids;
  for (const auto& [id, stamp] : _timestamps) ids.push_back(id);
  return ids;
}

const HeroData* HeroesProfile::GetHeroData(std::int32_t heroId) const { return Owned(heroId); }

bool HeroesProfile::IsHeroDead(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero && hero->Dead();
}
bool HeroesProfile::IsHeroActive(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero && hero->Active();
}
bool HeroesProfile::IsActiveAndNotShared(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero && hero->IsActiveAndNotShared();
}
bool HeroesProfile::IsHeroShared(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero && hero->Shared;
}
bool HeroesProfile::IsHeroOnAMission(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero && hero_state::IsOnMission(hero->State);
}
// The state decides, not the stored id: a mission id in a record whose state is not a mission
// state is not reported. Owned cannot be null in the first branch, as only an owned hero passes
// the test.
MissionId HeroesProfile::HeroMissionID(std::int32_t heroId) const {
  return IsHeroOnAMission(heroId) ? Owned(heroId)->MisssionId : MissionId{};
}
std::int32_t HeroesProfile::HeroLevel(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->Level : 0;
}
std::int32_t HeroesProfile::HeroRarity(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->Rarity : 0;
}
std::int32_t HeroesProfile::HeroGild(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->Gild : 0;
}
std::int32_t HeroesProfile::HeroStars(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->Stars : 0;
}
std::int32_t HeroesProfile::HeroValor(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->Valor : 0;
}
std::int32_t HeroesProfile::HeroCap(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->Cap : 0;
}

// Summed in 64 bits, so that many high 32-bit levels do not overflow the total.
std::int64_t HeroesProfile::TotalHeroLevels() const {
  std::int64_t total = 0;
  for (const auto& [id, hero] : _datas) total += hero.Level;
  return total;
}

// Pads a shorter list to four empty slots in the record itself, which is why the method is not
// const. The padding does not raise the stamp. The reference points into the record and must not
// outlive it.
const std::vector<std::int32_t>& HeroesProfile::HeroRunes(std::int32_t heroId) {
  HeroData* hero = Owned(heroId);
  if (hero == nullptr) return _empty;
  while (hero->Runes.size() < 4) hero->Runes.push_back(0);
  return hero->Runes;
}

// A hero not owned yet may be activated too; an owned one must be inactive, at level 0 and not
// shared.
bool HeroesProfile::IsPossibleToActivate(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero == nullptr || (hero->Inactive() && hero->Level == 0 && !hero->Shared);
}

std::optional<DateTime> HeroesProfile::GetHeroReviveTime(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->DeadUntil : std::nullopt;
}

std::optional<DateTime> HeroesProfile::InfGemSince(std::int32_t heroId) const {
  const HeroData* hero = Owned(heroId);
  return hero ? hero->InfinityGemSince : std::nullopt;
}

// Null both for an unknown mission and for a known one without an end time.
std::optional<DateTime> HeroesProfile::GetMissionTime(const MissionId& missionId) const {
  const MissionData* entry = _missions.Find(missionId);
  return entry ? entry->Time : std::nullopt;
}

std::vector<MissionId> HeroesProfile::ActiveMissions() const {
  std::vector<MissionId> ids;
  for (const MissionData& entry : _missions.Datas()) ids.push_back(entry.Id);
  return ids;
}

std::vector<std::pair<MissionId, DateTime>> HeroesProfile::FinishedMissions(
    const DateTime& onlineTime) const {
  std::vector<std::pair<MissionId, DateTime>> finished;
  for (const MissionData& entry : _missions.Datas()) {
    // A mission ending exactly at `onlineTime` counts as finished; one without a time is left out.
    if (entry.Time && *entry.Time <= onlineTime) finished.emplace_back(entry.Id, *entry.Time);
  }
  return finished;
}

std::vector<std::int32_t> HeroesProfile::FindHeroesToRevive(const DateTime& currentTime) const {
  std::vector<std::int32_t> ids;
  for (const auto& [id, hero] : _datas) {
    // The revive time must be strictly past. The state and sharing tests match those of
    // ReviveHero, so it accepts the heroes listed here as long as they stay unchanged.
    if (hero.DeadUntil && *hero.DeadUntil < currentTime && hero.Dead() && !hero.Shared) ids.push_back(id);
  }
  return ids;
}

// Everything is parsed into a separate map first, so a bad element returns false with the profile
// untouched. When an id occurs twice, the first record wins. An empty list is valid and empties
// the roster.
bool HeroesProfile::Restore(const Json& list) {
  if (!list.IsArray()) return false;
  std::map<std::int32_t, HeroData> records;
  for (const Json& item : list.AsArray()) {
    std::optional<HeroData> hero = HeroData::Parse(item);
    if (!hero) return false;
    records.try_emplace(hero->ConfigId, std::move(*hero));
  }
  _datas = std::move(records);
  _timestamps.clear();
  for (const auto& [id, hero] : _datas) _timestamps[id] = 1;
  // Has to follow the replacement of the records, from which the table is rebuilt.
  _missions.Refresh();
  return true;
}

void HeroesProfile::Restore(const IHeroesProfile& profile) {
  // Restoring from itself would otherwise reset the stamps to 1.
  if (&profile == this) return;
  _datas = profile.Heroes();
  _timestamps.clear();
  for (const auto& [id, hero] : _datas) UpTimeStamp(id);
  _missions.Refresh();
}

// Replaces the listed records whole and leaves other heroes alone.
void HeroesProfile::Update(const std::vector<HeroData>& records) {
  for (const HeroData& record : records) {
    std::optional<MissionId> previous;
    // Copied before the record is overwritten, since `old` points into it.
    if (const HeroData* old = Owned(record.ConfigId)) previous = old->MisssionId;
    _datas.insert_or_assign(record.ConfigId, record);
    UpTimeStamp(record.ConfigId);
    // The mission left behind is settled first and the record's own mission last, so that the new
    // time wins. If a hero moves from mission A to B, A disappears unless another hero is still
    // there, and then B is stored.
    if (previous) _missions.Refresh(*previous);
    _missions.Refresh(_datas.at(record.ConfigId));
  }
}

void HeroesProfile::ActivateHero(std::int32_t heroId, std::int32_t level,
                                 std::optional<std::int32_t> rarity) {
  // Tested before Make, which would add the record and hide that the hero is new.
  if (!IsHeroPresent(heroId) && _notifier != nullptr) {
    _notifier->Notify<HeroesEvents::HeroActivatedFirstTime>(heroId);
  }
  HeroData& hero = Make(heroId);
  // A hero in any other state keeps its level and rarity: an Active hero at level 50 stays at 50
  // when activated with level 1.
  if (hero.State != HeroState::Inactive) return;
  hero.State = HeroState::Active;
  hero.Level = level;
  if (rarity) hero.Rarity = *rarity;
}

void HeroesProfile::SetHeroLevel(std::int32_t heroId, std::int32_t level) { Make(heroId).Level = level; }
void HeroesProfile::SetHeroGild(std::int32_t heroId, std::int32_t gild) { Make(heroId).Gild = gild; }
void HeroesProfile::SetHeroRarity(std::int32_t heroId, std::int32_t rarity) { Make(heroId).Rarity = rarity; }
void HeroesProfile::SetHeroStars(std::int32_t heroId, std::int32_t stars) { Make(heroId).Stars = stars; }
void HeroesProfile::SetHeroCap(std::int32_t heroId, std::int32_t cap) { Make(heroId).Cap = cap; }
void HeroesProfile::IncreaseValor(std::int32_t heroId, std::int32_t addition) {
  HeroData& hero = Make(heroId);
  // Added as unsigned because signed overflow is undefined; the sum wraps instead, so 2147483647
  // plus 1 gives -2147483648.
  hero.Valor = static_cast<std::int32_t>(static_cast<std::uint32_t>(hero.Valor) +
                                         static_cast<std::uint32_t>(addition));
}
void HeroesProfile::AddTalent(std::int32_t heroId, std::int32_t nodeId) {
  Make(heroId).Talents.push_back(nodeId);
}
void HeroesProfile::ClearTalents(std::int32_t heroId) { Make(heroId).Talents.clear(); }
void HeroesProfile::SetInfinityGem(std::int32_t heroId, std::optional<DateTime> time) {
  Make(heroId).InfinityGemSince = time;
}

// A time makes the hero Dead whatever its state was. Null clears only the time and leaves the
// state as it is; ReviveHero changes both.
void HeroesProfile::SetHeroReviveTime(std::int32_t heroId, std::optional<DateTime> time) {
  HeroData& hero = Make(heroId);
  hero.DeadUntil = time;
  if (time) hero.State = HeroState::Dead;
}

bool HeroesProfile::ReviveHero(std::int32_t heroId) {
  HeroData* hero = Owned(heroId);
  if (hero == nullptr || !hero->Dead() || hero->Shared) return false;
  hero->DeadUntil.reset();
  hero->State = HeroState::Active;
  UpTimeStamp(heroId);
  return true;
}

bool HeroesProfile::ShareHero(std::int32_t heroId) {
  HeroData* hero = Owned(heroId);
  if (hero == nullptr) return false;
  hero->Shared = true;
  UpTimeStamp(heroId);
  return true;
}

bool HeroesProfile::ReturnHero(std::int32_t heroId) {
  HeroData* hero = Owned(heroId);
  if (hero == nullptr) return false;
  hero->Shared = false;
  UpTimeStamp(heroId);
  return true;
}

void HeroesProfile::RemoveHero(std::int32_t heroId) {
  auto found = _datas.find(heroId);
  if (found == _datas.end()) return;
  // Copied because the erase destroys the record, and needed afterwards to refresh the mission
  // without this hero.
  MissionId mission = found->second.MisssionId;
  _datas.erase(found);
  _timestamps.erase(heroId);
  _missions.Refresh(mission);
}

// The level drops to 0 in every state. A hero on a mission stays there and only moves to the
// inactive twin of its state, so TakeHeroesFromMissions later returns it as Inactive instead of
// Active. A dead hero also loses its revive time.
void HeroesProfile::AscendHero(std::int32_t heroId) {
  HeroData& hero = Make(heroId);
  hero.Level = 0;
  switch (hero.State) {
    case HeroState::Inactive:
    case HeroState::Active:
    case HeroState::Dead:
      hero.State = HeroState::Inactive;
      hero.DeadUntil.reset();
      break;
    case HeroState::Mining:
      hero.State = HeroState::MiningInactive;
      break;
    case HeroState::Entiting:
      hero.State = HeroState::EntitingInactive;
      break;
    default:
      break;
  }
}

void HeroesProfile::SetHeroOnMission(std::int32_t heroId, const MissionId& missionId,
                                     std::optional<DateTime> until) {
  HeroData& hero = Make(heroId);
  if (missionId.IsDefault()) return;
  // A hero already on a mission, or Dead, is not sent; only its stamp has risen.
  if (hero.State != HeroState::Inactive && hero.State != HeroState::Active &&
      hero.State != HeroState::DeadInactive) {
    return;
  }
  hero.MisssionId = missionId;
  hero.MissionTill = until;
  hero.State = missionId.IsRealm() ? HeroState::Entiting : HeroState::Mining;
  _missions.Refresh(hero);
}

std::vector<std::int32_t> HeroesProfile::TakeHeroesFromMissions(const std::vector<MissionId>& missions) {
  std::vector<std::int32_t> taken;
  for (auto& [id, hero] : _datas) {
    if (hero.MisssionId.IsDefault()) continue;
    bool listed = false;
    for (const MissionId& mission : missions) listed = listed || hero.MisssionId.IsAlike(mission);
    if (!listed) continue;
    if (hero.State == HeroState::Mining || hero.State == HeroState::Entiting) {
      hero.State = HeroState::Active;
    } else if (hero.State == HeroState::MiningInactive || hero.State == HeroState::EntitingInactive) {
      hero.State = HeroState::Inactive;
    } else {
      // Any other state keeps its mission id and is not reported as taken.
      continue;
    }
    hero.MisssionId = {};
    hero.MissionTill.reset();
    UpTimeStamp(id);
    taken.push_back(id);
  }
  // Runs after the loop, when the ids of the taken heroes are cleared; a mission stays in the
  // table only if some hero still carries it.
  for (const MissionId& mission : missions) _missions.Refresh(mission);
  return taken;
}

// Rune 0 stands for an empty slot, the same value HeroRunes pads with.
void HeroesProfile::EjectRune(std::int32_t heroId, std::int32_t slot) { AddRune(heroId, 0, slot); }

void HeroesProfile::AddRune(std::int32_t heroId, std::int32_t runeId, std::int32_t slot) {
  HeroData* hero = Owned(heroId);
  if (hero == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= hero->Runes.size()) return;
  hero->Runes[static_cast<std::size_t>(slot)] = runeId;
  UpTimeStamp(heroId);
}

// Stamps and the mission table are not written: Restore rebuilds the missions from the heroes and
// starts each stamp at 1.
Json HeroesProfile::ToJson() const {
  Json list = Json::MakeArray();
  for (const auto& [id, hero] : _datas) list.Push(hero.ToJson());
  return list;
}

}  // namespace orvik::model
