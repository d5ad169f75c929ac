/*
 * Plays a cave's dialogue one popup at a time and blocks game interaction meanwhile. The mediator
 * takes the lock, stores the caller's action and asks the view for a sequence, which the view
 * picks by cave and location and advances on OnPopupClosed. When the sequence runs out, or none is
 * chosen, SequenceFinished makes the mediator unlock and run the action. A game stop hides the
 * sequence and drops the action instead.
 */
#include "features/tutorial/dialogues.h"

#include <stdexcept>
#include <utility>

#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::tutorial {

using model::WorldMapPopupLocation;

// Shows the object at _current, hides the others and moves on; the result tells whether there was
// one to show. After Reset, two objects give true, true, then false with both hidden. An empty
// reference still uses up a step.
bool DialogueSequence::Next() {
  for (std::size_t i = 0; i < _objects.size(); ++i)
    if (platform::Node* node = _objects[i].Get()) node->SetActive(static_cast<std::int32_t>(i) == _current);
  const bool shown = _current < static_cast<std::int32_t>(_objects.size());
  ++_current;
  return shown;
}

void DialogueSequence::Reset() {
  _current = 0;
  for (auto& object : _objects)
    if (platform::Node* node = object.Get()) node->SetActive(false);
}

void DialogueSequence::Describe(platform::Fields<DialogueSequence>& f) {
  f.Optional("_objects", &DialogueSequence::_objects);
}

// A cave with only a start or only a finish leaves the other pointer null, so the dialogue ends at
// once at that location. The same goes for OnTimerFail in every listed cave, as no fail sequence
// is passed.
void DialoguesUIView::ShowSequence(std::int32_t caveID, WorldMapPopupLocation location,
                                   bool alternativeVersion) {
  DialogueSequence* entry = nullptr;
  DialogueSequence* finish = nullptr;
  switch (caveID) {
    case 8:
      entry = Of(_cave8StartSequence);
      break;
    case 9:
      entry = Of(_cave9StartSequence);
      finish = Of(_cave9FinishSequence);
      break;
    case 10:
      entry = Of(_cave10StartSequence);
      finish = Of(_cave10FinishSequence);
      break;
    case 11:
      entry = Of(_cave11StartSequence);
      finish = Of(_cave11FinishSequence);
      break;
    case 12:
      entry = Of(_cave12StartSequence);
      finish = Of(_cave12FinishSequence);
      break;
    case 13:
      entry = Of(_cave13StartSequence);
      finish = Of(_cave13FinishSequence);
      break;
    case 14:
      entry = Of(_cave14StartSequence);
      finish = Of(_cave14FinishSequence);
      break;
    case 15:
      // Only caves 15 and 16 read the flag, matching the two ids for which the mediator works it
      // out.
      entry = alternativeVersion ? Of(_cave15StartWithHeroSequence) : Of(_cave15StartNoHeroSequence);
      break;
    case 16:
      finish = alternativeVersion ? Of(_cave16FinishWithHeroSequence) : Of(_cave16FinishNoHeroSequence);
      break;
    case 38:
      entry = Of(_cave38StartSequence);
      finish = Of(_cave38FinishSequence);
      break;
    case 39:
      entry = Of(_cave39StartSequence);
      finish = Of(_cave39FinishSequence);
      break;
    case 40:
      finish = Of(_cave40FinishSequence);
      break;
    case 41:
      finish = Of(_cave41FinishSequence);
      break;
    case 42:
      entry = Of(_cave42StartSequence);
      finish = Of(_cave42FinishSequence);
      break;
    case 43:
      finish = Of(_cave43FinishSequence);
      break;
    case 2606:
      entry = Of(_cave2606StartSequence);
      break;
    default:
      // The end is reported here too, because the mediator has already locked interaction and
      // waits for this signal.
      SequenceFinished.Dispatch();
      return;
  }
  ShowSequence(location, entry, finish, nullptr);
}

// The location is resolved before anything is hidden, so an unknown value throws with the current
// sequence untouched.
void DialoguesUIView::ShowSequence(WorldMapPopupLocation location, DialogueSequence* onEntry,
                                   DialogueSequence* onExit, DialogueSequence* onFail) {
  DialogueSequence* chosen = nullptr;
  switch (location) {
    case WorldMapPopupLocation::OnEnter:
      chosen = onEntry;
      break;
    case WorldMapPopupLocation::OnExit:
      chosen = onExit;
      break;
    case WorldMapPopupLocation::OnTimerFail:
      chosen = onFail;
      break;
    default:
      throw std::out_of_range("location: " + std::to_string(static_cast<std::int32_t>(location)));
  }
  // Also rewinds the running sequence, so choosing the same one again starts from its first
  // object.
  HideSequence();
  if (chosen == nullptr) {
    SequenceFinished.Dispatch();
    return;
  }
  _currentSequence = chosen;
  chosen->Next();
}

// Sends no SequenceFinished, which lets OnGameStopped end a dialogue without running the stored
// action.
void DialoguesUIView::HideSequence() {
  if (DialogueSequence* sequence = _currentSequence.Get()) sequence->Reset();
  _currentSequence = nullptr;
}

// With two objects, the first close shows the second object and the second close finishes the
// sequence.
void DialoguesUIView::OnPopupClosed() {
  DialogueSequence* sequence = _currentSequence.Get();
  if (sequence == nullptr || sequence->Next()) return;
  // Cleared before the dispatch, because a handler may start the next sequence from inside it and
  // a later clear would drop that one.
  _currentSequence = nullptr;
  sequence->Reset();
  SequenceFinished.Dispatch();
}

// Holds the same fields as the switch in ShowSequence; a new cave needs an entry in both.
void DialoguesUIView::Describe(platform::Fields<DialoguesUIView>& f) {
  using V = DialoguesUIView;
  f.Optional("_cave8StartSequence", &V::_cave8StartSequence)
      .Optional("_cave9StartSequence", &V::_cave9StartSequence)
      .Optional("_cave9FinishSequence", &V::_cave9FinishSequence)
      .Optional("_cave10StartSequence", &V::_cave10StartSequence)
      .Optional("_cave10FinishSequence", &V::_cave10FinishSequence)
      .Optional("_cave14StartSequence", &V::_cave14StartSequence)
      .Optional("_cave14FinishSequence", &V::_cave14FinishSequence)
      .Optional("_cave11StartSequence", &V::_cave11StartSequence)
      .Optional("_cave11FinishSequence", &V::_cave11FinishSequence)
      .Optional("_cave12StartSequence", &V::_cave12StartSequence)
      .Optional("_cave12FinishSequence", &V::_cave12FinishSequence)
      .Optional("_cave13StartSequence", &V::_cave13StartSequence)
      .Optional("_cave13FinishSequence", &V::_cave13FinishSequence)
      .Optional("_cave15StartNoHeroSequence", &V::_cave15StartNoHeroSequence)
      .Optional("_cave15StartWithHeroSequence", &V::_cave15StartWithHeroSequence)
      .Optional("_cave16FinishNoHeroSequence", &V::_cave16FinishNoHeroSequence)
      .Optional("_cave16FinishWithHeroSequence", &V::_cave16FinishWithHeroSequence)
      .Optional("_cave38StartSequence", &V::_cave38StartSequence)
      .Optional("_cave38FinishSequence", &V::_cave38FinishSequence)
      .Optional("_cave39StartSequence", &V::_cave39StartSequence)
      .Optional("_cave39FinishSequence", &V::_cave39FinishSequence)
      .Optional("_cave40FinishSequence", &V::_cave40FinishSequence)
      .Optional("_cave41FinishSequence", &V::_cave41FinishSequence)
      .Optional("_cave42StartSequence", &V::_cave42StartSequence)
      .Optional("_cave42FinishSequence", &V::_cave42FinishSequence)
      .Optional("_cave43FinishSequence", &V::_cave43FinishSequence)
      .Optional("_cave2606StartSequence", &V::_cave2606StartSequence);
}

void DialoguesUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
}

void DialoguesUIMediator::Remove() {
  // Unsubscribing comes first, since Please reaches SequenceFinished through the view.
  Please(false);
  RemoveView();
}

void DialoguesUIMediator::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &DialoguesUIMediator::OnGameStopped);
  if (View) View->SequenceFinished.Please(subscribe, this, &DialoguesUIMediator::OnSequenceFinished);
}

void DialoguesUIMediator::TryShowDialogueSequence(std::int32_t customLevelID, WorldMapPopupLocation location,
                                                  std::int32_t arg, std::function<void()> actionOnFinish) {
  if (!View) return;
  bool alternative = false;
  if (customLevelID == 15 || customLevelID == 16) {
    // One match is enough: a listed hero counts when the profile has it or when arg names it.
    for (std::int32_t hero : AlternativeHeroes)
      if (HeroesProfile->IsHeroPresent(hero) || hero == arg) alternative = true;
  }
  // The lock and the action are set before the view shows, since a sequence with nothing to say
  // finishes at once; a view that throws leaves both as they were and the error goes to the caller.
  const bool wasLocked = _locked;
  std::function<void()> previousAction = std::exchange(_actonOnSequenceFinish, std::move(actionOnFinish));
  GameplayController->ToggleInteraction(false, this);
  _locked = true;
  try {
    View->ShowSequence(customLevelID, location, alternative);
  } catch (...) {
    _actonOnSequenceFinish = std::move(previousAction);
    // A lock held since an earlier call stays; only the one taken by this call is undone.
    if (!wasLocked) {
      GameplayController->ToggleInteraction(true, this);
      _locked = false;
    }
    throw;
  }
  // Also reached when the sequence finished inside ShowSequence, but not when the view threw.
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

void DialoguesUIMediator::OnSequenceFinished() {
  // Unlocking before the action lets a dialogue started by that action keep its own lock.
  if (_locked) GameplayController->ToggleInteraction(true, this);
  _locked = false;
  // Runs a copy, because the action may start another dialogue and so replace the member while it
  // is still executing.
  if (std::function<void()> action = _actonOnSequenceFinish) action();
}

void DialoguesUIMediator::OnGameStopped(model::StopArgs) {
  _actonOnSequenceFinish = nullptr;
  if (View) View->HideSequence();
  // A stop gives back the lock this mediator took, so the next game is never left locked.
  if (_locked) GameplayController->ToggleInteraction(true, this);
  _locked = false;
}

}  // namespace orvik::features::tutorial
