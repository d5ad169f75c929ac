/*
 * Runs a card game in levels, one MindgameSet per level, from setup through restarts and wins to
 * the closing popup. Init builds the pool of sets, restores the save, enters the level and starts
 * the long-lived routines. ShowCardRoutine takes a turned card and lets CheckCards decide which
 * waiting cards leave _cards for _queue; Routine then plays _queue one card at a time through
 * CardRoutine and ApplyHit. A beaten opponent starts WinRoutine and a Lose card runs
 * RestartRoutine, which cancels a pending win by clearing _won. _data holds the live counters,
 * _startData their values when the level began.
 */
#include "onboarding/mind/mindgame.h"

#include <algorithm>
#include <string>

#include "engine/characters/character_animation.h"
#include "engine/device/quality_selector.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/rendering/render_controller_service.h"
#include "engine/telemetry/tele.h"
#include "framework/core/logger.h"
#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routines_queue.h"
#include "localization/small_localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"

namespace orvik::onboarding {

namespace {

// Used for the log line of CheckCards; a null entry prints as "None", so the list keeps its
// length.
std::string Types(const std::vector<MindgameCard*>& cards) {
  std::string text;
  for (const MindgameCard* card : cards) {
    if (!text.empty()) text += ", ";
    text += card ? std::string(generic::EnumName(card->Type)) : "None";
  }
  return text;
}

const char* Bool(bool value) { return value ? "True" : "False"; }

// Replaces just the first "{0}" and returns a pattern without one unchanged:
// "tutorial_{0}_step_failed" with 1 gives "tutorial_1_step_failed".
std::string Formatted(std::string pattern, int value) {
  std::size_t at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}

}  // namespace

// Returns false and leaves `dst` untouched when either side is null. A field added to SaveData
// must be added here too, or a restart and a load would both lose it.
bool Mindgame::SaveData::Copy(const SaveData* src, SaveData* dst) {
  if (!src || !dst) return false;
  dst->Books = src->Books;
  dst->Coins = src->Coins;
  dst->Level = src->Level;
  return true;
}

// All members are registered as optional, so a template may leave some out; methods such as Init,
// LoadSet and ResetView test references like _enterPopup, _cardsRoot and _pointer before using
// them.
void Mindgame::Describe(platform::Fields<Mindgame>& f) {
  f.Optional("_camera", &Mindgame::_camera)
      .Optional("_cameraRoot", &Mindgame::_cameraRoot)
      .Optional("_cardsRoot", &Mindgame::_cardsRoot)
      .Optional("_switchDistance", &Mindgame::_switchDistance)
      .Optional("_rotation", &Mindgame::_rotation)
      .Optional("_sets", &Mindgame::_sets)
      .Optional("_fade", &Mindgame::_fade)
      .Optional("_levelFade", &Mindgame::_levelFade)
      .Optional("_switchCurve", &Mindgame::_switchCurve)
      .Optional("_canvasRect", &Mindgame::_canvasRect)
      .Optional("_scaler", &Mindgame::_scaler)
      .Optional("_events", &Mindgame::_events)
      .Optional("_ambient", &Mindgame::_ambient)
      .Optional("_booksText", &Mindgame::_booksText)
      .Optional("_coinsText", &Mindgame::_coinsText)
      .Optional("_opponentRoot", &Mindgame::_opponentRoot)
      .Optional("_opponentHpText", &Mindgame::_opponentHpText)
      .Optional("_opponentHpValue", &Mindgame::_opponentHpValue)
      .Optional("_opponentArmorText", &Mindgame::_opponentArmorText)
      .Optional("_opponentArmorValue", &Mindgame::_opponentArmorValue)
      .Optional("_coinsParts", &Mindgame::_coinsParts)
      .Optional("_coinsRoot", &Mindgame::_coinsRoot)
      .Optional("_coinsCount", &Mindgame::_coinsCount)
      .Optional("_coin", &Mindgame::_coin)
      .Optional("_hit", &Mindgame::_hit)
      .Optional("_pointerRoot", &Mindgame::_pointerRoot)
      .Optional("_pointer", &Mindgame::_pointer)
      .Optional("_tutorialPointerSpd", &Mindgame::_tutorialPointerSpd)
      .Optional("_disable", &Mindgame::_disable)
      .Optional("_armorDisable", &Mindgame::_armorDisable)
      .Optional("_armorHit", &Mindgame::_armorHit)
      .Optional("_shieldBlock", &Mindgame::_shieldBlock)
      .Optional("_press", &Mindgame::_press)
      .Optional("_talkPopup", &Mindgame::_talkPopup)
      .Optional("_enterPopup", &Mindgame::_enterPopup)
      .Optional("_dissolveTime", &Mindgame::_dissolveTime)
      .Optional("_coinsTime", &Mindgame::_coinsTime)
      .Method("OnBooksClick", &Mindgame::OnBooksClick)
      .Method("OnCoinsClick", &Mindgame::OnCoinsClick);
}

// The contract.

void Mindgame::Awake() {
  _instance = this;
  TinyTutorial::SetCurrent(this);
}

// Each global is cleared only while it still points here, so destroying an old instance late does
// not unregister a newer one.
void Mindgame::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  if (TinyTutorial::Current() == this) TinyTutorial::SetCurrent(nullptr);
}

platform::Node* Mindgame::Obj() const { return &OwnerNode(); }

// Avatar is found by a reverse lookup: the popup gives the icon's value and the loop looks for the
// key in Icons that holds it. With no match Avatar keeps its default, and without a popup the
// result is a default PlayerData, not an empty optional.
std::optional<PlayerData> Mindgame::GetPlayerData() const {
  PlayerData player;
  TinyClickerEnterPopup* popup = _enterPopup.Get();
  if (!popup) return player;
  std::string icon = popup->GetPlayerIcon();
  if (const generic::Json::Object* icons = _enterData.Icons.IfObject()) {
    for (const auto& [key, value] : *icons) {
      if (const std::string* v = value.IfString(); v && *v == icon) {
        player.Avatar = key;
        break;
      }
    }
  }
  player.Location = popup->PlayerFlag();
  player.Name = popup->PlayerNick();
  return player;
}

// Registers the body and takes its first step at once, so whatever stands before its first
// co_yield has run when this returns. CardRoutine relies on that: WinRoutine has set _won before
// the next card can be looked at.
std::shared_ptr<generic::IRoutine> Mindgame::StartRoutine(generic::Steps body) {
  auto routine = generic::Routine::Make(std::move(body));
  _routines.Add(routine);
  routine->MoveNext();
  return routine;
}

// Takes a routine that is already built and, unlike the other overload, does not step it here.
// Null is passed back without being registered.
std::shared_ptr<generic::IRoutine> Mindgame::StartRoutine(std::shared_ptr<generic::IRoutine> routine) {
  if (routine) _routines.Add(routine);
  return routine;
}

// Breaks the routine before removing it from the list, so a holder of the shared pointer is left
// with a stopped routine.
void Mindgame::StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) {
  if (!routine) return;
  routine->Break();
  _routines.Remove(routine.get());
}

float Mindgame::ExecuteRoutineStep() const { return _frameTime; }

// Drops the event until Init has stored its data or when no Track callback was given. Props that
// are not an object are replaced by an empty one, since the account group has to be set as a key.
// "tutorial_started" goes out as "mindgame_tutorial_started".
void Mindgame::TrackEvent(const std::string& e, generic::Json props) {
  if (!_hasInitData || !_initData.Track) return;
  if (!props.IsObject()) props = generic::Json::MakeObject();
  props.Set("account_group_id", _initData.AccountGId);
  _initData.Track("mindgame_" + e, props);
}

// Changes the live counter only; _visBooks is a separate value that ResetView brings back in line.
void Mindgame::AddBooks() {
  _data.Books += 1;
  PlaySound(MindgameEventType::Books);
}

void Mindgame::AddCoins(int n) {
  _data.Coins += n;
  PlaySound(MindgameEventType::Coins);
}

void Mindgame::SetGrayscale(const std::vector<MindgameCard*>& cards, float value) {
  for (MindgameCard* card : cards)
    if (card) card->SetGrayscale(value, true);
}

// Start.

void Mindgame::Init(const TinyInitData& data) {
  // The game's scene renders with its own sky, ambient light and sun beside the game's.
  engine::render_controller::SetScene(&OwnerNode().OwnerScene(), _camera.Get(), true);
  // Stored before anything below sends an event, because TrackEvent stays silent until
  // _hasInitData is set.
  _initData = data;
  _hasInitData = true;
  _showEnterPanel = data.ShowEnterPanel;
  if (TinyClickerEnterPopup* popup = _enterPopup.Get()) {
    popup->Hide();
    popup->RulesClicked = data.Rules;
  }
  _enterData = TinyClickerEnterData::Load(localization::PackagedTextSource());
  engine::QualitySettingsSelector::SetShadowDistance(ShadowDistance);
  PreSpawnCoins();
  // The order matters: SetLevel indexes the pool that LoadSet fills, and Load must have put the
  // saved level into _data before SetLevel reads it.
  LoadSet();
  Load();
  SetLevel();
  auto queue = std::make_shared<generic::RoutinesQueue>();
  // Queued together so that the set is shown only after the fade has ended.
  queue->Enqueue(Fade(false, false, 1)).Enqueue(ShowSetRoutine());
  _routines.Add(queue);
  StartRoutine(Routine());
  StartRoutine(TutorialRoutine());
  StartRoutine(PlayAmbient());
  _initialized = true;
  TrackEvent("tutorial_started");
  engine::Tele::OnSetLocation().Dispatch("mindgame_tutorial");
}

// Instantiates every set up front and hides it. The pool index must equal the level number, so an
// empty reference or a template without a MindgameSet still takes a slot, as null, and SetLevel
// reports it when that level is reached.
void Mindgame::LoadSet() {
  if (_sets.empty()) return;
  platform::Node* root = _cardsRoot ? _cardsRoot.Get() : &OwnerNode();
  for (std::size_t i = 0; i < _sets.size(); ++i) {
    framework::Logger::Log("Load set: " + std::to_string(i));
    MindgameSet* set = nullptr;
    if (_sets[i]) {
      platform::Node& node = _sets[i].Instantiate(root);
      set = node.GetComponent<MindgameSet>();
      if (!set) node.Destroy();
    }
    _pool.emplace_back(set);
    if (set) set->Hide();
  }
}

// Makes _data.Level the current table. If the level has no set it logs and returns, leaving the
// previous set, the save and _startData as they were.
void Mindgame::SetLevel() {
  int level = _data.Level;
  if (!HasLevel(level) || !_pool[static_cast<std::size_t>(level)]) {
    framework::Logger::LogError("No set: " + std::to_string(level));
    return;
  }
  framework::Logger::Log("Set level: " + std::to_string(level));
  // Saved on entry, before any card is played, so the stored counters are those the level starts
  // with.
  Save();
  if (MindgameSet* previous = _set.Get()) previous->Hide();
  _set = _pool[static_cast<std::size_t>(level)];
  MindgameSet& set = *_set;
  set.CanTouchCards = false;
  set.OnEvent = [this](MindgameEventType t) { PlaySound(t); };
  set.OnCardToggle = [this](MindgameCard* card) { OnCardToggle(card); };
  set.ResetState();
  UpdSetScale();
  set.Show();
  // The snapshot RestartRoutine returns to. It must be taken after the level number and the earned
  // counters are final, and before any card of this level pays.
  SaveData::Copy(&_data, &_startData);
  ResetView();
  StartRoutine(SetLightRoutine(generic::Ref<platform::Node>(&set.OwnerNode())));
}

// Brings what is displayed back in line with _data at once and removes leftovers of the last
// round. The nodes in _rigids are the shield pieces ApplyHit let fall; without this they would
// stay on the next table.
void Mindgame::ResetView() {
  _visBooks = static_cast<float>(_data.Books);
  _visCoins = static_cast<float>(_data.Coins);
  _visOpponentHp = 1;
  _visOpponentArmor = 1;
  for (const auto& rigid : _rigids)
    if (platform::Node* node = rigid.Get()) node->Destroy();
  _rigids.clear();
  for (const auto& coin : _coins)
    if (coin) coin->Toggle(false);
  _currentTutorial = 0;
  if (platform::Node* root = _pointerRoot.Get())
    platform::RectTransform::Of(*root).SetAnchoredPosition(glm::vec2(TouchToPointer(glm::vec3(0, 1, 0))));
  _pointerColor = Transparent;
  if (platform::Graphic* pointer = _pointer.Get()) pointer->SetColor(Transparent);
}

// Plays the opening of a table and allows touches only near its end. _set is tested again after
// the waits because it can become empty while the routine is suspended.
generic::Steps Mindgame::ShowSetRoutine() {
  if (!_set) {
    framework::Logger::LogError("No set");
    co_return;
  }
  _set->CanTouchCards = false;
  co_yield generic::NextFrame();
  co_yield Wait(0.1F);
  if (!_set) co_return;
  _set->SetGrayscale(0);
  co_yield _set->Appear();
  co_yield Wait(1);
  if (!_set) co_return;
  co_yield _set->Toggle(false);
  if (!_set) co_return;
  _set->CanTouchCards = true;
  if (MindgameOpponent* opponent = _set->Opponent()) {
    if (engine::CharacterAnimationController* character = opponent->C())
      if (character->States()) character->States()->TriggerState(engine::ActionType::Taunt, false, false);
    PlaySound(MindgameEventType::Taunt, 0.25F);
  }
}

// Restart, win and completion.

generic::Steps Mindgame::RestartRoutine() {
  if (_restarting || !_set) co_return;
  _set->ToggleBlinking(false);
  _set->SetGrayscale(1);
  PlaySound(MindgameEventType::Wrong);
  _set->CanTouchCards = false;
  // Cards already turned or queued must not act on the fresh table, and clearing _won makes a
  // WinRoutine that is still waiting end at its next check.
  _cards.clear();
  _queue.clear();
  _won = false;
  _restarting = true;
  TrackEvent(Formatted("tutorial_{0}_step_failed", _data.Level + 1));
  co_yield Fade(true, false, 1);
  // Done once the fade has finished, so the reset is not seen. Counters return to the level's
  // start: entering with 10 coins and earning 5 gives 10 again.
  SaveData::Copy(&_startData, &_data);
  if (_set) {
    _set->ResetState();
    if (MindgameOpponent* opponent = _set->Opponent())
      engine::character_utils::ResetDissolve(_dissolve, opponent->DissolveRoots(), true);
  }
  ResetView();
  co_yield Fade(false, false, 1);
  _restarting = false;
  co_yield ShowSetRoutine();
}

// Started when the opponent's health is gone. _won stops a second win, and it is read again after
// the waits because a Lose card turned meanwhile clears it.
generic::Steps Mindgame::WinRoutine() {
  if (_won || !_set) co_return;
  _won = true;
  // The reward is the opponent's full health plus full armor, so limits of 3 and 2 pay 5 coins.
  if (MindgameOpponent* opponent = _set->Opponent()) AddCoins(opponent->HpLimit() + opponent->ArmorLimit());
  // Cards stay playable for the next three seconds and for as long as the pointer shows; after
  // that touches are closed and the queue runs empty.
  _set->CanTouchCards = true;
  co_yield Wait(3);
  // Remembered now because the loop below ends with the pointer hidden, and the later extra second
  // applies only if it had been visible.
  bool pointer = _pointerVisible;
  while (_pointerVisible) co_yield generic::NextFrame();
  if (!_won || !_set) co_return;
  _set->CanTouchCards = false;
  while (!_queue.empty()) co_yield generic::NextFrame();
  if (!_won) co_return;
  if (pointer) co_yield Wait(1);
  if (!_set) co_return;
  _set->ToggleBlinking(false);
  co_yield _set->Disappear();
  if (!_won) co_return;
  co_yield Wait(1);
  if (!_won) co_return;
  PlaySound(MindgameEventType::Switch);
  // Serves both as the next index and as the one-based number of the level just won: winning level
  // 0 reports "tutorial_1_step_passed" and moves on to index 1.
  int next = _data.Level + 1;
  TrackEvent(Formatted("tutorial_{0}_step_passed", next));
  if (HasLevel(next)) {
    co_yield SwitchSetRoutine([this, next] {
      // _won and the level change before SetLevel, which reads _data.Level and writes it to the
      // save.
      _won = false;
      _data.Level = next;
      // A card of this table left waiting pays nothing, here or on the next table.
      _cards.clear();
      SetLevel();
    });
    co_yield ShowSetRoutine();
  } else {
    co_yield ShowCompleted();
  }
}

// _completed is set only after the popup routine and the fade have ended.
generic::Steps Mindgame::ShowCompleted() {
  engine::Tele::OnSetLocation().Dispatch(std::string());
  co_yield tiny_canvas_utils::ShowEnter(this, _enterData, _showEnterPanel);
  co_yield Fade(true, false, 1);
  _completed = true;
  TrackEvent("tutorial_completed");
}

// Save.

bool Mindgame::Save() {
  // Nothing is written for a level beyond the pool: with three sets, levels 0 to 2 are saved and 3
  // returns false. SetLevel ignores the result, so a failed save does not stop the game.
  if (static_cast<std::size_t>(std::max(_data.Level, 0)) >= _pool.size()) return false;
  try {
    auto& prefs = engine::PlayerPrefsWithCache::Shared();
    prefs.SetString(SaveKey, generic::WriteJson(generic::WriteRecord(_data)));
    // Written through: a run killed a moment later starts this level again.
    (void)prefs.Save();
  } catch (const std::exception& error) {
    framework::Logger::LogError(std::string("Error save: ") + error.what());
    return false;
  }
  return true;
}

// Returns false for a missing, blank, oversized or unreadable record. The record is parsed into a
// local first, so a failure at any point leaves _data as it was.
bool Mindgame::Load() {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  if (!prefs.HasKey(SaveKey)) return false;
  std::string text = prefs.GetString(SaveKey);
  // A save of any size is read only up to what a record of three numbers can take.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos || text.size() > MaxSaveBytes) return false;
  SaveData save;
  try {
    save = generic::ReadRecord<SaveData>(generic::ParseJson(text));
  } catch (const std::exception& error) {
    framework::Logger::LogWarning(std::string("Error load: ") + error.what());
    return false;
  }
  // A damaged record starts the game fresh: a level the game lacks, or counters below zero.
  if (!HasLevel(save.Level) || save.Books < 0 || save.Coins < 0) return false;
  SaveData::Copy(&save, &_data);
  return true;
}

// The card rules.

void Mindgame::OnCardToggle(MindgameCard* t) {
  // Moves the tutorial on by one for a toggled card, whichever it is, and stops at the list's
  // size: with two tutorial cards the index goes 0, 1, 2 and stays there.
  if (!t || !_set) return;
  if (static_cast<std::size_t>(_currentTutorial) < _set->TutorialCards().size()) ++_currentTutorial;
}

generic::Steps Mindgame::ShowCardRoutine(generic::Ref<MindgameCard> card) {
  co_yield Wait(0.5F);
  if (!card) co_return;
  // A Lose card goes straight to the restart and is never added to _cards.
  if (card->Type == CardType::Lose) {
    co_yield RestartRoutine();
    co_return;
  }
  // Must come before CheckCards, which counts the cards of this type not yet activated; otherwise
  // the card would count itself as still to be found.
  card->SetActivated(true);
  std::vector<MindgameCard*> check = CheckCards(_cards, card.Get());
  std::erase_if(_cards, [](MindgameCard* c) { return !c || c->Disabled(); });
  if (!check.empty()) {
    // Chosen cards leave the waiting list as they enter the queue, so none is offered for a match
    // twice.
    std::erase_if(_cards,
                  [&](MindgameCard* c) { return std::find(check.begin(), check.end(), c) != check.end(); });
    _queue.insert(_queue.end(), check.begin(), check.end());
  }
  if (card->Type == CardType::Coins) PlaySound(MindgameEventType::SpecialCoinCard);
  if (card->Type == CardType::Book) PlaySound(MindgameEventType::SpecialBookCard);
}

// Returns the cards to play now and adds `card` to `cards` in any case; the caller takes the
// returned ones out again. With three Attack cards on the table the first two return nothing, as
// others are still face down in the count, and the third returns all three.
std::vector<MindgameCard*> Mindgame::CheckCards(std::vector<MindgameCard*>& cards, MindgameCard* card) {
  std::vector<MindgameCard*> check;
  if (!card) return check;
  const CardType type = card->Type;
  // A copy without the new card, so that the counts below describe only what was waiting before
  // it.
  const std::vector<MindgameCard*> pending = cards;
  // True for an empty list as well, so the first card turned is never logged as wrong.
  bool same = std::all_of(pending.begin(), pending.end(),
                          [&](const MindgameCard* c) { return c && c->Type == type; });
  std::map<CardType, int> counts = MindgameSet::GetCount(pending);
  auto count = [&](CardType t) {
    auto found = counts.find(t);
    return found == counts.end() ? 0 : found->second;
  };
  int left = 0;
  if (_set)
    for (const auto& c : _set->Cards())
      if (c && c->Type == type && !c->Activated()) ++left;
  bool add = false;
  bool gray = false;
  if (!same) {
    if (_set) _set->ToggleBlinking(false);
    framework::Logger::Log("Wrong");
  }
  auto withCard = [&] {
    std::vector<MindgameCard*> all = pending;
    all.push_back(card);
    return all;
  };
  switch (type) {
    case CardType::Coins:
      // Coins never wait: they release everything pending together with themselves. The pending
      // cards are grayed as well when they are mixed with the coin and hold no pair, as with a
      // single Attack.
      add = true;
      check = withCard();
      if (!(same || count(CardType::Book) >= 2 || count(CardType::Attack) >= 2 ||
            count(CardType::Shield) >= 2)) {
        SetGrayscale(pending, 1);
        gray = true;
      }
      break;
    case CardType::Book:
    case CardType::Attack:
    case CardType::Shield: {
      // The run is unbroken and more of its type remain on the table, so the cards go on waiting.
      if (same && left >= 1) break;
      bool otherGroup = false;
      for (CardType other : {CardType::Book, CardType::Attack, CardType::Shield})
        if (other != type && count(other) >= 2) otherGroup = true;
      if (count(type) >= 1) {
        add = true;
        check = withCard();
      } else if (otherGroup) {
        // The new card breaks a run of another type but does not cancel it: after Attack, Attack,
        // a Book sends the two attacks to the queue and itself stays waiting.
        add = true;
        check = pending;
      } else {
        SetGrayscale(pending, 1);
        gray = true;
      }
      break;
    }
    default:
      break;
  }
  cards.push_back(card);
  framework::Logger::Log(std::string("Check cards: (Add ") + Bool(add) + ", Wrong " + Bool(!same) +
                         ", Grayscale " + Bool(gray) + ") Card (" + std::string(generic::EnumName(type)) +
                         "), cards (" + Types(cards) + ") checked (" + Types(check) + ")");
  return check;
}

// Plays cards strictly one after another for as long as the game lives. The head stays in the
// queue until CardRoutine has ended, so an empty queue also means that no card is in play;
// WinRoutine waits for exactly that.
generic::Steps Mindgame::Routine() {
  while (true) {
    if (_queue.empty()) {
      co_yield generic::NextFrame();
      continue;
    }
    MindgameCard* head = _queue.front();
    co_yield CardRoutine(generic::Ref<MindgameCard>(head));
    // A restart may have emptied the queue meanwhile.
    if (!_queue.empty()) _queue.erase(_queue.begin());
  }
}

// Applies one card. Armor guards against both Attack and Shield cards and falls to Books; the
// shield then falls to Shield cards; only with both gone does Attack reach health. A card that
// meets the wrong defence is skipped, with a click instead of its use effect.
generic::Steps Mindgame::CardRoutine(generic::Ref<MindgameCard> t) {
  if (!t || t->Disabled()) co_return;
  MindgameOpponent* opponent = _set ? _set->Opponent() : nullptr;
  // The raw pointer may dangle after a co_yield, so the opponent is fetched again through this
  // reference.
  generic::Ref<MindgameOpponent> held(opponent);
  const CardType type = t->Type;
  bool skip = false;
  switch (type) {
    case CardType::Book:
      // The book is counted even when there is no armor to hit and the card is otherwise skipped.
      AddBooks();
      if (!opponent || opponent->Armor() < 1) {
        skip = true;
      } else {
        co_yield ApplyHit(HitType::Armor);
      }
      break;
    case CardType::Coins:
      // Grows with the level: 5 coins on level 0, 15 on level 2.
      AddCoins(5 * (_data.Level + 1));
      break;
    case CardType::Attack:
      if (!opponent) {
        skip = true;
      } else if (opponent->Armor() > 0) {
        skip = true;
        PlayArmor(*opponent, _armorHit);
      } else if (opponent->Shield() >= 1) {
        skip = true;
        if (engine::CharacterAnimationController* c = opponent->C())
          if (c->States()) c->States()->TriggerState(engine::ActionType::Block, true, true);
        co_yield Wait(0.25F);
        if (MindgameOpponent* o = held.Get()) PlayShield(*o);
      } else {
        co_yield ApplyHit(HitType::Attack);
      }
      break;
    case CardType::Shield:
      if (!opponent) {
        skip = true;
      } else if (opponent->Shield() < 1) {
        skip = true;
        if (opponent->Armor() >= 1) PlayArmor(*opponent, _armorHit);
      } else if (opponent->Armor() < 1) {
        co_yield ApplyHit(HitType::Shield);
      } else {
        skip = true;
        PlayArmor(*opponent, _armorHit);
      }
      break;
    default:
      break;
  }
  if (skip) {
    framework::Logger::Log("Skip: " + std::string(generic::EnumName(type)));
    PlaySound(MindgameEventType::Click);
  } else if (MindgameCard* card = t.Get()) {
    card->PlayUse();
  }
  opponent = held.Get();
  int hp = opponent ? opponent->Hp() : 0;
  int armor = opponent ? opponent->Armor() : 0;
  // Without an opponent hp reads 0 as well, so the pointer is tested too; a table without one is
  // not won here.
  if (opponent && !_won && hp < 1) {
    framework::Logger::Log("Win");
    // Started beside this routine, not yielded: WinRoutine waits for the queue to empty, and this
    // card leaves it only after CardRoutine returns, so yielding would leave each waiting for the
    // other.
    StartRoutine(WinRoutine());
  }
  co_yield Wait(0.5F);
  framework::Logger::Log("Card: " + std::string(generic::EnumName(type)) +
                         " (Opponent: " + std::to_string(hp) + ", " + std::to_string(armor) + ")");
}

// Takes one point from the chosen value after two short waits, then plays the effects. The
// opponent is looked up again after each wait and the hit is dropped if it has gone.
generic::Steps Mindgame::ApplyHit(HitType t) {
  generic::Ref<MindgameOpponent> held(_set ? _set->Opponent() : nullptr);
  if (!held || held->Hp() < 1) co_return;
  const int value = 1;
  engine::CharacterAnimationController* character = held->C();
  glm::vec3 pos = character ? character->OwnerNode().Position() : held->OwnerNode().Position();
  // Kept from before the hit, so the effects below can tell whether there was any armor or shield
  // to strike.
  const int armorBefore = held->Armor();
  const int shieldBefore = held->Shield();
  co_yield Wait(0.064F);
  if (!held) co_return;
  if (held->Hp() <= value) Play(pos, _disable);
  co_yield Wait(0.045F);
  MindgameOpponent* opponent = held.Get();
  if (!opponent) co_return;
  switch (t) {
    case HitType::Shield:
      opponent->SetShield(opponent->Shield() - value);
      break;
    case HitType::Armor:
      opponent->SetArmor(opponent->Armor() - value);
      break;
    case HitType::Attack:
      opponent->SetHp(opponent->Hp() - value);
      break;
  }
  opponent->UpdArmor();
  PlaySound(MindgameEventType::OpponentHit);
  generic::Ref<engine::CharacterAnimationController> c(opponent->C());
  switch (t) {
    case HitType::Shield: {
      if (shieldBefore < 1) break;
      auto [piece, point] = opponent->GetShield();
      if (!piece) break;
      generic::Ref<platform::SkinnedMeshRenderer> held_piece(piece);
      // While some shield remains, the block animation gets time to play before the impact. The
      // last point skips this: going from 2 to 1 blocks first, from 1 to 0 the piece drops at
      // once.
      if (opponent->Shield() >= 1) {
        if (c && c->States()) c->States()->TriggerState(engine::ActionType::Block, true, true);
        co_yield Wait(0.55F);
      }
      opponent = held.Get();
      piece = held_piece.Get();
      if (!opponent || !piece) co_return;
      StartRoutine(BlinkRoutine(c));
      PlayHit(engine::character_utils::GetRigidPos(piece, point).first);
      PlayShield(*opponent);
      if (opponent->Shield() <= 0) {
        platform::Rigidbody& body =
            engine::character_utils::AddRigid(*piece, {0, 0, 0.1F}, c ? &c->OwnerNode() : nullptr,
                                              glm::vec3(0.59F), std::nullopt, opponent->RigidsLayer());
        // Remembered so that ResetView can destroy the falling body; the original piece is only
        // hidden and loses its collider.
        _rigids.emplace_back(&body.OwnerNode());
        piece->SetEnabled(false);
        engine::character_utils::ToggleCollider(&piece->OwnerNode(), false);
        _physics = 1;
      }
      break;
    }
    case HitType::Armor:
      StartRoutine(BlinkRoutine(c));
      if (armorBefore < 1) break;
      // Armor going from 2 to 1 plays _armorHit, from 1 to 0 _armorDisable.
      PlayArmor(*opponent, opponent->Armor() <= 0 ? _armorDisable : _armorHit);
      break;
    case HitType::Attack: {
      PlayHit(pos + glm::vec3(0, 1, 0) * (1 + engine::character_utils::Rnd() * 0.19F));
      StartRoutine(BlinkRoutine(c));
      if (opponent->Hp() > 0) break;
      opponent->SetHp(0);
      PlaySound(MindgameEventType::Disable, 0.05F);
      PlaySound(MindgameEventType::Drop, 0.5F);
      // Scales with armor and is capped at _coinsCount: with a count of 20, a scale of 1 gives 10
      // coins, and 2 or more gives 20. The fraction is cut off when passed on.
      float coins = std::min(static_cast<float>(_coinsCount),
                             opponent->ArmorScale() * 0.5F * static_cast<float>(_coinsCount));
      framework::Logger::Log("Coins: " + std::to_string(coins));
      // Runs on its own, so CardRoutine can see the zero health and start the win while the
      // opponent dissolves.
      StartRoutine(DissolveRoutine(held, static_cast<int>(coins), UseParticles));
      break;
    }
  }
  if (engine::CharacterAnimationController* character2 = c.Get()) character2->PlayHit(true, true);
}

}  // namespace orvik::onboarding
