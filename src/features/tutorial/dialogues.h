// The dialogues screen: for a fixed set of world-map events, an entry and a finish sequence of
// authored dialogs, shown one after another, each confirmed by its continue button.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "features/tutorial/tutorial_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_groups.h"
#include "model/tutorial/dialogues.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::model {
class IGameplayController;
class IHeroesProfile;
struct StopArgs;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::tutorial {

// A cursor over its authored dialogs: each advance shows the next one alone.
class DialogueSequence final : public platform::Component {
 public:
  // Shows the object at the cursor and hides the rest (all, past the end), then moves on; true when
  // an object was shown.
  bool Next();
  // Back to the start, everything hidden.
  void Reset();
  std::int32_t Current() const { return _current; }
  std::size_t Count() const { return _objects.size(); }
  static void Describe(platform::Fields<DialogueSequence>& f);

 private:
  std::vector<generic::Ref<platform::Node>> _objects;
  std::int32_t _current = 0;
};

class DialoguesUIView final : public ui::InteractableView, public ITutorialPopupReceiver {
 public:
  generic::Enevt<> SequenceFinished;

  // The sequence of the event and location; an event outside the table ends the request at once.
  void ShowSequence(std::int32_t caveID, model::WorldMapPopupLocation location, bool alternativeVersion);
  // Throws std::out_of_range naming "location" for a location outside the three.
  void ShowSequence(model::WorldMapPopupLocation location, DialogueSequence* onEntry,
                    DialogueSequence* onExit, DialogueSequence* onFail);
  // Resets the sequence on screen without signalling its end.
  void HideSequence();
  void OnPopupClosed();
  void OnTutorialPopupClosedMessage() override { OnPopupClosed(); }

  DialogueSequence* CurrentSequence() const { return _currentSequence.Get(); }
  static void Describe(platform::Fields<DialoguesUIView>& f);

 private:
  DialogueSequence* Of(const generic::Ref<DialogueSequence>& field) const { return field.Get(); }

  generic::Ref<DialogueSequence> _cave8StartSequence, _cave9StartSequence, _cave9FinishSequence,
      _cave10StartSequence, _cave10FinishSequence, _cave14StartSequence, _cave14FinishSequence,
      _cave11StartSequence, _cave11FinishSequence, _cave12StartSequence, _cave12FinishSequence,
      _cave13StartSequence, _cave13FinishSequence, _cave15StartNoHeroSequence, _cave15StartWithHeroSequence,
      _cave16FinishNoHeroSequence, _cave16FinishWithHeroSequence, _cave38StartSequence, _cave38FinishSequence,
      _cave39StartSequence, _cave39FinishSequence, _cave40FinishSequence, _cave41FinishSequence,
      _cave42StartSequence, _cave42FinishSequence, _cave43FinishSequence, _cave2606StartSequence;
  generic::Ref<DialogueSequence> _currentSequence;
};

class DialoguesUIMediator final : public ui::BaseMediator<DialoguesUIView>,
                                  public model::IDialoguesUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);

  // The heroes whose presence picks the sequences with a hero for events 15 and 16.
  static constexpr std::int32_t AlternativeHeroes[] = {10000, 10001, 10002, 10003, 10004};

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void TryShowDialogueSequence(std::int32_t customLevelID, model::WorldMapPopupLocation location,
                               std::int32_t arg, std::function<void()> actionOnFinish) override;

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnSequenceFinished();

  std::function<void()> _actonOnSequenceFinish;
  bool _locked = false;
};

}  // namespace orvik::features::tutorial
