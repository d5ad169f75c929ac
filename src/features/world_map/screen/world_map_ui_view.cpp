/*
 * Shows the world map as a recycled vertical list of blocks with the castle over its top, and
 * turns clicks into events. The owner calls ClearItems, then AddItem once per block from the
 * bottom of the map upwards, then RefreshMap, which stores the marker state and reloads the list.
 * The list then asks back through NumberOfCells, CellSize and CellAt. Blocks count from the bottom
 * while list cells count from the top, so each crossing uses n - 1 - index. Scrolling and gliding
 * both go through the list's offset, measured from the top of its content, which also decides
 * whether the castle is shown.
 */
#include "features/world_map/screen/world_map_ui_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/orientation/orientation.h"
#include "features/realms/castles/castle_render.h"
#include "features/world_map/screen/world_map_block_cell.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "generic/text/parsing.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"

namespace orvik::features::world_map {

namespace {

// Sprites by id, in their wide forms in the wide layout; a repeated id is a fault of the screen.
std::map<std::int32_t, std::string> ReadSprites(const std::vector<WorldMapSpriteBind>& binds,
                                                const char* what) {
  // The layout is read once per call, and the view calls this only while initializing, so the
  // sprites chosen here stay for the view's lifetime.
  const bool wide = engine::OR::Landscape();
  std::map<std::int32_t, std::string> sprites;
  for (const WorldMapSpriteBind& bind : binds) {
    // A bind without a wide form keeps its ordinary sprite in the wide layout too, so the wide one
    // may be left out.
    const std::string& sprite = wide && !bind.WideSprite.empty() ? bind.WideSprite : bind.SettingSprite;
    if (!sprites.emplace(bind.ID, sprite).second)
      throw std::invalid_argument(std::string(what) + ": the id " + std::to_string(bind.ID) + " is repeated");
  }
  return sprites;
}

}  // namespace

void WorldMapSpriteBind::Describe(platform::Fields<WorldMapSpriteBind>& f) {
  f.Required("ID", &WorldMapSpriteBind::ID)
      .Required("SettingSprite", &WorldMapSpriteBind::SettingSprite)
      .Optional("WideSprite", &WorldMapSpriteBind::WideSprite);
}

void WorldMapScroller::OnBeginDrag(platform::PointerEventData&) { OnDragStarted.Invoke(); }

// The flag is static in the block cell's class, so it is shared by every cell and answers without
// a view at hand.
bool WorldMapUIView::IsUpdatable() { return WorldMapSettingUIItem::Updatable(); }

// Indexes the templates and sprites by id before any block can be added, then wires the widgets.
// The list, toggle, shortcut bars and castle render are each tested first, so a screen lacking one
// of them still opens.
void WorldMapUIView::OnInitialize() {
  platform::WireClick(_backButton, true, this, &WorldMapUIView::RaiseHide);
  platform::WireClick(_bottomHintButton, true, this, &WorldMapUIView::RaiseBottomHint);
  platform::WireClick(_topHintButton, true, this, &WorldMapUIView::RaiseTopHint);
  for (const platform::TemplateRef& block : _blockTemplates) {
    // An unset template slot is skipped, whereas a template without a block cell, or with an id
    // already taken, stops the screen from initializing.
    if (!block) continue;
    const auto* cell = block.Prototype().GetComponent<WorldMapSettingUIItem>();
    if (cell == nullptr)
      throw std::invalid_argument("A map block template has no block cell: " + block.Name());
    // The map keeps pointers to the elements of _blockTemplates, and AddItem copies them into
    // _items. Growing or reassigning that vector after this point would leave both dangling.
    if (!_templatesById.emplace(cell->ID, &block).second)
      throw std::invalid_argument("The map block template id " + std::to_string(cell->ID) + " is repeated");
    _heightsById[cell->ID] = cell->Height;
  }
  _backgroundById = ReadSprites(_backgroundSprites, "backgroundSprites");
  _transitionById = ReadSprites(_transitionSprites, "transitionSprites");
  if (platform::RecyclingList* list = _list.Get()) {
    // The castle stands above the top block.
    list->SetPadding(_castleHeight, 0);
    if (platform::ScrollRect* scroll = list->Scroll())
      scroll->onValueChanged.Listeners.Subscribe(this, &WorldMapUIView::OnScrolled);
    // A drag by the player takes the map out of a glide.
    platform::Node& node = list->OwnerNode();
    WorldMapScroller* scroller = node.GetComponent<WorldMapScroller>();
    // A scroller already on the node is reused, so a drag is reported by a single component.
    if (scroller == nullptr) scroller = &node.AddComponent<WorldMapScroller>();
    scroller->OnDragStarted.Subscribe(this, &WorldMapUIView::StopGlide);
  }
  if (platform::Toggle* toggle = _autoAdvance.Get())
    toggle->onValueChanged.Listeners.Subscribe(this, &WorldMapUIView::OnAutoAdvance);
  // Both bars share one handler: the shortcut's type alone decides which event is raised.
  for (WorldMapShortcuts* bar : {_shortcuts.Get(), _castleCuts.Get()})
    if (bar != nullptr) bar->OnClick.Subscribe(this, &WorldMapUIView::OnShortcut);
  if (realms::CastleRender* render = _castleRender.Get())
    render->PlayerClicked.Please(true, this, &WorldMapUIView::OnCastlePlayer);
}

void WorldMapUIView::OnDestroy() {
  // Only an active view clears the shared flag. Destroying an inactive one must not stop the cells
  // of another view that has since turned it on.
  if (WorldMapSettingUIItem::Updatable() && IsActive()) WorldMapSettingUIItem::Updatable() = false;
}

// Besides the base class's work, switches the shared update flag and ends a running glide on
// hiding, so the map doesn't go on moving out of sight.
void WorldMapUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  WorldMapSettingUIItem::Updatable() = isActive;
  if (!isActive) StopGlide();
}

// Looks up the id, then falls back to template 0, and gives null when neither exists. CellSize
// treats such a block as having no height, while CellAt throws for it.
const platform::TemplateRef* WorldMapUIView::TemplateFor(std::int32_t id) const {
  if (auto found = _templatesById.find(id); found != _templatesById.end()) return found->second;
  if (auto fallback = _templatesById.find(0); fallback != _templatesById.end()) return fallback->second;
  return nullptr;
}

// The two vectors run in parallel, one entry per block, so they must be cleared and filled
// together.
void WorldMapUIView::ClearItems() {
  _items.clear();
  _datas.clear();
}

void WorldMapUIView::AddItem(std::int32_t blockNumber, std::int32_t templateId, std::int32_t settingId,
                             std::int32_t transitionId, WorldMapCloudsState cloudsState,
                             std::optional<std::string> fortSpriteName, bool grayscale,
                             bool grayscaleTransition, std::int32_t startLevel) {
  // A template id of 1 or more overrides the setting's own template. With templateId 0 and
  // settingId 7 the block uses template 7, or template 0 if there is no 7.
  const platform::TemplateRef* block = TemplateFor(templateId >= 1 ? templateId : settingId);
  WorldMapSettingUIItemData data;
  data.BlockID = blockNumber;
  data.StartLevel = startLevel;
  data.Setting = settingId;
  // A block holds five levels and the boss is its last: a block starting at level 11 has its boss
  // at 15.
  data.BossLevel = startLevel + 4;
  data.Grayscale = grayscale;
  data.GrayscaleTransition = grayscaleTransition;
  data.FortSprite = std::move(fortSpriteName);
  data.CloudsState = cloudsState;
  // A setting or transition without a bound sprite isn't an error: the field keeps its default.
  if (auto found = _backgroundById.find(settingId); found != _backgroundById.end())
    data.BackgroundSprite = found->second;
  if (auto found = _transitionById.find(transitionId); found != _transitionById.end())
    data.TransitionSprite = found->second;
  // The handlers capture the view itself, so block data copied elsewhere must not be used after
  // the view is gone. They invoke the view's events at click time, so subscribers may come and go
  // after the block was added.
  data.Handlers.NormalMarkerClicked = [this](std::int32_t level) { NormalMarkerClicked.Invoke(level); };
  data.Handlers.CustomMarkerClicked = [this](std::int32_t id, std::int32_t level, std::int32_t blockId) {
    CustomMarkerClicked.Invoke(id, level, blockId);
  };
  data.Handlers.InfoMarkerClicked = [this](std::int32_t id) { InfoMarkerClicked.Invoke(id); };
  data.Handlers.AltarMarkerClicked = [this](std::int32_t id) { AltarMarkerClicked.Invoke(id); };
  _items.push_back(block);
  _datas.push_back(std::move(data));
}

void WorldMapUIView::RefreshMap(std::map<std::int32_t, EventAndLockState> events,
                                std::map<std::int32_t, InfoMarkerState> infoMarkers,
                                std::map<std::int32_t, AltarMarkerState> altarMarkers,
                                std::int32_t currentLevel, std::int32_t reachedLevel, std::int32_t eventID,
                                std::int32_t newLevel) {
  // The state is stored before the reload below, because CellAt hands _refresh to the cells as the
  // list asks for them.
  _refresh.Events = std::move(events);
  _refresh.InfoMarkers = std::move(infoMarkers);
  _refresh.AltarMarkers = std::move(altarMarkers);
  _refresh.CurrentLevel = currentLevel;
  _refresh.ReachedLevel = reachedLevel;
  _refresh.EventID = eventID;
  _refresh.NewLevel = newLevel;
  if (platform::RecyclingList* list = _list.Get()) {
    list->SetSource(this);
    list->ReloadData(true);
    list->RefreshActiveCells();
  }
  UpdateCastleVisibility();
}

int WorldMapUIView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_datas.size()); }

float WorldMapUIView::CellSize(platform::RecyclingList&, int index) {
  const auto n = static_cast<int>(_datas.size());
  // With 10 blocks, list index 0 is block 9, the top one, and index 9 is block 0. An empty map
  // gives block 0, which the size check on the next line turns into a null template and a height
  // of 0.
  const std::size_t block = static_cast<std::size_t>(std::max(0, n - 1 - index));
  const platform::TemplateRef* ref = block < _items.size() ? _items[block] : nullptr;
  if (ref == nullptr) return 0;
  const auto* cell = ref->Prototype().GetComponent<WorldMapSettingUIItem>();
  return cell != nullptr ? cell->Height : 0;
}

platform::RecyclingCell& WorldMapUIView::CellAt(platform::RecyclingList& list, int index) {
  const auto n = static_cast<int>(_datas.size());
  const auto block = static_cast<std::size_t>(std::max(0, n - 1 - index));
  const platform::TemplateRef* ref = _items.at(block);
  if (ref == nullptr) throw std::logic_error("The world map has no block template");
  platform::RecyclingCell& cell = list.TakeCell(*ref);
  // Cells are reused for different blocks, so both the block's data and the current state are set
  // each time one is taken.
  if (auto* item = dynamic_cast<WorldMapSettingUIItem*>(&cell)) item->SetData(_datas[block], _refresh);
  // A cell made now stands after the castle among the content's children: the castle goes back over it.
  UpdateCastleVisibility();
  return cell;
}

float WorldMapUIView::ViewHeight() const {
  const platform::RecyclingList* list = _list.Get();
  return list != nullptr ? list->ViewLength() : 0;
}

float WorldMapUIView::ScrollOffset() const {
  const platform::RecyclingList* list = _list.Get();
  return list != nullptr ? list->ScrollPosition() : 0;
}

void WorldMapUIView::SetOffset(float offset) {
  if (platform::RecyclingList* list = _list.Get()) list->SetScrollPosition(offset);
}

// Gives the offset that puts the cell's middle at the view's middle. A cell with its top at 1000
// and a height of 400, in a view of 800, gives 1000 - 400 + 200 = 800. Without a list or for an
// index out of range the result is 0, the top of the map. It isn't clamped, so a cell near the top
// can give a negative offset.
float WorldMapUIView::CenteringOffset(std::int32_t listIndex) const {
  const platform::RecyclingList* list = _list.Get();
  const auto n = static_cast<std::int32_t>(_datas.size());
  if (list == nullptr || listIndex < 0 || listIndex >= n) return 0;
  const float top = list->PositionOfIndex(listIndex);
  const float height =
      const_cast<WorldMapUIView*>(this)->CellSize(*const_cast<platform::RecyclingList*>(list), listIndex);
  return top - ViewHeight() * 0.5F + height * 0.5F;
}

float WorldMapUIView::TargetOffset(std::int32_t listIndex) {
  float offset = CenteringOffset(listIndex);
  // A block that would leave the castle cut at the view's top is shown with the map at its top, the
  // castle whole, as long as the block's middle still stands in the upper three quarters of the view.
  platform::RecyclingList* list = _list.Get();
  const auto n = static_cast<std::int32_t>(_datas.size());
  if (list == nullptr || offset <= 0 || offset >= _castleHeight || listIndex < 0 || listIndex >= n)
    return offset;
  // With a castle of 360 and a view of 800, a cell of height 400 whose top is at 360 has offset
  // 160 and its middle at 560. That is within 600, so the map goes to its top. With the top at 460
  // the middle is 660, and the offset of 260 stands.
  const float middle = list->PositionOfIndex(listIndex) + CellSize(*list, listIndex) * 0.5F;
  return middle <= ViewHeight() * 0.75F ? 0 : offset;
}

void WorldMapUIView::CenterOnBlock(std::int32_t index) {
  const auto n = static_cast<std::int32_t>(_datas.size());
  // The block number counts from the bottom; one past the last block is held to the top cell.
  SetOffset(TargetOffset(std::max(0, n - 1 - index)));
}

// Ends the routine and also the scroll's own movement, so that neither goes on shifting the map.
// Calling it with no glide running is harmless to the routine part, which is skipped.
void WorldMapUIView::StopGlide() {
  if (_glide) StopRoutine(_glide);
  _glide.reset();
  if (platform::RecyclingList* list = _list.Get())
    if (platform::ScrollRect* scroll = list->Scroll()) scroll->StopMovement();
}

// Eases towards the target by a share of the remaining distance each frame, so it slows as it
// nears. It ends within stopDist of the target and doesn't snap onto it.
generic::Steps WorldMapUIView::Glide(float target, float speed, float stopDist) {
  float p = ScrollOffset();
  while (std::abs(p - target) > stopDist) {
    const float frame = generic::RoutineClock().ScaledFrameTime();
    // At speed 5 and a frame of 0.02 s the map covers a tenth of what remains. The cap of 1 keeps
    // a long frame from overshooting the target.
    p += (target - p) * std::min(1.0F, frame * speed);
    SetOffset(p);
    co_yield generic::NextFrame();
  }
  // Without this Gliding() would go on reporting a glide that has ended.
  _glide.reset();
}

void WorldMapUIView::SmoothCenterOnBlock(std::int32_t index, float speed, float stopDist) {
  const auto n = static_cast<std::int32_t>(_datas.size());
  // The previous glide has to end first, or two routines would set the offset in turn towards
  // different targets.
  StopGlide();
  _glide = StartRoutine(Glide(TargetOffset(std::max(0, n - 1 - index)), speed, stopDist));
}

void WorldMapUIView::SmoothCenterOnCastle(float speed, float stopDist) {
  StopGlide();
  _glide = StartRoutine(Glide(CastleOffset(), speed, stopDist));
}

std::int32_t WorldMapUIView::BlockRelativePosition(std::int32_t index) const {
  const auto n = static_cast<std::int32_t>(_datas.size());
  const float d = ScrollOffset() - CenteringOffset(std::max(0, n - 1 - index));
  // In a view of 800, a block whose centring offset is 399 away still counts as in view, and one
  // 400 away doesn't.
  if (ViewHeight() * 0.5F > std::abs(d)) return 0;
  // A smaller offset looks higher up the map: the block then lies below the view.
  return d < 0 ? -1 : 1;
}

bool WorldMapUIView::CenteredOnCastle() const {
  // Measured from the offset SmoothCenterOnCastle glides to, so the map counts as centred once it
  // arrives there, even when that is the map's top.
  return ViewHeight() * 0.5F > std::abs(ScrollOffset() - CastleOffset());
}

float WorldMapUIView::CastleOffset() const {
  // The castle reaches down nearly to its shortcuts: with its top block centred it would stand cut under
  // the title bar over a view of that block's fog.
  const float offset = CenteringOffset(0);
  return offset > 0 && offset < _castleHeight ? 0 : offset;
}

void WorldMapUIView::SetScrollPosition(float position) {
  const platform::RecyclingList* list = _list.Get();
  if (list == nullptr) return;
  // The position counts from the bottom of the map, the offset from the top. With content of 5000
  // and a view of 800, position 0 gives offset 4200, the lowest blocks.
  SetOffset(list->ContentLength() - ViewHeight() - position);
}

void WorldMapUIView::SetCastleData(const std::vector<realms::CastleUserUIData>* users,
                                   const std::vector<realms::CastleUIData>* castles, bool shield) {
  realms::CastleRender* render = _castleRender.Get();
  if (render == nullptr) return;
  // The owners are handed over even when the render has no castle scene; a null list is passed on
  // as it is.
  render->SetData(users);
  realms::CastleScene* scene = render->Castle();
  if (scene == nullptr) return;
  // The shield is left out here: without castle data the scene takes its default look, whatever
  // the flag says.
  if (castles == nullptr || castles->empty()) return scene->SetupDefault();
  scene->SetupShield(shield);
  for (std::size_t i = 0; i < castles->size(); ++i)
    scene->SetupCastle(static_cast<std::int32_t>(i), (*castles)[i].Captured, (*castles)[i].Battle);
}

void WorldMapUIView::SetPanelPosition(float position) {
  platform::Node* panel = _panel.Get();
  if (panel == nullptr) return;
  auto& rect = platform::RectTransform::Of(*panel);
  const float width = rect.Size().x;
  // At 1 the panel stands at anchored x 0, and at 0 it is moved right by its whole width. A panel
  // 300 wide at 0.25 stands at 225. Values outside 0 to 1 are clamped, and y is kept.
  rect.SetAnchoredPosition({(1 - std::clamp(position, 0.0F, 1.0F)) * width, rect.AnchoredPosition().y});
}

void WorldMapUIView::SetAutoAdvanceState(bool value) {
  platform::Toggle* toggle = _autoAdvance.Get();
  if (toggle == nullptr) return;
  // While this is set, OnAutoAdvance drops the toggle's change events, so a state applied by code
  // isn't reported as a click by the player.
  _applyingAutoAdvance = true;
  toggle->SetIsOn(value, true);
  _applyingAutoAdvance = false;
}

void WorldMapUIView::OnAutoAdvance(bool on) {
  if (!_applyingAutoAdvance) AutoAdvanceClicked.Invoke(on);
}

void WorldMapUIView::ToggleBottomHintButton(bool isEnabled) { platform::SetActive(_bottomHint, isEnabled); }
void WorldMapUIView::ToggleTopHintButton(bool isEnabled) { platform::SetActive(_topHint, isEnabled); }

// Reads the state from the scroll itself, with no copy kept here; a screen without a list or
// scroll counts as disabled.
bool WorldMapUIView::MapScrollEnabled() const {
  const platform::RecyclingList* list = _list.Get();
  const platform::ScrollRect* scroll = list != nullptr ? list->Scroll() : nullptr;
  return scroll != nullptr && scroll->Vertical();
}

void WorldMapUIView::SetMapScrollEnabled(bool enabled) {
  platform::RecyclingList* list = _list.Get();
  if (platform::ScrollRect* scroll = list != nullptr ? list->Scroll() : nullptr) scroll->SetVertical(enabled);
}

// Translates a shortcut from either bar into the matching event. A type without a case is ignored,
// so a new shortcut needs a case here to have an effect.
void WorldMapUIView::OnShortcut(Shortcut type) {
  switch (type) {
    case Shortcut::LevelPacks:
      LevelPacksButtonClicked.Invoke();
      break;
    case Shortcut::PvpButton:
      PVPButtonClicked.Invoke();
      break;
    case Shortcut::DailyBoss:
      DailyBossButtonClicked.Invoke();
      break;
    case Shortcut::Mines:
      MinesListButtonClicked.Invoke();
      break;
    case Shortcut::Castle:
      CastleButtonClicked.Invoke();
      break;
    case Shortcut::CastleShield:
      CastleShieldClicked.Invoke();
      break;
    case Shortcut::CastleRules:
      CastleRulesClicked.Invoke();
      break;
    case Shortcut::CastleKing:
      CastlePretendentClicked.Invoke();
      break;
    default:
      break;
  }
}

void WorldMapUIView::OnScrolled(glm::vec2) {
  // The castle is updated before the event goes out, so listeners find it already matching the new
  // offset.
  UpdateCastleVisibility();
  ScrollerWasScrolled.Invoke();
}

void WorldMapUIView::UpdateCastleVisibility() {
  if (platform::Node* castle = _castle.Get()) {
    // The castle fills the padding above the top cell. At a height of 360 it is shown at offset
    // 359 and hidden from 360 on, when that padding has left the view.
    const bool shown = ScrollOffset() < _castleHeight;
    if (castle->ActiveSelf() != shown) castle->SetActive(shown);
    // Shown, it is drawn over the list's cells, which its scene reaches down over.
    const platform::Node* parent = castle->Parent();
    // The castle is moved only when a sibling stands after it, which spares reordering the
    // children on each scroll step.
    if (shown && parent != nullptr && castle->SiblingIndex() + 1 < parent->ChildCount())
      castle->SetAsLastSibling();
  }
}

void WorldMapUIView::Describe(platform::Fields<WorldMapUIView>& f) {
  using P = WorldMapUIView;
  // Each field is optional, so a ref may be null, and the methods above test theirs before use.
  // The names are not uniform: some carry the leading underscore and others don't, so they must be
  // matched exactly.
  f.Optional("_list", &P::_list)
      .Optional("blockTemplates", &P::_blockTemplates)
      .Optional("backgroundSprites", &P::_backgroundSprites)
      .Optional("transitionSprites", &P::_transitionSprites)
      .Optional("_castle", &P::_castle)
      .Optional("castleHeight", &P::_castleHeight)
      .Optional("_panel", &P::_panel)
      .Optional("_bottomHint", &P::_bottomHint)
      .Optional("_topHint", &P::_topHint)
      .Optional("_backButton", &P::_backButton)
      .Optional("_bottomHintButton", &P::_bottomHintButton)
      .Optional("_topHintButton", &P::_topHintButton)
      .Optional("_autoAdvance", &P::_autoAdvance)
      .Optional("_shortcuts", &P::_shortcuts)
      .Optional("_castleCuts", &P::_castleCuts)
      .Optional("_castleRender", &P::_castleRender);
}

}  // namespace orvik::features::world_map
