/*
 * Runs the web variant of the clicker: one component switches the shared clicker statics to this
 * scenario while it lives, and a canvas component drives the screen. Initialize finds the nodes by
 * name and keeps them as refs that are tested at use, so a layout may lack parts. Data arrives
 * through setters that write labels at once, through lists that pull their rows by the Get
 * callbacks, and through a hero list that is only marked as changed and rebuilt in LateUpdate.
 * Clicks leave through callbacks read at the moment of the click, so the game may assign them
 * after Initialize.
 */
#include "onboarding/clicker/tiny_web_clicker.h"

#include <algorithm>

#include "engine/orientation/orientation.h"
#include "engine/rendering/game_camera.h"
#include "engine/settings/build_settings.h"
#include "framework/core/logger.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "gui/elements/element_ops.h"
#include "gui/elements/labels.h"
#include "gui/elements/pictures.h"
#include "gui/elements/scrolling.h"
#include "localization/small_localization.h"
#include "model/obstacles/obstacle.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_data.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/process_memory.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::onboarding {

namespace el = gui::elements;

namespace {

std::string Localized(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }
std::string Short(Quad value) { return generic::BigNumber::ShortenToString(value); }

// Deduces the type, so a lookup result can go straight into a member. The null of a failed lookup
// is wrapped like any other pointer, which is why users test Get() before they touch the element.
template <class T>
generic::Ref<T> RefOf(T* found) {
  return generic::Ref<T>(found);
}

// A label that the layout lacks is passed over, so the setters below need no test of their own.
void SetLabel(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

// Rows of the artifact and achievement lists.
constexpr float ArtifactRowHeight = 275;
constexpr float AchieveRowHeight = 180;

}  // namespace

void TinyWebClicker::Awake() {
  // Kept to be put back: a scene of the other variant loaded after this one must not inherit them.
  _portrait = TinyClicker::IsPortrait;
  // The three old values must be read before the new ones are written below. The other way round,
  // OnDestroy would restore this variant's own settings.
  _scenario = TinyClicker::OverrideClickerScenario;
  _onStart = TinyClicker::OnStart;
  _set = true;
  TinyClicker::IsPortrait = true;
  TinyClicker::OverrideClickerScenario = TinyClickerScenario::WebClicker;
  // The earlier handler is copied into the closure and runs first, so a start callback set before
  // this one still fires. The closure holds `this`, so it must not stay in the static after this
  // component is gone; OnDestroy replaces it.
  TinyClicker::OnStart = [this, previous = _onStart] {
    if (previous) previous();
    OnStart();
  };
  framework::Logger::Log("Version " + engine::Settings::Branch());
  const platform::ProcessMemory memory = platform::ProcessMemory::Read();
  framework::Logger::Log("[TinyWebClicker] memory " + std::to_string(memory.residentBytes / (1024 * 1024)) +
                         " MB resident, " + std::to_string(memory.peakResidentBytes / (1024 * 1024)) +
                         " MB at most");
}

// Without a completed Awake the saved members are empty, and writing them back would wipe settings
// that this component never touched. If several such components are alive, the values nest
// properly only when the last to awake is the first to go.
void TinyWebClicker::OnDestroy() {
  if (!_set) return;
  TinyClicker::IsPortrait = _portrait;
  TinyClicker::OverrideClickerScenario = _scenario;
  TinyClicker::OnStart = _onStart;
}

void TinyWebClicker::OnStart() { _clicker = TinyClicker::Instance(); }

// The placed node is not kept: Show and Hide change only a flag, so nothing here turns the layout
// on or off afterwards.
void TinyWebClickerChat::Init(platform::Node& root) {
  if (_panel) _panel.Instantiate(&root);
}

void TinyWebClickerChat::Describe(platform::Fields<TinyWebClickerChat>& f) {
  f.Optional("panel", &TinyWebClickerChat::_panel);
}

// Falls back on the component's own node when no canvas is assigned. The result is therefore never
// null, and Initialize can dereference it untested.
platform::Node* TinyWebClickerCanvas::Document() const {
  return _canvas.Get() ? _canvas.Get() : &OwnerNode();
}

// The order matters: the scroller is looked up inside Heroes, the expanded view needs
// LeftPanelRoot, and the last three panels need Panels. The handlers capture `this`, so the canvas
// has to stay alive while the layout can still call them.
void TinyWebClickerCanvas::Initialize(TinyClickerAvatars* avatars) {
  _avatars = avatars;
  platform::Node& doc = *Document();
  _fade = RefOf(el::Get(doc, "Fade"));
  _levelFade = RefOf(el::Get(doc, "LevelFade"));
  _tapButton = RefOf(el::GetDocumentButton(doc, "TapButton", [this] { OnTapButtonClick(); }));
  _hpSlider = RefOf(el::Get<el::Picture>(doc, "ObstacleHp"));
  _hpText = RefOf(el::GetLabel(doc, "ObstacleHpText"));
  _obstacleText = RefOf(el::GetLabel(doc, "ObstaclesText"));
  _obstacleTitle = RefOf(el::GetLabel(doc, "ObstacleTitle"));
  _levelText = RefOf(el::GetLabel(doc, "LevelText"));
  _coins = RefOf(el::GetLabel(doc, "CoinsText"));
  _dps = RefOf(el::GetLabel(doc, "DpsText"));
  _dpc = RefOf(el::GetLabel(doc, "ClickText"));
  _leftPanelButton = RefOf(el::GetDocumentButton(doc, "LeftPanelButton", [this] { ToggleLeftPanel(true); }));
  _leftPanelRoot = RefOf(el::Get(doc, "LeftPanelRoot"));
  _backButton = RefOf(el::GetDocumentButton(doc, "BackButton", [this] { ToggleLeftPanel(false); }));
  // Takes a pointer to the member, not the function stored in it, so the callback is read anew at
  // each toggle. One assigned or replaced after Initialize still works, and an empty one is
  // skipped.
  auto tab = [&](const char* name, std::function<void(bool)> ITinyClickerCanvas::* callback) {
    auto* toggler = el::Get<el::Toggler>(doc, name);
    if (toggler)
      toggler->OnToggle = [this, callback](bool value) {
        if (const auto& call = this->*callback) call(value);
      };
    return RefOf(toggler);
  };
  _heroToggle = tab("HeroTab", &ITinyClickerCanvas::OnHeroTabToggle);
  _pvpToggle = tab("PvpTab", &ITinyClickerCanvas::OnPvpTabToggle);
  _artifactsToggle = tab("ArtifactsTab", &ITinyClickerCanvas::OnArtifactsTabToggle);
  _achieveToggle = tab("AchieveTab", &ITinyClickerCanvas::OnAchieveTabToggle);

  // Heroes is part of the layout itself, so its panel wraps the found node instead of
  // instantiating a template as the panels below do. Without that node there is no panel, and
  // LateUpdate never gets to a rebuild.
  if (platform::Node* heroes = el::Get(doc, "Heroes")) {
    _heroPanelRoot = std::make_unique<TinyBasePanel>(heroes);
    _scroller = RefOf(el::Get<platform::ScrollRect>(*heroes, "Scroller"));
  }
  if (auto* expanded = _expanded.Get(); expanded && _leftPanelRoot.Get())
    expanded->Init(*_leftPanelRoot.Get());
  if (auto* chat = _chat.Get()) chat->Init(doc);

  _panels = RefOf(el::Get(doc, "Panels"));
  platform::Node* panels = _panels.Get();
  // Without Panels the artifacts, achievements and pvp panels are not made, and their getters go
  // on returning null.
  if (!panels) return;
  _artifactsPanelRoot = std::make_unique<TinyArtifactsPanel>();
  _artifactsPanelRoot->Init(*panels, _artifacts, false);
  // Start has to follow Init, because it looks for its slots under the Purchase node that Init
  // finds. The 3 asks for the slots buyroot1 to buyroot3.
  _artifactsPanelRoot->Start(_artifactRow, _artifactBuy, 3);
  // This closure is a member of the very panel it points to, so the raw pointer cannot outlive its
  // target.
  _artifactsPanelRoot->OnPurchaseClick = [panel = _artifactsPanelRoot.get()] { panel->TogglePurchase(true); };
  _artifactsPanelRoot->OnBuyClick = [this] {
    if (OnArtifactBuyClick) OnArtifactBuyClick();
  };
  _artifactsPanelRoot->OnShopClick = [this](int i) {
    if (OnArtifactsShopClick) OnArtifactsShopClick(i);
  };
  // Content() is null when the template was missing or holds no scrollable, and then no source is
  // built. Nothing is cached in the source: count and rows are asked of the game whenever the list
  // calls, and the count is 0 until GetArtifactsCount is assigned.
  if (auto* list = _artifactsPanelRoot->Content()) {
    auto source = std::make_shared<el::ScrollableSourceToolkit>();
    source->OnGetCount = [this] { return GetArtifactsCount ? GetArtifactsCount() : 0; };
    source->OnGetAsset = [this] { return _artifactRow; };
    source->OnGetSize = [](int) { return ArtifactRowHeight; };
    source->OnSetData = [this](int index, platform::Node& row) { return SetArtifactData(index, row); };
    list->SetSource(std::move(source));
  }
  _achievePanelRoot = std::make_unique<TinyAchievePanel>();
  _achievePanelRoot->Init(*panels, _achieve, false);
  if (auto* list = _achievePanelRoot->Content()) {
    auto source = std::make_shared<el::ScrollableSourceToolkit>();
    source->OnGetCount = [this] {
      TinyClickerAchieveData data = GetAchieve ? GetAchieve() : TinyClickerAchieveData{};
      return data.Achieve ? static_cast<int>(data.Achieve->size()) / AchieveRow : 0;
    };
    source->OnGetAsset = [this] { return _achieveRow; };
    source->OnGetSize = [](int) { return AchieveRowHeight; };
    source->OnSetData = [this](int index, platform::Node& row) { return SetAchieveData(index, row); };
    list->SetSource(std::move(source));
  }
  _pvpPanelRoot = std::make_unique<TinyPvpPanel>();
  _pvpPanelRoot->Init(*panels, _pvp, false);
}

// Returns false with the row untouched when the game has assigned no data callback or has no
// config for this index. The price is shown as it comes, without the shortening used for coins.
bool TinyWebClickerCanvas::SetArtifactData(int index, platform::Node& row) {
  if (!GetArtifactData) return false;
  auto [config, owned, price] = GetArtifactData(index);
  if (!config) return false;
  if (auto* icon = el::First<el::Picture>(row)) {
    icon->SetSprite(config->Icon);
    icon->SetRevealValue(1);
  }
  el::GetLabel(row, "Title", Localized(config->Title));
  // An artifact without an owned record counts as level 0.
  el::GetLabel(row, "Value", " " + std::to_string(owned ? owned->Level : 0));
  el::GetLabel(row, "Text", Localized(config->Text));
  el::GetLabel(row, "Upg", "<sprite=currency_soul>" + std::to_string(price));
  if (auto* button = el::First<platform::Button>(row)) {
    // The row may have been filled before for another index. Its old handlers go first, or one
    // click would report both the old artifact and the new one.
    button->onClick.ClearBindings();
    button->onClick.Listeners.Free();
    button->onClick.Listeners.Subscribe(generic::Handler<>::Closure(button, [this, index] {
      if (OnArtifactUpgClick) OnArtifactUpgClick(index);
    }));
  }
  return true;
}

// Cuts the flat achievement list into rows: cell i of row `index` shows entry index * AchieveRow +
// i, so row 2 holds the entries 6, 7 and 8. The cells are named from 1 in the layout, so entry 7
// goes into the cell "2".
bool TinyWebClickerCanvas::SetAchieveData(int index, platform::Node& row) {
  TinyClickerAchieveData data = GetAchieve ? GetAchieve() : TinyClickerAchieveData{};
  if (!data.Achieve) return false;
  for (int i = 0; i < AchieveRow; ++i) {
    const int number = index * AchieveRow + i;
    if (number >= static_cast<int>(data.Achieve->size())) continue;
    platform::Node* cell = el::Get(row, std::to_string(i + 1));
    el::Picture* picture = cell ? el::First<el::Picture>(*cell) : nullptr;
    if (!picture) continue;
    const TinyClickerAchieve& achieve = (*data.Achieve)[static_cast<std::size_t>(number)];
    picture->SetSprite(achieve.Icon);
    const platform::Color grey{0.5F, 0.5F, 0.5F, 1};
    const TinyClickerAchieveProgress* progress = nullptr;
    // Progress is keyed by the achievement's id written as text, not by its place in the list. A
    // missing table or entry counts as neither complete nor checked: the picture is grey and the
    // check mark is off.
    if (data.Progress) progress = data.Progress->Find(std::to_string(achieve.AchieveId));
    el::SetActive(el::Get(*cell, "Check"), progress && progress->Check);
    picture->RevealColor = progress && progress->Complete ? platform::colors::White : grey;
    picture->Upd();
    if (auto* button = el::First<platform::Button>(*cell)) {
      button->onClick.ClearBindings();
      button->onClick.Listeners.Free();
      // What goes out is the position in the whole list, unlike the progress lookup, which uses
      // AchieveId. A listener has to index the same list with it.
      button->onClick.Listeners.Subscribe(generic::Handler<>::Closure(button, [this, number] {
        if (OnAchieveClicked) OnAchieveClicked(number);
      }));
    }
  }
  return true;
}

// Keeps the camera for ToggleLeftPanel, then starts a fade on the `_fade` cover. `clear` changes
// only the t handed to Fade, 0.25 instead of 0. Without a start function there is no fade, but the
// camera is still set.
void TinyWebClickerCanvas::Show(StartRoutineFunc startRoutine, engine::IGameCamera* gameCamera, bool clear) {
  _camera = gameCamera;
  if (startRoutine) startRoutine(Fade(false, true, clear ? 0.25F : 0.0F));
}

// Chooses the cover node and leaves the course of the fade to SharedFade, which works through two
// closures: one sets activity and, if given, opacity; the other reads whether the cover is active.
// They hold their own copy of the ref and look the node up at each call.
generic::Steps TinyWebClickerCanvas::Fade(bool value, bool instant, float t) {
  generic::Ref<platform::Node> cover = instant ? _fade : _levelFade;
  co_yield SharedFade(
      [cover](bool shown, std::optional<float> alpha) {
        platform::Node* node = cover.Get();
        el::SetActive(node, shown);
        if (alpha) el::SetOpacity(node, *alpha);
      },
      [cover] { return el::GetActive(cover.Get()); }, value, t);
}

// Stores the address of the list, not a copy, so the caller's list has to stay alive and in place
// until a later call replaces it. Several calls within one frame cost a single rebuild.
void TinyWebClickerCanvas::UpdateHeroesList(const HeroList& heroes, const GetRarityFunc& getRarity) {
  _heroes = &heroes;
  _getRarity = getRarity;
  _needUpdHeroes = true;
}

// While the heroes panel is hidden the flag stays set, so the work is put off to the first
// LateUpdate after the panel is shown.
void TinyWebClickerCanvas::LateUpdate(const platform::FrameTime& /*time*/) {
  if (_needUpdHeroes && _heroPanelRoot && _heroPanelRoot->Visible()) RebuildHeroes();
}

// Rows are kept by hero id and reused; one is made only when no live row is found for the id. Ids
// must therefore be unique, or two heroes would share a row and the later one would win.
void TinyWebClickerCanvas::RebuildHeroes() {
  platform::ScrollRect* view = _scroller.Get();
  platform::RectTransform* content = view ? view->Content() : nullptr;
  // Leaving here keeps `_needUpdHeroes` set, so the rebuild is tried again in the next frame in
  // which the panel is visible.
  if (!_heroes || !content || !_heroItem) return;
  float y = 0;
  for (const auto& hero : *_heroes) {
    if (!hero || !hero->Config) continue;
    const int id = hero->Config->Id;
    TinyWebClickerHeroItem* item = _heroItems.count(id) ? _heroItems[id].Get() : nullptr;
    if (!item) {
      platform::Node& made = _heroItem.Instantiate(&content->OwnerNode());
      item = made.GetComponent<TinyWebClickerHeroItem>();
      if (!item) item = &made.AddComponent<TinyWebClickerHeroItem>();
      item->LevelButtonClicked = [this](int hero) {
        if (HeroLevelButtonClicked) HeroLevelButtonClicked(hero);
      };
      item->PortraitButtonClicked = [this](int hero) {
        if (PortraitButtonClicked) PortraitButtonClicked(hero);
      };
      _heroItems[id] = generic::Ref<TinyWebClickerHeroItem>(item);
    }
    // Comes before the test for hidden heroes because SetData is what switches such a row off.
    // With the test first, a row from an earlier rebuild would stay on the screen.
    item->SetData(*hero, _avatars, _getRarity);
    if (hero->State == TinyHeroState::Hidden) continue;
    auto& rect = platform::RectTransform::Of(item->OwnerNode());
    // Rows hang from the top edge and stretch over the width, with y counted downwards and so
    // negated. Hidden heroes take no space: of three heroes with the second hidden, the rows sit
    // at 0 and -Height.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, TinyWebClickerHeroItem::Height});
    rect.SetAnchoredPosition({0, -y});
    y += TinyWebClickerHeroItem::Height;
  }
  // With few rows the content takes the viewport's height instead of the rows' total, so it never
  // becomes shorter than the window it scrolls in.
  content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, std::max(y, view->Viewport().Size().y));
  _needUpdHeroes = false;
}

void TinyWebClickerCanvas::SetCoins(Quad value) { SetLabel(_coins, Short(value)); }

void TinyWebClickerCanvas::SetStats(Quad dps, Quad dpc) {
  SetLabel(_dpc, Short(dpc));
  SetLabel(_dps, Short(dps));
}

void TinyWebClickerCanvas::SetLevelText(const std::string& text) { SetLabel(_levelText, text); }

void TinyWebClickerCanvas::UpdateObstacleCounter(int obstacle, int total) {
  SetLabel(_obstacleText, std::to_string(obstacle) + " / " + std::to_string(total));
}

// Writes into the same label as the obstacle counter, so whichever of the two was called last is
// what the player sees.
void TinyWebClickerCanvas::UpdateBossTimer(float t, float /*p*/) {
  SetLabel(_obstacleText, generic::FormatDouble(t, "N1") + " " + Localized("TIMER_SECONDS"));
}

// Copies the obstacle's state into the elements and keeps no pointer, so it has to be called again
// after each change of health. A null obstacle leaves the former one on display.
void TinyWebClickerCanvas::UpdateCurrentObstacle(const model::IObstacle* obstacle) {
  if (!obstacle) return;
  SetLabel(_obstacleTitle, obstacle->Name() ? Localized(*obstacle->Name()) : std::string());
  if (auto* slider = _hpSlider.Get()) {
    Quad max = obstacle->MaxHealth();
    // A maximum of zero empties the bar instead of dividing by it. The division is done in Quad
    // and only the ratio is narrowed: 30 of 120 health gives 0.25.
    slider->SetRevealValue(max > Quad() ? static_cast<float>(static_cast<double>(obstacle->Health() / max))
                                        : 0.0F);
  }
  SetLabel(_hpText, Short(obstacle->Health()));
}

// The `co_return` makes these empty bodies coroutines, so the caller still gets a routine it can
// run, one that does nothing and ends.
generic::Steps TinyWebClickerCanvas::ShowTalk(std::string /*text*/, std::string /*icon*/) { co_return; }
generic::Steps TinyWebClickerCanvas::ShowError(std::string /*text*/) { co_return; }
generic::Steps TinyWebClickerCanvas::ShowEnter(std::string, std::string, std::string, std::string,
                                               std::string, std::vector<std::string>,
                                               std::vector<std::string>) {
  co_return;
}
generic::Steps TinyWebClickerCanvas::ShowEnterText(std::string /*text*/) { co_return; }

bool TinyWebClickerCanvas::HeroButtonAvailable() const {
  platform::Button* button = _leftPanelButton.Get();
  return button && button->IsInteractable();
}

void TinyWebClickerCanvas::OnTapButtonClick() {
  if (TapButtonClicked) TapButtonClicked();
}

// In portrait the camera is switched opposite to the panel: opening passes false to it and closing
// passes true. Until Show has handed over a camera, only the panel changes.
void TinyWebClickerCanvas::ToggleLeftPanel(bool value) {
  el::SetActive(_leftPanelRoot.Get(), value);
  if (engine::OR::Portrait() && _camera) _camera->Toggle(!value);
}

void TinyWebClickerCanvas::Describe(platform::Fields<TinyWebClickerCanvas>& f) {
  f.Optional("canvas", &TinyWebClickerCanvas::_canvas)
      .Optional("heroItem", &TinyWebClickerCanvas::_heroItem)
      .Optional("expanded", &TinyWebClickerCanvas::_expanded)
      .Optional("artifacts", &TinyWebClickerCanvas::_artifacts)
      .Optional("artifactRow", &TinyWebClickerCanvas::_artifactRow)
      .Optional("artifactBuy", &TinyWebClickerCanvas::_artifactBuy)
      .Optional("achieve", &TinyWebClickerCanvas::_achieve)
      .Optional("achieveRow", &TinyWebClickerCanvas::_achieveRow)
      .Optional("pvp", &TinyWebClickerCanvas::_pvp)
      .Optional("chat", &TinyWebClickerCanvas::_chat);
}

}  // namespace orvik::onboarding
