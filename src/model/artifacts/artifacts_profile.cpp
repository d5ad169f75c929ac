/*
 * Keeps the list of owned artifacts and, by artifact id, the effects applied for them. Session
 * data replaces the whole state through Restore, while Create and Upgrade change one artifact and
 * Remove takes some or all away. An old effect is taken off before its successor is applied, so
 * that two levels of one artifact do not add up. Idle effects are announced through
 * ArtifactsNotifier with a switch, or with an empty function once they are gone. The notifiers and
 * the factory may be null, which skips the notices or the effects.
 */
#include "model/artifacts/artifacts_profile.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/artifacts/artifact_entries.h"
#include "model/artifacts/artifact_effect.h"
#include "model/events/artifacts_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"

namespace orvik::model {

namespace {

using IdleNote = std::pair<config::ArtifactEffectType, std::string>;

// The idle effect's switch. It holds the effect weakly: once the profile has let the effect go, the
// switch does nothing, whoever still keeps it.
std::function<void(float)> IdleToggle(const std::shared_ptr<IArtifactEffect>& effect) {
  std::weak_ptr<IArtifactEffect> weak = effect;
  return [weak](float timeIdle) {
    if (auto live = weak.lock()) {
      // The idle interface is not a base of IArtifactEffect, so it is reached by a cast across the
      // object; an effect that lacks it is passed over.
      if (auto* idle = dynamic_cast<IIdleArtifactEffect*>(live.get())) idle->ToggleEffectIfIdle(timeIdle);
    }
  };
}

}  // namespace

void ArtifactsProfile::OnInjected() { Please(true); }

void ArtifactsProfile::OnDispose() { Please(false); }

// Subscribing and unsubscribing share this one list, so a handler added here is also taken off in
// OnDispose.
void ArtifactsProfile::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<GlobalEvents::GameStopped>(subscribe, this, &ArtifactsProfile::OnGameStopped);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<NetworkingSessionEvents::ApplySessionData<std::vector<ArtifactData>>>(
        subscribe, this, &ArtifactsProfile::OnSessionData);
}

void ArtifactsProfile::OnGameStopped(StopArgs) {
  _sequence.clear();
  Remove(std::nullopt);
}

void ArtifactsProfile::OnSessionData(const std::vector<ArtifactData>& datas) { Restore(datas); }

ArtifactData* ArtifactsProfile::Find(std::int32_t configId) {
  auto found = std::ranges::find(_artifacts, configId, &ArtifactData::ID);
  return found == _artifacts.end() ? nullptr : &*found;
}

const ArtifactData* ArtifactsProfile::Item(std::int32_t configId) const {
  auto found = std::ranges::find(_artifacts, configId, &ArtifactData::ID);
  return found == _artifacts.end() ? nullptr : &*found;
}

const IArtifactEffect* ArtifactsProfile::Effect(std::int32_t configId) const {
  auto found = _effects.find(configId);
  return found == _effects.end() ? nullptr : found->second.get();
}

std::shared_ptr<IArtifactEffect> ArtifactsProfile::MakeEffect(std::int32_t configId, std::int32_t level) {
  return Factory ? Factory->GetEffect(configId, level) : nullptr;
}

void ArtifactsProfile::NotifyIdle(const std::shared_ptr<IArtifactEffect>& effect, bool applied) {
  if (!ArtifactsNotifier || !effect->IsIdle()) return;
  ArtifactsNotifier->Notify<ArtifactsEvents::IdleEffectChanged>(
      effect->Type(), effect->Key(), applied ? IdleToggle(effect) : std::function<void(float)>());
}

void ArtifactsProfile::Remove(const std::optional<std::vector<std::int32_t>>& ids) {
  _sequence.clear();
  _canReroll = false;
  std::vector<std::int32_t> targets;
  // No list means every artifact, whereas an empty list removes none; the sequence and the reroll
  // flag are reset either way.
  if (ids) {
    targets = *ids;
  } else {
    for (const ArtifactData& data : _artifacts) targets.push_back(data.ID);
  }
  bool recalculate = false;
  std::vector<IdleNote> idle;
  for (std::int32_t id : targets) {
    if (auto found = _effects.find(id); found != _effects.end()) {
      // The local pointer keeps the effect alive after it leaves the map, so Effect(id) already
      // gives null while the effect's own Remove runs.
      std::shared_ptr<IArtifactEffect> effect = std::move(found->second);
      _effects.erase(found);
      recalculate |= effect->NeedRecalculateHeroStats();
      if (effect->IsIdle()) idle.emplace_back(effect->Type(), effect->Key());
      effect->Remove();
    }
    std::erase_if(_artifacts, [id](const ArtifactData& data) { return data.ID == id; });
  }
  if (!ArtifactsNotifier) return;
  // Sent once after the loop, however many effects asked for it, so listeners find the removals
  // complete.
  if (recalculate) ArtifactsNotifier->Notify<ArtifactsEvents::HeroesStatsChanged>();
  for (auto& [type, key] : idle)
    ArtifactsNotifier->Notify<ArtifactsEvents::IdleEffectChanged>(type, key, std::function<void(float)>());
}

void ArtifactsProfile::Restore(const std::vector<ArtifactData>& datas) {
  // Empties _artifacts, so datas must not refer to the profile's own list.
  Remove(std::nullopt);
  std::vector<std::shared_ptr<IArtifactEffect>> idle;
  for (const ArtifactData& data : datas) {
    if (ArtifactData* existing = Find(data.ID)) {
      // A list naming an artifact twice keeps the later record, and only its effect.
      *existing = data;
      if (auto found = _effects.find(data.ID); found != _effects.end()) {
        std::shared_ptr<IArtifactEffect> old = std::move(found->second);
        _effects.erase(found);
        // Without this the replaced effect would still be announced as idle below.
        std::erase(idle, old);
        old->Remove();
      }
    } else {
      _artifacts.push_back(data);
    }
    if (auto effect = MakeEffect(data.ID, data.Level)) {
      if (effect->IsIdle()) idle.push_back(effect);
      effect->Apply();
      _effects[data.ID] = std::move(effect);
    }
  }
  for (const auto& effect : idle) NotifyIdle(effect, true);
}

// Must follow the restore from a list, whose Remove clears both values. Without a sequence the
// present one stays and only the flag changes.
void ArtifactsProfile::Restore(const std::optional<std::vector<std::int32_t>>& sequence, bool canReroll) {
  _canReroll = canReroll;
  if (sequence) _sequence = *sequence;
}

void ArtifactsProfile::Create(std::int32_t configId, std::int64_t currency) {
  _sequence.clear();
  _canReroll = false;
  if (ArtifactData* existing = Find(configId)) {
    *existing = ArtifactData{configId};
  } else {
    _artifacts.push_back(ArtifactData{configId});
  }
  // Create(7, 50) starts from level 0 with nothing spent, and this call leaves level 1 and 50
  // spent; an artifact already owned starts over the same way.
  Upgrade(configId, 1, currency);
}

void ArtifactsProfile::Upgrade(std::int32_t configId, std::int32_t level, std::int64_t currency) {
  bool recalculate = false;
  if (auto found = _effects.find(configId); found != _effects.end()) {
    std::shared_ptr<IArtifactEffect> old = std::move(found->second);
    _effects.erase(found);
    old->Remove();
    recalculate = old->NeedRecalculateHeroStats();
    NotifyIdle(old, false);
  }
  ArtifactData* data = Find(configId);
  // With a level below 1 or an artifact not owned, the old effect is already gone, no new one
  // follows, and no record changes.
  if (level >= 1 && data) {
    data->Level = level;
    // The sign of currency tells which end was passed, so the total is held at that end instead of
    // wrapping.
    if (__builtin_add_overflow(data->CurrencySpent, currency, &data->CurrencySpent))
      data->CurrencySpent = currency < 0 ? INT64_MIN : INT64_MAX;
    if (auto effect = MakeEffect(configId, level)) {
      _effects[configId] = effect;
      effect->Apply();
      recalculate |= effect->NeedRecalculateHeroStats();
      NotifyIdle(effect, true);
    }
  }
  if (recalculate && ArtifactsNotifier) ArtifactsNotifier->Notify<ArtifactsEvents::HeroesStatsChanged>();
}

}  // namespace orvik::model
