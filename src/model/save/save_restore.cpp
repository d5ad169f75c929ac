/*
 * Copies the live profiles into save snapshots, and loaded snapshots back into the profiles.
 * SaveDataPreparer hands its snapshots to a storage that serializes them later; RestoreDataLogic
 * asks a storage to fill each one and falls back to defaults where it cannot. The two mirror each
 * other field by field, so a value added to one side needs its counterpart on the other. The
 * object pointers in SaveParts are dereferenced unchecked and must be set, while empty callbacks
 * are tolerated.
 */
#include "model/save/save_restore.h"

#include <cmath>

#include "model/save/settings_snapshots.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

bool SaveDataPreparer::TryExecute(IDataStorage& storage) {
  PlayerProfile& player = *_parts.Player;
  // The live counter is raised before it is copied, so the save and the running game agree: a live
  // 7 becomes 8 in both. Each call raises it again.
  player.ProfileValidation += 1;

  auto profile = std::make_shared<PlayerProfileSnapshot>();
  profile->ProfileValidation = player.ProfileValidation;
  profile->CreatedAt = player.CreatedAt;
  profile->LastSeenNewbieQuest = player.LastSeenNewbieQuest;
  profile->RandomSeed = player.RandomSeed;
  profile->OriginalFlag = player.OriginalLocation;
  profile->TutorialStage = player.TutorialStage;
  profile->RateCounter = player.RateGameCounter;
  profile->InappPurchasesCount = player.InappPurchasesCount;
  // Without a clock the running time equals the baseline, and no time is added.
  float running = _parts.SecondsPlayed ? _parts.SecondsPlayed() : player.SecsPlayedAtRestore;
  double elapsed = std::trunc(static_cast<double>(running) - static_cast<double>(player.SecsPlayedAtRestore));
  // A running time of 130.75 against a baseline of 100.25 gives 30.5, cut to 30, so a stored total
  // of 500 is saved as 530. The live total and baseline stay unchanged, so a second save does not
  // count the same seconds twice. The finite check matters because converting NaN or infinity to
  // an integer is undefined.
  profile->TotalSecondsPlayed =
      player.TotalSecondsPlayed +
      (std::isfinite(elapsed) && elapsed > 0 ? static_cast<std::int64_t>(elapsed) : 0);
  if (_parts.EventStates) {
    Json list = Json::MakeArray();
    for (const WorldMapEventState& state : _parts.EventStates()) list.Push(state.ToDict());
    // With no event states the "cst_l" key is left out altogether instead of being written as an
    // empty list.
    if (list.Size() > 0) {
      Json addition = Json::MakeObject();
      addition.Set("cst_l", std::move(list));
      profile->AdditionData = std::move(addition);
    }
  }
  storage.AddData(profile);

  // These values are copied now, so later changes to the PvP profile do not reach this save.
  auto pvp = std::make_shared<PVPProfileSnapshot>();
  pvp->MobsKilledSinceLastPVP = _parts.Pvp->MobsKilledSinceLastPVP();
  pvp->HasPending = _parts.Pvp->HasPending();
  storage.AddData(pvp);

  auto settings = std::make_shared<GameSettingsSnapshot>();
  const GameSettings& live = *_parts.Settings;
  settings->AutoAdvanceIsOn = live.AutoAdvanceIsOn();
  settings->SoundsIsOn = live.SoundsIsOn();
  settings->NumbersFormatIsScientific = live.NumbersFormatIsScientific();
  settings->SelectedChat = ChatTypeText(static_cast<std::int32_t>(live.PreferedChatType()));
  settings->MultButtonState = live.MultButtonState();
  settings->BossSiegeAutorestoreIsOn = live.BossSiegeAutorestoreIsOn();
  storage.AddData(settings);

  auto stats = std::make_shared<StatisticsSnapshot>();
  const StatisticsProfile& counts = *_parts.Statistics;
  // Some names differ between the two sides, here and in the ascend totals; the restore has to use
  // the same pairs in reverse.
  stats->TotalHeroesLevelUps = counts.TotalSessionHeroesLevelUps;
  stats->TotalSessionGoldEarned = counts.TotalSessionGoldEarned;
  stats->TotalGoldEarned = counts.TotalGoldEarned;
  stats->TotalClicks = counts.TotalClicks;
  stats->MaxClicksPerSecond = counts.MaxClicksPerSecond;
  stats->TotalCrits = counts.TotalCrits;
  stats->TotalHeartsEarned = counts.TotalHeartsEarned;
  stats->MobsKilled = counts.MobsKilled;
  stats->BossesKilled = counts.BossesKilled;
  stats->ChestOpened = counts.ChestOpened;
  stats->TotalGoldDonationOnAscendTheWorld = counts.TotalGoldSacrificedOnAscend;
  stats->TotalDPSDonationOnAscendTheWorld = counts.TotalDPSSacrificedOnAscend;
  stats->AbilitiesActivationCount = counts.AbilitiesActivationCount;
  storage.AddData(stats);

  // Expired offers are dropped before the live profile is handed over; without a clock this is
  // skipped.
  if (_parts.Now) _parts.Offers->CleanupExpired(_parts.Now());
  // The live profile and arena go in themselves, so they are written as they are when serialized.
  storage.AddData(std::shared_ptr<IDataSnapshot>(std::shared_ptr<void>(), _parts.Offers));
  // The empty owner makes this a non-owning pointer: it still tests as non-null in AddData and
  // deletes nothing, but the arena must outlive the serialization.
  storage.AddData(std::shared_ptr<IDataSnapshot>(std::shared_ptr<void>(), _parts.Arena));
  return true;
}

bool RestoreDataLogic::Execute(const IDataStorage& storage) {
  DateTime now = _parts.Now ? _parts.Now() : DateTime::MinValue();
  // The fallback seed is 1 because 0 is treated below as no seed.
  auto newSeed = [&] { return _parts.NewSeed ? _parts.NewSeed() : 1; };

  PlayerProfile& player = *_parts.Player;
  player.Reset();
  // Set after the reset, this is the baseline from which the next save measures elapsed time.
  player.SecsPlayedAtRestore = _parts.SecondsPlayed ? _parts.SecondsPlayed() : 0;
  PlayerProfileSnapshot profile;
  if (!storage.FillObjWithData(profile)) {
    // A fresh account: nothing of the one played before carries over.
    player.TotalSecondsPlayed = 0;
    player.CreatedAt = now;
    player.RandomSeed = newSeed();
  } else {
    player.ProfileValidation = profile.ProfileValidation;
    player.CreatedAt = profile.CreatedAt > DateTime::MinValue() ? profile.CreatedAt : now;
    player.LastSeenNewbieQuest = profile.LastSeenNewbieQuest;
    player.OriginalLocation = profile.OriginalFlag;
    player.TutorialStage = profile.TutorialStage;
    // A stored 0 means no seed was kept, so a new one is drawn.
    player.RandomSeed = profile.RandomSeed != 0 ? profile.RandomSeed : newSeed();
    for (const auto& [key, count] : *profile.RateCounter) (*player.RateGameCounter)[key] = count;
    player.TotalSecondsPlayed = profile.TotalSecondsPlayed;
    player.InappPurchasesCount = profile.InappPurchasesCount;
  }

  PVPProfileSnapshot pvp;
  if (!storage.FillObjWithData(pvp)) {
    _parts.Pvp->Reset(true);
  } else {
    // A saved pending fight comes back only while encounters are on; otherwise the flag is
    // restored as false.
    _parts.Pvp->SetHasPending(pvp.HasPending && _parts.RandomPvpEnabled);
    _parts.Pvp->SetMobsKilledSinceLastPVP(pvp.MobsKilledSinceLastPVP);
  }

  // The reset covers a missing snapshot. When there is one, the ability counts are copied into the
  // existing map, so its pointer stays valid for other holders.
  StatisticsProfile& counts = *_parts.Statistics;
  counts.Reset();
  StatisticsSnapshot stats;
  if (storage.FillObjWithData(stats)) {
    counts.TotalSessionHeroesLevelUps = stats.TotalHeroesLevelUps;
    counts.TotalSessionGoldEarned = stats.TotalSessionGoldEarned;
    counts.TotalGoldEarned = stats.TotalGoldEarned;
    counts.TotalClicks = stats.TotalClicks;
    counts.MaxClicksPerSecond = stats.MaxClicksPerSecond;
    counts.TotalCrits = stats.TotalCrits;
    counts.TotalHeartsEarned = stats.TotalHeartsEarned;
    counts.MobsKilled = stats.MobsKilled;
    counts.BossesKilled = stats.BossesKilled;
    counts.ChestOpened = stats.ChestOpened;
    counts.TotalGoldSacrificedOnAscend = stats.TotalGoldDonationOnAscendTheWorld;
    counts.TotalDPSSacrificedOnAscend = stats.TotalDPSDonationOnAscendTheWorld;
    *counts.AbilitiesActivationCount = *stats.AbilitiesActivationCount;
  }

  GameSettings& settings = *_parts.Settings;
  settings.Reset();
  bool stoppedSounds = false;
  GameSettingsSnapshot saved;
  if (storage.FillObjWithData(saved)) {
    settings.SetAutoAdvanceIsOn(saved.AutoAdvanceIsOn);
    // The setter runs only on a real change, and only a change from on to off is reported. Sounds
    // on after the reset and off in the save gives true; off in both gives false.
    if (settings.SoundsIsOn() != saved.SoundsIsOn) {
      stoppedSounds = !saved.SoundsIsOn;
      settings.SetSoundsIsOn(saved.SoundsIsOn);
    }
    settings.SetNumbersFormatIsScientific(saved.NumbersFormatIsScientific);
    settings.SetPreferedChatType(static_cast<ChatType>(ChatTypeFromText(saved.SelectedChat)));
    settings.SetMultButtonState(saved.MultButtonState);
    settings.SetBossSiegeAutorestoreIsOn(saved.BossSiegeAutorestoreIsOn);
  }

  // Offers are filled directly in the live object, with no snapshot in between, so a missing entry
  // needs an explicit reset.
  if (!storage.FillObjWithData(*_parts.Offers)) _parts.Offers->Reset();

  ClanArenaSnapshot arena;
  // The result can be ignored: an unfilled snapshot already holds round 1 and record 1, and it
  // replaces the live arena either way.
  storage.FillObjWithData(arena);
  *_parts.Arena = arena;

  // Seeding waits until here, when either branch above has settled the seed.
  if (_parts.SeedRandom) _parts.SeedRandom(player.RandomSeed);
  return stoppedSounds;
}

}  // namespace orvik::model
