/*
 * Runs the onboarding clicker game from loading to completion. Awake builds the canvas and wires
 * its buttons to handlers here; Init then picks the scenario, restores a save, builds the level
 * and starts the routines that Update steps once per frame. ClickerLoop owns the course of the
 * fight: it applies damage over time, pays for kills, moves the queue of obstacles on and changes
 * levels, while taps only lower the head obstacle's health. Progress lives in _data, and its
 * changes go through refresh methods that recompute heroes, stats and achievements before
 * redrawing the canvas.
 */
#include "onboarding/clicker/tiny_clicker.h"

#include <algorithm>

#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/rendering/game_camera.h"
#include "engine/text/invariant_case.h"
#include "generic/json/json.h"
#include "generic/random/random.h"
#include "generic/records/fields.h"
#include "generic/routines/routine.h"
#include "generic/routines/wait.h"
#include "localization/locale_provider.h"
#include "localization/small_localization.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_clicker_data.h"
#include "onboarding/clicker/tiny_clicker_obstacle.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "onboarding/tiny/tiny_avatars.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "ui/scene/fx_manager.h"
#include "ui/scene/level_scroller.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/sound/sound_controller_interface.h"

namespace orvik::onboarding {

namespace {

using config::AchievementType;
namespace data = tiny_clicker_data;

std::string Localized(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }

// A linear search that returns null for an unknown id; GetObstacle relies on that to fall back to
// plain defaults.
const MobData* FindMob(int id) {
  for (const auto& mob : data::Mobs())
    if (mob.ID == id) return &mob;
  return nullptr;
}

}  // namespace

TinyClicker::TinyClicker() {
  // The outer index is the set number that a scenario names in HeroesSet. SelectHeroSet falls back
  // to index 0, so at least one set must stay here.
  _heroesSet = {{1, 20, 295, 375, 470, 3000, 3030, 2202}, {1, 20, 30, 40, 50, 60, 70, 80, 90}};
}

TinyClicker::~TinyClicker() {
  // Cleared only while they still point at this object, so destroying an old clicker does not
  // unregister a newer one that has taken its place.
  if (_instance == this) _instance = nullptr;
  if (TinyTutorial::Current() == this) TinyTutorial::SetCurrent(nullptr);
}

ITinyTutorial* TinyClicker::Tutorial() const { return _canvas ? _canvas->Tutorial() : nullptr; }

void TinyClicker::Awake() {
  _instance = this;
  TinyTutorial::SetCurrent(this);
  // An orientation set before Awake wins; the device is asked only when none was given.
  if (!IsPortrait) IsPortrait = engine::OR::Portrait();
  const platform::TemplateRef& layout = *IsPortrait ? _portraitCanvas : _landscapeCanvas;
  if (layout) layout.Instantiate(&OwnerNode());
  // The search must follow the instantiation above, since the canvas may be part of the layout
  // just created. Inactive nodes count too, so a canvas that starts hidden is still found.
  _canvas = OwnerNode().GetComponentInChildren<BaseTinyClickerCanvas>(platform::Search::IncludeInactive);
  _gameCamera = OwnerNode().GetComponentInChildren<engine::BaseGameCamera>(platform::Search::IncludeInactive);
  if (auto* fx = _fxManager.Get()) {
    fx->Initialize({config::Element::Neutral}, 1.0F);
    fx->GameCamera = _gameCamera.Get();
  }
  _enterData = TinyClickerEnterData::Load(localization::PackagedTextSource());
  if (!_canvas) return;
  _canvas->Initialize(_avatars.Get());
  // The canvas pulls its data through these callbacks instead of keeping copies. They capture
  // this, so the canvas must not call them after the clicker is gone.
  _canvas->GetAchieve = [this] {
    return TinyClickerAchieveData{&data::Achieve(), &_data.Achieve, _achieveTotal};
  };
  _canvas->GetArtifactsCount = [this] { return static_cast<int>(_data.Artifacts.size()); };
  _canvas->GetArtifactData = [this](int index) -> TinyArtifactView {
    // An index outside the list yields an empty view. A filled one points at the element inside
    // _data.Artifacts, so it should not be kept once an artifact has been added.
    if (index < 0 || static_cast<std::size_t>(index) >= _data.Artifacts.size()) return {nullptr, nullptr, 0};
    const TinyClickerArtifactData& owned = _data.Artifacts[static_cast<std::size_t>(index)];
    return {data::GetArtifactData(owned.ArtifactId), &owned, data::GetArtifactUpgPrice(owned)};
  };
  _canvas->TapButtonClicked = [this] { TapButtonClicked(); };
  _canvas->HeroLevelButtonClicked = [this](int id) { HeroLevelButtonClicked(id); };
  _canvas->PortraitButtonClicked = [this](int id) { PortraitButtonClicked(id); };
  _canvas->BeatBossClicked = [this] { BeatBossClicked(); };
  _canvas->OnHeroTabToggle = [this](bool v) { OnHeroTabToggle(v); };
  _canvas->OnPvpTabToggle = [this](bool v) { OnPvpTabToggle(v); };
  _canvas->OnArtifactsTabToggle = [this](bool v) { OnArtifactsTabToggle(v); };
  _canvas->OnArtifactsShopClick = [this](int i) { OnArtifactsShopClick(i); };
  _canvas->OnArtifactBuyClick = [this] { OnArtifactBuyClick(); };
  _canvas->OnArtifactUpgClick = [this](int i) { OnArtifactUpgClick(i); };
  _canvas->OnAchieveTabToggle = [this](bool v) { OnAchieveTabToggle(v); };
  _canvas->OnAchieveClicked = [this](int i) { OnAchieveClicked(i); };
  if (auto* panel = _canvas->AchievePanel()) panel->OnPopupClick = [panel] { panel->TogglePopup(false); };
  if (auto* expanded = _canvas->HeroExpanded()) {
    expanded->HeroExpandedCloseClicked = [expanded] { expanded->Hide(); };
    expanded->HeroExpandedButtonClicked = [this] {
      if (_data.CurrentExpandedHero) HeroLevelButtonClicked(_data.CurrentExpandedHero->Config->Id);
    };
  }
  if (auto* chat = _canvas->Chat()) {
    // The chat always gets a configuration: a missing or malformed text leaves this empty object
    // in place, and the failure stops neither the chat nor the rest of the game.
    generic::Json config = generic::Json::MakeObject();
    if (auto text = localization::PackagedTextSource()("onboarding/chat")) {
      try {
        config = generic::ParseJson(*text);
      } catch (const std::exception&) {
      }
    }
    // Reading through a const reference selects the const lookup, so asking for a key does not
    // alter the object.
    const generic::Json& read = config;
    chat->SetConfig(read["locales"], read["restrictions"]);
  }
}

void TinyClicker::Start() {
  if (OnStart) OnStart();
}

void TinyClicker::Update(const platform::FrameTime& time) {
  // The clocks are stored before the routines are stepped, so ClickerLoop works with this frame's
  // duration. The tap limit uses the unscaled clock and is therefore independent of game speed.
  _frameTime = static_cast<float>(time.delta);
  _realTime = time.unscaledTime;
  // Setting _completed freezes every routine held here, including those written as endless loops.
  if (!_completed) _routines.MoveNext();
}

void TinyClicker::Init(const TinyInitData& init) {
  _showEnterPanel = init.ShowEnterPanel;
  _track = init.Track;
  _rules = init.Rules;
  _sound = init.Sound;
  _accountGId = init.AccountGId;
  // The canvas is found in Awake, so Init has to come after it; called earlier, the screen, popup
  // and chat settings would be skipped without an error.
  if (_canvas) {
    _canvas->SetResizableScreen(init.ResizableScreen);
    if (auto* popup = _canvas->EnterPopup()) popup->RulesClicked = _rules;
  }
  std::string prefix = "REALM_0_";
  if (const std::string* p = init.TinyChatSettings["Prefix"].IfString(); p && !p->empty()) prefix = *p;
  std::string locale = localization::LocaleProvider::Shared().GetLocaleExceptEn();
  // An empty locale becomes "RU_ru", which reaches the chat upper-cased as "RU_RU".
  if (locale.empty()) locale = "RU_ru";
  if (_canvas && _canvas->Chat()) _canvas->Chat()->SetBootstrap(prefix, engine::ToUpperInvariant(locale));
  // This comes last because the routine's first step runs inside the call: by the time Init
  // returns, the scenario is chosen, the save read and the level built. ChooseScenario already
  // needs the account group stored above.
  StartRoutine(InitRoutine());
}

std::shared_ptr<generic::IRoutine> TinyClicker::StartRoutine(generic::Steps body) {
  auto routine = generic::Routine::Make(std::move(body));
  // The routine is listed before its first step, so a routine that starts others from that step
  // stands ahead of them in the list. The first step runs at once, within the caller, not at the
  // next Update.
  _routines.Add(routine);
  routine->MoveNext();
  return routine;
}

bool TinyClicker::StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) {
  return routine && _routines.Remove(routine.get());
}

TinyClickerScenario TinyClicker::ParseScenario(std::string_view value) {
  // Names must match exactly. Scenarios without a name are passed over, or an empty value would
  // match the first of them instead of falling back to Clicker.
  for (TinyClickerScenario s : generic::EnumValues<TinyClickerScenario>())
    if (!data::ScenarioName(s).empty() && data::ScenarioName(s) == value) return s;
  return TinyClickerScenario::Clicker;
}

std::shared_ptr<ITinyClickerObstacle> TinyClicker::GetCurrentObstacle() const {
  // The front of the queue is the obstacle being fought; those behind it wait their turn.
  return _obstacles.empty() ? nullptr : _obstacles.front();
}

const model::IObstacle* TinyClicker::HeadModel() const {
  return _obstacles.empty() ? nullptr : &_obstacles.front()->Obstacle();
}

void TinyClicker::TrackEvent(const std::string& e, generic::Json p) {
  // A payload that is not an object could not take the account field, so an empty object replaces
  // it. The name is prefixed when sent: "boss_failed" goes out as "tinyclicker_boss_failed".
  if (!p.IsObject()) p = generic::Json::MakeObject();
  p.Set("account_group_id", _accountGId);
  if (_track) _track("tinyclicker_" + e, p);
}

std::optional<PlayerData> TinyClicker::GetPlayerData() const {
  PlayerData player;
  TinyClickerEnterPopup* popup = _canvas ? _canvas->EnterPopup() : nullptr;
  // Without a popup the result is an empty PlayerData, not an empty optional; callers get a value
  // on every path.
  if (!popup) return player;
  // Outer blanks are cut, so "  Neo " becomes "Neo". A nick made only of blanks finds no start and
  // becomes an empty string.
  std::string nick = popup->PlayerNick();
  std::size_t from = nick.find_first_not_of(" \t\r\n");
  std::size_t to = nick.find_last_not_of(" \t\r\n");
  player.Name = from == std::string::npos ? std::string() : nick.substr(from, to - from + 1);
  player.Location = popup->PlayerFlag();
  std::string icon = popup->GetPlayerIcon();
  // The popup knows the icon by its value while PlayerData stores its key, so the table is
  // searched backwards. The first key with an equal value wins, and no match leaves Avatar unset.
  if (const generic::Json::Object* icons = _enterData.Icons.IfObject()) {
    for (const auto& [key, value] : *icons) {
      if (const std::string* v = value.IfString(); v && *v == icon) {
        player.Avatar = key;
        break;
      }
    }
  }
  return player;
}

AccountDecision TinyClicker::Decision() const { return AccountDecision::None; }

generic::Steps TinyClicker::InitRoutine() {
  // The order matters: the scenario names the hero set, the set filters the configurations, and
  // LoadGame checks a save against the scenario's level count.
  ChooseScenario();
  SelectHeroSet();
  tiny_clicker_utils::GetHeroConfigs(_heroConfigs);
  const std::vector<int>& set = _heroesSet[static_cast<std::size_t>(_selectedSet)];
  for (const auto& config : _heroConfigs)
    if (std::find(set.begin(), set.end(), config->Id) != set.end()) _data.AddHero(config, false);
  UpdateAllHeroes();
  // A save can change the current level and the hero levels, so it is read before StartLevel
  // builds anything. Its result is not needed: a refused save leaves the fresh state to play from.
  LoadGame();
  // A fresh run reuses no objects of the loader scene here, so every level starts clean.
  StartLevel(true);
  Show(true);
  co_yield generic::NextFrame();
}

void TinyClicker::ChooseScenario() {
  if (OverrideClickerScenario) {
    _scenario = *OverrideClickerScenario;
  } else {
    int g = _accountGId;
    // An explicit override comes first. Otherwise groups 1 to 6 map to the enum value one higher,
    // so group 1 gives value 2 and group 6 gives 7, while group 0 or 7 plays Clicker.
    _scenario = g >= 1 && g <= 6 ? static_cast<TinyClickerScenario>(g + 1) : TinyClickerScenario::Clicker;
  }
  // Reset before filling, so a field that GetScenarioData leaves alone holds its default and not
  // the value of an earlier scenario.
  _scenarioData = TinyClickerScenarioData{};
  data::GetScenarioData(_scenario, _scenarioData);
}

void TinyClicker::SelectHeroSet() {
  _selectedSet = _scenarioData.HeroesSet;
  // InitRoutine indexes _heroesSet with this number unchecked, so it has to be made valid here.
  // The event reports that a replacement took place.
  if (_selectedSet < 0 || static_cast<std::size_t>(_selectedSet) >= _heroesSet.size()) {
    _selectedSet = 0;
    generic::Json p = generic::Json::MakeObject();
    p.Set("selected_set", 0);
    p.Set("set_count", static_cast<std::int64_t>(_heroesSet.size()));
    TrackEvent("didu_vaderod_wrong_selected_set", std::move(p));
  }
}

bool TinyClicker::LoadGame() {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  if (!prefs.HasKey(SaveKey)) return false;
  std::string text = prefs.GetString(SaveKey);
  // Blank and oversized texts are refused before parsing. All the refusals stand ahead of the
  // first write to _data, so a bad save cannot leave it half loaded.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos || text.size() > MaxSaveBytes) return false;
  TinyClickerSaveData save;
  try {
    save = generic::ReadRecord<TinyClickerSaveData>(generic::ParseJson(text));
  } catch (const std::exception&) {
    return false;
  }
  // The level must be one that can be played: with 5 levels, 0 to 4 pass and 5 is refused.
  // ClickerLoop looks up the level by this number without a check of its own.
  if (save.CurrentLevel < 0 || save.CurrentLevel >= _scenarioData.GetLevelCount() || save.Coins < Quad())
    return false;
  _data.Copy(save);
  // Restores the rule that the total is never below the coins in hand, which AddCoins keeps during
  // play.
  if (_data.TotalCoins < _data.Coins) _data.TotalCoins = _data.Coins;
  for (const auto& hero : save.Heroes)
    if (hero.Level > 0) UnlockHero(hero.ConfigId, hero.Level);
  CoinUpdate();
  return true;
}

void TinyClicker::SaveGame() {
  TinyClickerSaveData save;
  // The cast chooses the Copy of the shared value part; the heroes are then stored separately as
  // records of id and level, the form LoadGame feeds to UnlockHero.
  static_cast<TinyClickerValueData&>(save).Copy(_data);
  save.Heroes = _data.GetHeroDatas();
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  prefs.SetString(SaveKey, generic::WriteJson(generic::WriteRecord(save)));
  // Written through at once: a run killed a moment later resumes from here.
  (void)prefs.Save();
}

void TinyClicker::Show(bool clear) {
  UpdateAllHeroes();
  UpdAchieveTotal();
  UpdArtifacts();
  if (_canvas)
    _canvas->Show([this](generic::Steps body) { StartRoutine(std::move(body)); }, _gameCamera.Get(), clear);
  CoinUpdate();
  StartRoutine(WorldRoutine());
  StartRoutine(ClickerLoop());
  if (TinyClickerTutorial* tutorial = _canvas ? _canvas->Tutorial() : nullptr) {
    // This handle is kept because CompletionRoutine has to take the tutorial out before the
    // others. The position routine needs none: it ends when Update stops stepping.
    _tutorialRoutine =
        StartRoutine(tutorial->Upd(_scenario, _canvas, &_data, [this] { return GetCurrentObstacle(); }));
    StartRoutine(TutorialPositionRoutine());
  }
  TrackEvent("tutorial_started");
}

generic::Steps TinyClicker::WorldRoutine() {
  // The loop ends once the node is inactive in the scene and does not resume when it is shown
  // again; a new call of Show starts another.
  while (OwnerNode().ActiveInHierarchy()) {
    if (_canvas) _canvas->UpdateWorld(_data.CurrentLevel);
    co_yield generic::NextFrame();
  }
}

generic::Steps TinyClicker::TutorialPositionRoutine() {
  while (true) {
    if (TinyClickerTutorial* tutorial = _canvas ? _canvas->Tutorial() : nullptr) {
      BaseTinyClickerChat* chat = _canvas->Chat();
      // The hand stays hidden while the chat or the world map stands over what it points at.
      Rect followed = tutorial->FollowedRect();
      bool covered = !followed.Empty() && _canvas->WorldPanelCovers(followed);
      tutorial->UpdatePosition(!(chat && chat->Shown()) && !covered);
    }
    co_yield generic::NextFrame();
  }
}

void TinyClicker::StartLevel(bool) {
  // After the last level has been completed the index equals the level count, and the GetLevel
  // below would have no entry for it.
  if (_data.CurrentLevel >= _scenarioData.GetLevelCount()) return;
  std::string ambient;
  if (auto* scroller = _levelScroller.Get()) {
    const ui::scene::LevelSettingConfig& setting = ui::scene::LevelSettingConfig::Load(_levelSettingIndex);
    ambient = setting.AmbientMusicName();
    scroller->SwitchSetting(setting);
  }
  if (auto* controller = _obstacleController.Get()) {
    // Old models and obstacles go before the new ones are loaded. The preload covers the whole mob
    // table, not just this level's entries, so a random pick from the table finds its model
    // prepared.
    controller->ClearAssets();
    controller->ClearObstacles();
    std::vector<std::string> models;
    for (const auto& mob : data::Mobs()) models.push_back(mob.ModelID);
    controller->PreloadLevelObjects(models);
  }
  const TinyClickerLevelConfig& level = _scenarioData.GetLevel(_data.CurrentLevel);
  if (_canvas) {
    _canvas->ToggleBeatBoss(level.BeatBoss);
    _canvas->ToggleProgress(level.ObstacleCount > 0);
  }
  // Obstacles queued for the previous level are dropped here. A ClickerLoop step that is waiting
  // still holds its own head and must compare it with the new queue.
  _obstacles.clear();
  if (level.IsBossLevel) {
    _bossTimer = static_cast<float>(level.Timer);
    if (_canvas) _canvas->UpdateBossTimer(_bossTimer, _bossTimer);
  } else if (_canvas) {
    _canvas->UpdateObstacleCounter(_data.CurrentObstacle, level.ObstacleCount);
  }
  AddObstacle(GetObstacle(level), 0);
  // Normal levels start with two obstacles, one fighting and one in sight behind it. A boss stands
  // alone, and so does the obstacle of a level that has exactly one.
  if (!level.IsBossLevel && level.ObstacleCount != 1) AddObstacle(GetObstacle(level), 1);
  if (_canvas) {
    // The head exists only after the AddObstacle calls above. Levels count from 0 inside and from
    // 1 on screen, so index 0 is shown as level 1.
    _canvas->UpdateCurrentObstacle(HeadModel());
    _canvas->SetLevelText(Localized("LEVEL") + " " + std::to_string(_data.CurrentLevel + 1));
  }
  if (_sound) {
    // Removing the old ambients first keeps the music of two levels from playing together.
    _sound->RemoveAmbients();
    _sound->PlayAmbient(model::PlayAmbientArgs{ambient, engine::SoundSetting::Clicker, false, false});
  }
}

std::shared_ptr<model::Obstacle> TinyClicker::GetObstacle(const TinyClickerLevelConfig& t) {
  // A level without entries uses mob 1000. If the table does not know the chosen id, the obstacle
  // still gets its health and reward but has no name or model and a scale of 1.
  int id = t.ObstacleEntries.empty()
               ? 1000
               : t.ObstacleEntries[static_cast<std::size_t>(
                     generic::random_utils::Range(0, static_cast<std::int32_t>(t.ObstacleEntries.size())))];
  const MobData* mob = FindMob(id);
  model::ObstacleHpData hp;
  hp.Hp = t.ObstacleHp;
  model::ObstacleGoldData gold;
  gold.Gold = t.ObstacleReward;
  bool boss = t.IsBossLevel;
  auto obstacle = std::make_shared<model::Obstacle>(
      hp, 0, gold, 0, boss && mob ? mob->BossBaseScale : 1.0F,
      boss ? model::ObstacleType::Boss : model::ObstacleType::Mob,
      mob ? std::optional<std::string>(mob->NameID) : std::nullopt,
      mob ? std::optional<std::string>(mob->ModelID) : std::nullopt, config::Element::Unknown, -1);
  return obstacle;
}

void TinyClicker::AddObstacle(std::shared_ptr<model::Obstacle> obstacle, int offset) {
  ui::scene::MonsterAnimationController* monster = nullptr;
  ui::scene::LevelScroller* scroller = _levelScroller.Get();
  platform::Node* floor = scroller ? scroller->FloorLayerRoot() : nullptr;
  // Spawning uses the model before it is moved into the queue below. Without a controller or floor
  // the monster stays null, yet the obstacle is queued, so the fight works without its figure.
  if (auto* controller = _obstacleController.Get(); controller && floor)
    monster = controller->SpawnObstacleWithOffset(*obstacle, *floor, false, offset, false);
  _obstacles.push_back(std::make_shared<TinyClickerObstacle>(std::move(obstacle), monster));
}

generic::Steps TinyClicker::ClickerLoop() {
  float attackTimer = 0;
  while (OwnerNode().ActiveInHierarchy()) {
    float dt = _frameTime;
    const TinyClickerLevelConfig* level = &_scenarioData.GetLevel(_data.CurrentLevel);
    if (level->IsBossLevel) {
      // The timer is clamped at zero, and StartLevel sets it again when the level is rebuilt.
      _bossTimer = std::max(0.0F, _bossTimer - dt);
      if (_canvas) _canvas->UpdateBossTimer(_bossTimer, static_cast<float>(level->Timer));
      if (_bossTimer <= 0) {
        TrackEvent("boss_failed");
        // A plain boss level restarts with the same index, since nothing has advanced it. The
        // level is looked up again afterwards because the index may have changed while this
        // routine waited.
        co_yield SwitchLevel(SwitchLevelReason::Lost, nullptr);
        level = &_scenarioData.GetLevel(_data.CurrentLevel);
      }
    }
    if (_obstacles.empty()) {
      co_yield generic::NextFrame();
      continue;
    }
    // A shared copy, not a reference: the yields below let other code empty the queue, and the
    // head must outlive that.
    std::shared_ptr<TinyClickerObstacle> head = _obstacles.front();
    // Damage is spread over the frames: 50 per second with a frame of 0.02 s takes 1 point.
    head->SetHp(head->Hp() - _data.Dps * Quad(static_cast<double>(dt)));
    // The only place where a kill is paid, whether it came from here or from a tap. The loop then
    // scrolls or changes level before it looks at a head again, so the same kill does not pay
    // twice.
    if (head->Hp() <= Quad()) {
      GetObstacleReward(*head);
      head->PlayDisable();
      head->SetHp(Quad());
      if (_sound)
        _sound->PlaySound(engine::PlaySoundArgs{GoldDropSound, engine::SoundPlayRule::Unconditional,
                                                engine::SoundSetting::Clicker,
                                                engine::SoundType::ClickerMobSound});
    }
    if (!level->IsBossLevel) {
      if (_canvas) _canvas->UpdateObstacleCounter(_data.CurrentObstacle, level->ObstacleCount);
    } else if (level->BossAttack) {
      attackTimer += dt;
      if (attackTimer >= BossAttackSeconds) {
        // Starts over from zero, so the part of the frame beyond the interval is dropped rather
        // than carried into the next attack.
        attackTimer = 0;
        head->ToggleAttack(true);
        if (_canvas) _canvas->PlayLost();
      }
    }
    if (_canvas) _canvas->UpdateCurrentObstacle(&head->Obstacle());
    if (head->Hp() > Quad()) {
      co_yield generic::NextFrame();
      continue;
    }
    // The kill is already counted at this point. With a count of 5, the fifth kill makes
    // CurrentObstacle 5 and falls through to CompleteLevel. A count below 1 means the level has no
    // end of its own.
    if (_data.CurrentObstacle < level->ObstacleCount || level->ObstacleCount < 1) {
      // Two obstacles exist from the start, so of 5 the kills 1 to 3 add the remaining three, and
      // the fourth adds none. The dead head is still queued at this point, so a queue of two puts
      // the newcomer at offset 2.
      if (level->ObstacleCount < 1 || _data.CurrentObstacle < level->ObstacleCount - 1)
        AddObstacle(GetObstacle(*level), static_cast<int>(_obstacles.size()));
      ui::scene::LevelScroller* scroller = _levelScroller.Get();
      ui::scene::ObstacleController* controller = _obstacleController.Get();
      if (scroller && controller) {
        controller->SetSceneIsMoving(true);
        co_yield scroller->ScrollForDistance(controller->DistanceBetweenObstacles(),
                                             tiny_clicker_utils::Transition);
        controller->SetSceneIsMoving(false);
        // SwitchLevel can stop the scroller and rebuild the level during the wait. The queue then
        // belongs to the new level, so neither the pop nor the save below applies.
        if (scroller->Stopped()) {
          co_yield generic::NextFrame();
          continue;
        }
      }
      // Popped only if it is still the same head, or a freshly queued obstacle would be lost
      // unfought.
      if (!_obstacles.empty() && _obstacles.front() == head) _obstacles.pop_front();
      SaveGame();
      co_yield generic::NextFrame();
      continue;
    }
    // Advances the index first, so the test below asks whether there is a next level to switch to.
    CompleteLevel();
    if (_data.CurrentLevel < _scenarioData.GetLevelCount()) {
      co_yield SwitchLevel(SwitchLevelReason::Won, nullptr);
      SaveGame();
      co_yield generic::NextFrame();
      continue;
    }
    // Nothing follows the last level: the loop waits for the ending and finishes.
    co_yield CompletionRoutine();
    co_return;
  }
}

void TinyClicker::TapButtonClicked() {
  // A negative time means no tap has been made yet, so the first one is never held back.
  if (_tapTime >= 0 && _realTime - _tapTime < TapInterval) return;
  _tapTime = _realTime;
  // A head without health has been beaten and waits to be paid and scrolled away. Taps on it are
  // ignored, though they still use up the interval above.
  if (_obstacles.empty() || _obstacles.front()->Hp() <= Quad()) return;
  TinyClickerObstacle& head = *_obstacles.front();
  Quad damage = _data.Dpc;
  // May drop below zero. The reward, the death effect and the clamp to zero are left to
  // ClickerLoop's next pass.
  head.SetHp(head.Hp() - damage);
  if (head.Hp() > Quad()) head.PlayHit();
  if (auto* fx = _fxManager.Get()) {
    engine::IGameCamera* camera = _gameCamera.Get();
    if (platform::Camera* cam = camera ? camera->Camera() : nullptr; cam && head.Root()) {
      // The effect aims 1.2 units above the figure's position, converted from world to screen
      // coordinates.
      glm::vec3 screen = cam->WorldToScreenPoint(head.Pos() + glm::vec3(0, 1.2F, 0));
      fx->PlayTapFX({screen.x, screen.y}, model::TapType::Normal, config::Element::Neutral, damage);
    }
  }
  if (_canvas) _canvas->ShowTapDamage(damage);
}

void TinyClicker::GetObstacleReward(TinyClickerObstacle& obstacle) {
  Quad gold = obstacle.Obstacle().GoldReward();
  AddCoins(gold);
  if (_canvas) _canvas->BlinkCoins();
  // Counted here, ahead of ClickerLoop's own tests, which rely on the number including this kill.
  _data.CurrentObstacle += 1;
  _data.TotalObstacles += 1;
  if (auto* fx = _fxManager.Get(); fx && obstacle.Root())
    fx->PlayCoinsFX(CoinParticles(gold), *obstacle.Root());
}

int TinyClicker::CoinParticles(Quad gold) {
  // 40 percent of the reward, cut to a whole number: 100 gold gives 40 particles. 1 gold gives
  // 0.4, cut to 0, and the minimum below raises it to 1.
  Quad share = Quad::Truncate(gold * Quad(0.4));
  // A reward past what a count can hold shows a full shower, not a wrapped or thrown count.
  if (share > Quad(std::int64_t{INT32_MAX})) return MaxCoinParticles;
  return std::max(1, static_cast<int>(static_cast<std::int64_t>(share)));
}

void TinyClicker::AddCoins(Quad value) {
  _data.Coins += value;
  _data.TotalCoins += value;
  if (_data.TotalCoins < _data.Coins) _data.TotalCoins = _data.Coins;
  CoinUpdate();
}

void TinyClicker::CoinUpdate() {
  if (_canvas) _canvas->SetCoins(_data.Coins);
  // Hero states depend on the purse, so any change of coins has to refresh them. GoldEarned
  // follows the coins in hand and may fall after a purchase; GoldEarnedTotal follows the running
  // sum.
  UpdateAllHeroes();
  UpdAchieve(AchievementType::GoldEarned, _data.Coins);
  UpdAchieve(AchievementType::GoldEarnedTotal, _data.TotalCoins);
}

void TinyClicker::CompleteLevel() {
  _data.CurrentLevel += 1;
  _data.CurrentObstacle = 0;
  // The number is the index after the increase, so finishing the first level reports step 1.
  TrackEvent("tutorial_" + std::to_string(_data.CurrentLevel) + "_step_passed");
}

generic::Steps TinyClicker::SwitchLevel(SwitchLevelReason reason, std::function<void()> onSwitch) {
  // Losing a tower or pyramid level does not restart it: the talk, the mini-game and the prize
  // hero run one after another, and the routine ends without the fades and StartLevel below.
  if (reason == SwitchLevelReason::Lost && _data.CurrentLevel < _scenarioData.GetLevelCount()) {
    LevelType type = _scenarioData.GetLevel(_data.CurrentLevel).Type;
    if (type == LevelType::Tower || type == LevelType::Pyramid) {
      co_yield ShowLostTalk();
      co_yield type == LevelType::Tower ? TinyTowerRoutine() : TinyPyramidRoutine();
      co_yield GetPrizeHero();
      co_return;
    }
  }
  if (_canvas) co_yield _canvas->Fade(true, false, 1);
  // Runs between the fades and before StartLevel, so an index advanced by the callback decides
  // which level is built. The scroller is stopped first, which also tells a waiting ClickerLoop
  // that its scroll was cut short.
  if (onSwitch) onSwitch();
  if (auto* scroller = _levelScroller.Get()) scroller->Stop();
  StartLevel(true);
  if (_canvas) co_yield _canvas->Fade(false, false, 1);
}

void TinyClicker::BeatBossClicked() {
  // Further presses are ignored until the callback below clears the flag at the switch. Without
  // this, two quick presses would start two switches and skip two levels.
  if (_beatBossClicked) return;
  _beatBossClicked = true;
  StartRoutine(BeatBossRoutine());
}

generic::Steps TinyClicker::BeatBossRoutine() {
  co_yield SwitchLevel(SwitchLevelReason::Skip, [this] {
    CompleteLevel();
    _beatBossClicked = false;
  });
}

generic::Steps TinyClicker::CompletionRoutine() {
  if (_completed) co_return;
  // The tutorial routine is removed before the pointer is hidden, or its next step could bring the
  // pointer back.
  if (_tutorialRoutine) _routines.Remove(_tutorialRoutine.get());
  if (TinyClickerTutorial* tutorial = _canvas ? _canvas->Tutorial() : nullptr) tutorial->HidePointer();
  co_yield generic::Wait::ScaledSeconds(1.0F);
  // Checked after the wait, since a skip may arrive during that second; the run then ends without
  // being marked or reported as completed.
  if (_skipped) co_return;
  if (_canvas) co_yield tiny_canvas_utils::ShowEnter(_canvas, _enterData, _showEnterPanel);
  if (_canvas) co_yield _canvas->Fade(true, true, 1);
  // From the next frame Update steps nothing more. The lines below still run because they belong
  // to the step already under way, so no yield may be put between them.
  _completed = true;
  if (_canvas && _canvas->Chat()) _canvas->Chat()->StopOwnRoutines();
  generic::Json p = generic::Json::MakeObject();
  p.Set("tiny_set", _selectedSet);
  TrackEvent("tutorial_completed", std::move(p));
}

// Heroes, artifacts and achievements.

TinyRarityView TinyClicker::GetRarity(int rarityId) const {
  TinyClickerRarity rarity = data::GetRarityData(rarityId);
  // A sprite index outside the list gives an empty frame name; the name key and level limit are
  // still returned.
  std::string frame =
      rarity.SpriteIndex >= 0 && static_cast<std::size_t>(rarity.SpriteIndex) < _rarities.size()
          ? _rarities[static_cast<std::size_t>(rarity.SpriteIndex)]
          : std::string();
  return {frame, rarity.NameKey, rarity.LevelLimit};
}

void TinyClicker::UpdateAllHeroes() {
  TinyHeroState ready = TinyHeroState::Hidden;
  std::optional<TinyHeroState> previous;
  auto& heroes = _data.GetHeroes();
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    TinyClickerHero& hero = *heroes[i];
    tiny_clicker_utils::UpdateHero(hero, _data.Coins, _artifactActions);
    // Spared are the first two heroes. From the third on, a hero after a hidden or merely
    // available one is hidden too, and as previous records the result, this carries down the list:
    // if the second is Available, the third and all later ones are hidden.
    if (_scenarioData.HideOtherHeroes && i >= 2 && previous &&
        (*previous == TinyHeroState::Hidden || *previous == TinyHeroState::Available)) {
      hero.State = TinyHeroState::Hidden;
    } else if (hero.State == TinyHeroState::Upgradable) {
      // The summary for the hero button: one upgradable hero outranks any number of ownable ones,
      // whatever their order in the list.
      ready = TinyHeroState::Upgradable;
    } else if (hero.State == TinyHeroState::Ownable && ready != TinyHeroState::Upgradable) {
      ready = TinyHeroState::Ownable;
    }
    previous = hero.State;
  }
  // Stats come after the loop, which has just refreshed the heroes they are drawn from, and before
  // the canvas check, so damage and achievements stay right even without a canvas.
  UpdateStats();
  if (!_canvas) return;
  _canvas->UpdateHeroesList(heroes, [this](int id) { return GetRarity(id); });
  UpdateHeroExpanded();
  _canvas->UpdateHeroReady(_canvas->HeroButtonAvailable() ? ready : TinyHeroState::Hidden);
}

void TinyClicker::UpdateStats() {
  _data.UpdateHeroesStats();
  if (_canvas) _canvas->SetStats(_data.Dps, _data.Dpc);
  UpdAchieve(AchievementType::DPS, _data.Dps);
}

void TinyClicker::HeroLevelButtonClicked(int id) {
  TinyClickerHero* hero = _data.GetHero(id);
  if (!hero) return;
  // A button drawn before the coins fell may still be pressed: a price above the coins is refused,
  // so the purse never goes below zero (a save with negative coins is not read back).
  if (hero->Price > _data.Coins) return;
  _data.Coins -= hero->Price;
  // Coins and level both change before CoinUpdate, so the refresh sees them together and redraws
  // matching states.
  hero->Level += 1;
  CoinUpdate();
  UpdateAllHeroes();
}

void TinyClicker::PortraitButtonClicked(int id) {
  TinyClickerHero* hero = _data.GetHero(id);
  BaseTinyClickerHeroExpanded* expanded = _canvas ? _canvas->HeroExpanded() : nullptr;
  if (!hero || !expanded) return;
  // Set before UpdateHeroExpanded, which reads it. The upgrade button of the expanded view uses
  // the same pointer to know which hero to level.
  _data.CurrentExpandedHero = hero;
  expanded->Show(*hero, _avatars.Get(), GetRarity(hero->Config->Rarity));
  UpdateHeroExpanded();
}

void TinyClicker::UpdateHeroExpanded() {
  TinyClickerHero* hero = _data.CurrentExpandedHero;
  BaseTinyClickerHeroExpanded* expanded = _canvas ? _canvas->HeroExpanded() : nullptr;
  if (!hero || !expanded) return;
  // Click heroes are measured against the click damage, others against damage per second. With a
  // total of 100, a hero of 25 has a share of 0.25, and a next value of 30 gives 0.3: both use the
  // present total. A total of zero gives zero instead of a division.
  Quad total = hero->Config->Type == config::HeroType::ClickDamage ? _data.Dpc : _data.Dps;
  Quad share = total > Quad() ? hero->Dps / total : Quad();
  Quad next = total > Quad() ? hero->NextDps / total : Quad();
  expanded->UpdateHeroExpanded(*hero, share, next);
}

TinyClickerHero* TinyClicker::UnlockHero(int id, int level) {
  if (TinyClickerHero* hero = _data.GetHero(id)) {
    // The level is set, not added, so restoring a save twice gives the same result. An owned hero
    // below the given level is raised and one above it is lowered.
    hero->Level = level;
    UpdateAllHeroes();
    return hero;
  }
  auto config =
      std::find_if(_heroConfigs.begin(), _heroConfigs.end(), [id](const auto& c) { return c->Id == id; });
  // An id without a configuration returns null, as GetHero has no entry for it either; a save
  // naming such a hero is still loaded without it.
  if (config == _heroConfigs.end()) return nullptr;
  _data.AddHero(*config, true);
  TinyClickerHero* hero = _data.GetHero(id);
  hero->Level = level;
  UpdateAllHeroes();
  return hero;
}

void TinyClicker::OnHeroTabToggle(bool value) {
  if (auto* panel = _canvas ? _canvas->HeroPanel() : nullptr) panel->Toggle(value);
  if (value) UpdateAllHeroes();
}

void TinyClicker::OnPvpTabToggle(bool value) {
  if (auto* panel = _canvas ? _canvas->PvpPanel() : nullptr) panel->Toggle(value);
}

void TinyClicker::OnArtifactsTabToggle(bool value) {
  ITinyArtifactsPanel* panel = _canvas ? _canvas->ArtifactsPanel() : nullptr;
  if (!panel) return;
  panel->Toggle(value);
  if (!value) return;
  panel->HidePurchase();
  UpdArtifactsPanel();
}

void TinyClicker::OnArtifactsShopClick(int index) {
  // Pressing the selected item again clears the selection.
  _selectedShopArtifact = _selectedShopArtifact == index ? std::nullopt : std::optional<int>(index);
  UpdArtifactsPanel();
}

void TinyClicker::OnArtifactBuyClick() {
  if (!_selectedShopArtifact || *_selectedShopArtifact < 0 ||
      static_cast<std::size_t>(*_selectedShopArtifact) >= _data.ArtifactsShop.size())
    return;
  auto at = _data.ArtifactsShop.begin() + *_selectedShopArtifact;
  // The id is copied into the owned list before the erase, which makes the iterator invalid. A
  // bought artifact starts at level 1.
  _data.Artifacts.push_back({*at, 1});
  _data.ArtifactsShop.erase(at);
  // The erase moves later items one place down, so the old index would now select a different
  // artifact.
  _selectedShopArtifact.reset();
  // This may restock the shop, so it comes before the panel is redrawn.
  UpdArtifacts();
  UpdArtifactsPanel();
  if (auto* panel = _canvas ? _canvas->ArtifactsPanel() : nullptr) panel->HidePurchase();
}

void TinyClicker::OnArtifactUpgClick(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _data.Artifacts.size()) return;
  TinyClickerArtifactData& owned = _data.Artifacts[static_cast<std::size_t>(index)];
  const TinyClickerArtifact* row = data::GetArtifactData(owned.ArtifactId);
  // The table row's Level is the cap: with a cap of 10, level 9 can still rise and level 10 is
  // refused.
  if (!row || owned.Level >= row->Level) return;
  owned.Level += 1;
  UpdArtifacts();
  UpdArtifactsPanel();
}

void TinyClicker::UpdArtifacts() {
  // An empty shop is filled on the first call, and later buying one of three leaves two and
  // triggers a new draw. The draw replaces the leftovers instead of adding to them, and the
  // counter rises afterwards so that the next draw gets a different number.
  if (_data.ArtifactsShop.size() <= 2) {
    std::vector<int> owned;
    for (const auto& a : _data.Artifacts) owned.push_back(a.ArtifactId);
    _data.ArtifactsShop = data::GetArtifactsShop(_data.ArtifactShopRerolls, owned);
    _data.ArtifactShopRerolls += 1;
  }
  _artifactActions.Upd(&_data.Artifacts);
}

void TinyClicker::UpdArtifactsPanel() {
  ITinyArtifactsPanel* panel = _canvas ? _canvas->ArtifactsPanel() : nullptr;
  if (!panel) return;
  std::vector<const TinyClickerArtifact*> rows;
  // One row is added per shop entry, even when the lookup finds nothing, so positions match and
  // the selected index fits both lists.
  for (int id : _data.ArtifactsShop) rows.push_back(data::GetArtifactData(id));
  const TinyClickerArtifact* selected = nullptr;
  std::optional<int> index = _selectedShopArtifact;
  if (index && *index >= 0 && static_cast<std::size_t>(*index) < rows.size())
    selected = rows[static_cast<std::size_t>(*index)];
  panel->SetData(rows, index, selected);
  panel->SetPurchaseEnabled(!_data.ArtifactsShop.empty());
}

void TinyClicker::OnAchieveTabToggle(bool value) {
  ITinyAchievePanel* panel = _canvas ? _canvas->AchievePanel() : nullptr;
  if (!panel) return;
  panel->Toggle(value);
  if (value) panel->Refresh(_achieveTotal);
}

void TinyClicker::OnAchieveClicked(int index) {
  ITinyAchievePanel* panel = _canvas ? _canvas->AchievePanel() : nullptr;
  const auto& rows = data::Achieve();
  if (!panel || index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  panel->TogglePopup(true);
  panel->SetPopupData(Localized(rows[static_cast<std::size_t>(index)].Title));
}

bool TinyClicker::UpdAchieve(AchievementType t, Quad p) {
  bool completed = false;
  for (const auto& row : data::Achieve()) {
    if (row.Type != t) continue;
    // The entry is created on first use. Value follows the latest figure even downwards, while
    // Complete stays: with a goal of 1000, reaching it and then spending down to 200 leaves Value
    // at 200 and the achievement complete.
    TinyClickerAchieveProgress& progress = _data.Achieve[std::to_string(row.AchieveId)];
    progress.Value = p;
    if (!progress.Complete && p >= row.Value) {
      progress.Complete = true;
      progress.Check = true;
      completed = true;
    }
  }
  // The total is recounted only when this call completed something; the result is true in just
  // that case.
  if (completed) UpdAchieveTotal();
  return completed;
}

void TinyClicker::UpdAchieveTotal() {
  _achieveTotal.Total = static_cast<int>(data::Achieve().size());
  // Counted afresh rather than raised by one, so Show can call this after a save has been loaded
  // and repeated calls do no harm.
  _achieveTotal.Current = 0;
  for (const auto& [id, progress] : _data.Achieve)
    if (progress.Complete) ++_achieveTotal.Current;
}

void TinyClicker::Describe(platform::Fields<TinyClicker>& f) {
  // The strings are the names used by the layout data and need not match the members: "rarities"
  // fills _rarities. Renaming a member leaves them valid, while changing a string breaks the link
  // to existing data.
  f.Optional("portraitCanvas", &TinyClicker::_portraitCanvas)
      .Optional("landscapeCanvas", &TinyClicker::_landscapeCanvas)
      .Optional("tinyTowerScenario", &TinyClicker::_tinyTowerScenario)
      .Optional("tinyPyramidScenario", &TinyClicker::_tinyPyramidScenario)
      .Optional("_levelScroller", &TinyClicker::_levelScroller)
      .Optional("_fxManager", &TinyClicker::_fxManager)
      .Optional("_obstacleController", &TinyClicker::_obstacleController)
      .Optional("_avatars", &TinyClicker::_avatars)
      .Optional("rarities", &TinyClicker::_rarities)
      .Optional("levelSetting", &TinyClicker::_levelSettingIndex);
}

}  // namespace orvik::onboarding
