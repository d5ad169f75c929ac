/*
 * Gathers the live profiles into one set of save parts and runs it through the save model, either
 * to produce a JSON state or to write a loaded state back. Both directions begin with the same
 * gathering step and stop with a logged error when a required profile is missing. The clan arena
 * travels through a local copy, which a save fills before the gathering and a restore hands to the
 * clan profile at the end.
 */
#include "app/composition/game_save.h"

#include <random>

#include "app/shell/base_application.h"
#include "config/pvp/pvp_config.h"
#include "features/caves/caves_controller.h"
#include "framework/container/factory_container.h"
#include "framework/core/logger.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine.h"
#include "model/clans/clan_profile.h"
#include "model/events/settings_events.h"
#include "model/formulas/random_generator.h"
#include "model/loot/offers_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/save/online_storage.h"
#include "model/save/save_restore.h"
#include "model/settings/game_settings.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_state.h"

namespace orvik::app::composition {

namespace {

// The live profiles and the running game's hooks; `arena` stands in for the clan profile's arena,
// which the clan profile hands out only as a copy.
std::optional<model::SaveParts> Parts(framework::IFactoryContainer& services,
                                      model::ClanArenaSnapshot& arena) {
  model::SaveParts parts;
  parts.Player = services.TryResolve<model::PlayerProfile>();
  parts.Pvp = services.TryResolve<model::PVPProfile>();
  parts.Settings = dynamic_cast<model::GameSettings*>(services.TryResolve<model::IGameSettings>());
  parts.Statistics = services.TryResolve<model::StatisticsProfile>();
  parts.Offers = services.TryResolve<model::OffersProfile>();
  // Only the address is kept, so the caller's arena has to outlive the parts.
  parts.Arena = &arena;
  // These five are required, and settings of another concrete type count as missing because the
  // cast gives null. The services looked up below are optional: without one, its hook is simply
  // not set.
  if (!parts.Player || !parts.Pvp || !parts.Settings || !parts.Statistics || !parts.Offers)
    return std::nullopt;
  if (auto* time = services.TryResolve<model::IDateTimeProvider>())
    parts.Now = [time] { return time->OnlineSyncTime(); };
  parts.SecondsPlayed = [] {
    auto* application = BaseApplication::Instance();
    return application ? application->SecondsPlayed() : 0.0F;
  };
  // Seeds are drawn from 1 to INT32_MAX, so zero and negative values never occur.
  parts.NewSeed = [] {
    std::random_device device;
    return static_cast<std::int32_t>(std::uniform_int_distribution<std::int32_t>(1, INT32_MAX)(device));
  };
  if (auto* caves =
          dynamic_cast<features::caves::CavesController*>(services.TryResolve<model::ICavesController>()))
    parts.EventStates = [caves] { return caves->StatesToSave(); };
  if (auto* random = services.TryResolve<model::IRandomGenerator>())
    parts.SeedRandom = [random](std::int32_t seed) { random->Initialize(seed); };
  // Without a PvP config, random PvP counts as disabled.
  auto* pvp = services.TryResolve<config::IPVPConfig>();
  parts.RandomPvpEnabled = pvp && pvp->RandomPvpEnabled();
  return parts;
}

}  // namespace

std::optional<generic::Json> PrepareGameSave(framework::IFactoryContainer& services) {
  auto* clan = services.TryResolve<model::IClanProfile>();
  model::ClanArenaSnapshot arena = clan ? clan->Arena() : model::ClanArenaSnapshot();
  auto parts = Parts(services, arena);
  if (!parts) {
    framework::Logger::LogError("[GameSave] A profile of the save is missing");
    return std::nullopt;
  }
  model::OnlineStorage storage;
  if (!model::SaveDataPreparer(std::move(*parts)).TryExecute(storage)) return std::nullopt;
  // Written at once: the arena above lives only for this call.
  std::optional<generic::Json> state;
  auto routine = generic::Routine::Make(storage.GetSerializedData(
      [&state](const std::shared_ptr<const generic::Json>& result) {
        if (result) state = *result;
      },
      true));
  // The routine gets a single step. The state stays empty unless the callback has run with a
  // non-null result by then.
  routine->MoveNext();
  return state;
}

void RestoreGameSave(framework::IFactoryContainer& services, const model::IDataStorage& storage) {
  model::ClanArenaSnapshot arena;
  auto parts = Parts(services, arena);
  if (!parts) {
    framework::Logger::LogError("[GameSave] A profile of the save is missing");
    return;
  }
  bool stoppedSounds = model::RestoreDataLogic(std::move(*parts)).Execute(storage);
  if (auto* map = services.TryResolve<model::IWorldMapState>()) map->Initialize();
  // This has to follow Execute, because until then the arena holds only its default values.
  if (auto* clan = services.TryResolve<model::IClanProfile>()) clan->Restore(&arena);
  // The sounds are stopped last, once the map and the clan profile have been brought up to date.
  if (stoppedSounds) {
    if (auto* settings = services.TryResolve<framework::INotifier<model::ISettingsEvent>>())
      settings->Notify<model::SettingsEvents::StopPlayingSounds>();
  }
}

}  // namespace orvik::app::composition
