// What follows a world-map event's start, success and failed timer: its dialogues, the rewards of a
// finished cave with their popup, the report of the cave to the server, and the retry or return
// offered when the timer ran out.
#pragma once

#include "framework/commands/base_command.h"

namespace orvik::config {
class ICavesConfig;
class ILootConfig;
struct CaveEntry;
}  // namespace orvik::config

namespace orvik::framework {
class ICommandRunner;
template <class G>
class INotifier;
}  // namespace orvik::framework

namespace orvik::generic {
// A declaration is enough, as this header uses Quad only by reference; the source that works with
// its values needs the full type.
class Quad;
}

namespace orvik::model {
struct IArtifactEvent;
class ICavesController;
class IDialoguesUIMediator;
class IHeroLevelController;
class ILootController;
class IProgressProfile;
struct IQuestEvent;
struct IStatEvent;
struct IUIEvent;
class IWorldMapClientHelper;
class IWorldMapController;
class IWorldMapEventEntry;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::ui {
class IEffectsUIMediator;
}

namespace orvik::features::world_map {

// Plays the dialogues tied to entering an event. The entry is needed only for its id, and a null
// entry makes the command do nothing.
class CustomLevelStartedCommand final : public framework::Command<model::IWorldMapEventEntry*> {
 public:
  DEPENDENCY(model::IDialoguesUIMediator, DialoguesUIMediator);

  void Execute(model::IWorldMapEventEntry* entry) override;
};

// Settles a finished event according to its type; types other than gold, bottles and evented caves
// only get their states refreshed.
class CustomLevelFinishedCommand final : public framework::Command<model::IWorldMapEventEntry*> {
 public:
  // CommandRunner, EffectsUIMediator and WorldMapClientHelper may be absent: the popup or effect
  // is then left out and the rewards are still issued. The other dependencies are used without a
  // check, so they must be available before Execute.
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(model::IWorldMapController, WorldMapController);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDialoguesUIMediator, DialoguesUIMediator);
  DEPENDENCY(model::IWorldMapClientHelper, WorldMapClientHelper);
  DEPENDENCY(ui::IEffectsUIMediator, EffectsUIMediator);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::ICavesConfig, CavesConfig);

  void Execute(model::IWorldMapEventEntry* entry) override;

 private:
  void FinishCurrencyCave(const model::IWorldMapEventEntry& entry);
  void FinishEventedCave(const model::IWorldMapEventEntry& entry);
  // Evented caves pass level 0 and zero gold, while currency caves pass the values from their
  // reward.
  void SendCaveCompleted(std::int32_t caveId, std::int32_t level, const generic::Quad& gold);
};

// Plays the dialogue for a failed timer, then opens a popup whose callbacks either start the same
// event again or return to the main cave.
class CustomLevelTimerFailedCommand final : public framework::Command<model::IWorldMapEventEntry*> {
 public:
  // Retrying needs only this notifier, while returning also needs ProgressProfile for the level; a
  // callback lacking what it needs does nothing.
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IDialoguesUIMediator, DialoguesUIMediator);
  DEPENDENCY(model::IWorldMapClientHelper, WorldMapClientHelper);

  void Execute(model::IWorldMapEventEntry* entry) override;
};

}  // namespace orvik::features::world_map
