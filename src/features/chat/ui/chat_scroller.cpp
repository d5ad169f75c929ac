/*
 * Feeds a recycling list with chat lines and keeps the talk standing at its foot. For an index the
 * list asks for, SearchPrefab picks a template by the line's style and data; CellSize measures the
 * line on a hidden copy of it, and CellAt fills a cell and wires its actions to this class's
 * events. The update methods reload the list at once but leave scrolling to LateUpdate, which
 * first settles the padding and then moves. UpdateScroller reacts to the position: the button to
 * the bottom, the wish for older lines, and the popup. Conditions is used without a null check, so
 * it has to be set before cells are filled.
 */
#include "features/chat/ui/chat_scroller.h"

#include <algorithm>

#include "features/chat/ui/chat_cells.h"
#include "generic/text/string_extensions.h"
#include "model/players/player_records.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::chat {

void ChatScroller::Awake() {
  if (ChatMessagePopup* popup = _actionsPopup.Get()) {
    popup->Hide();
    // Only its world position places the popup, at its bottom left corner.
    auto& rect = platform::RectTransform::Of(popup->OwnerNode());
    rect.SetAnchors(glm::vec2(0.0F), glm::vec2(0.0F));
    rect.SetPivot(glm::vec2(0.0F));
    rect.SetAnchoredPosition(glm::vec2(0.0F));
  }
  // A tap reloads the list and glides to the end over a few frames instead of jumping.
  if (platform::Button* button = _scrollToBottomButton.Get())
    button->onClick.Listeners.Please(true, this, &ChatScroller::UpdateItemsSmooth);
  Initialize();
}

void ChatScroller::Initialize() {
  if (_initialized) return;
  // Set before SetSource, so that if the list asks for sizes or cells during that call, the
  // Initialize inside CellSize and CellAt returns at once.
  _initialized = true;
  if (platform::RecyclingList* list = List()) list->SetSource(this);
  if (platform::Label* title = _chatTitle.Get()) title->OwnerNode().SetActive(false);
}

void ChatScroller::ClearItems() {
  // The list itself is not reloaded here. Until it is, an index it still holds may lie past the
  // end of the items; SearchPrefab answers null for it, which gives a size of 0 and an unfilled
  // cell.
  _items.clear();
  _scrollToBottom = false;
}

void ChatScroller::RemoveSentItem() {
  // Drops every line whose time is zero or negative ticks, wherever it stands, not just one; a
  // line at 1 tick stays.
  std::erase_if(_items, [](const ChatData& item) { return item->Time.Ticks() < 1; });
}

std::optional<model::ChatMessageId> ChatScroller::LastMessageId() const {
  if (_items.empty()) return std::nullopt;
  // The items run from oldest to newest, so the last one is the newest line.
  return _items.back()->Id;
}

namespace {

// The template of the last entry for the key, as a later entry of a list overrides an earlier one.
template <class Entry, class Key>
const platform::TemplateRef* Keyed(const std::vector<Entry>& list, Key key) {
  // The last match wins even when its template is empty: for entries (A, first) and (A, empty),
  // key A gives null, not the first template. The pointer leads into the list, so it holds only
  // while the list is unchanged.
  const platform::TemplateRef* found = nullptr;
  for (const Entry& entry : list)
    if (entry.Type == key) found = entry.Prefab ? &entry.Prefab : nullptr;
  return found;
}

}  // namespace

// Null means the line has no usable template or the index is out of range; both callers handle it.
// An empty template is turned into null as well, so a caller that gets a pointer can use it
// without a further check.
const platform::TemplateRef* ChatScroller::SearchPrefab(int index) const {
  if (index < 0 || index >= MessagesCount()) return nullptr;
  const ChatMessageBaseUIData& item = *_items[static_cast<std::size_t>(index)];
  auto usable = [](const platform::TemplateRef& ref) { return ref ? &ref : nullptr; };
  switch (item.Style()) {
    case ChatMessageStyle::Left: {
      // The first line of a run from one sender carries the header; the lines after it do not.
      const auto* left = dynamic_cast<const ChatMessageLeftUIData*>(&item);
      if (left == nullptr) return nullptr;
      bool follows = false;
      // A line whose sender is missing or has a blank id never counts as following, so two such
      // lines in a row are not merged into one run. For senders A, A, B, A only the second line
      // follows; the last A starts a new run, as only the line directly before is compared.
      if (index > 0 && left->Player && !generic::IsBlank(left->Player->Id)) {
        const auto* previous =
            dynamic_cast<const ChatMessageLeftUIData*>(_items[static_cast<std::size_t>(index - 1)].get());
        // A notice about the sender before the line carries no header, so the line keeps its own.
        follows = previous && previous->Style() == ChatMessageStyle::Left && previous->Player &&
                  previous->Player->Id == left->Player->Id;
      }
      if (!_leftPrefabList.empty()) {
        // The ruling clan's lines have looks of their own where the surface shows them.
        const model::ChatPlayerType key =
            Conditions->AllowSpecialMessages() ? left->PlayerType : model::ChatPlayerType::Default;
        const StyleLeftPrefab* entry = nullptr;
        // As in Keyed, a later entry overrides an earlier one, but the whole entry is needed here,
        // since it holds two templates: Prefab for a line that follows and PrefabVariant for the
        // one that opens a run.
        for (const StyleLeftPrefab& each : _leftPrefabList)
          if (each.Type == key) entry = &each;
        if (entry == nullptr) return usable(_leftPrefabList.front().Prefab);
        return usable(follows ? entry->Prefab : entry->PrefabVariant);
      }
      if (follows) return usable(_leftPrefab);
      // Without a variant template the opening line falls back to the plain one.
      return usable(_leftVariantPrefab) ? usable(_leftVariantPrefab) : usable(_leftPrefab);
    }
    case ChatMessageStyle::Right:
      return usable(_rightPrefab);
    case ChatMessageStyle::System:
    case ChatMessageStyle::Realm:
      return usable(_systemPrefab);
    case ChatMessageStyle::DarkRitualOccured:
    case ChatMessageStyle::LightRitualOccured:
      return usable(_textPrefab);
    case ChatMessageStyle::LeagueReached:
    case ChatMessageStyle::HeroActivated:
    case ChatMessageStyle::ScienceCompleted:
      return usable(_iconPrefab);
    case ChatMessageStyle::BattlerSharedBattle:
      return usable(_btlSharePrefab);
    case ChatMessageStyle::BossSiege: {
      const auto* siege = dynamic_cast<const ChatMessageSiegeUIData*>(&item);
      if (siege == nullptr) return nullptr;
      // Here the first entry of the subtype decides, unlike the lists read through Keyed, where
      // the last one does. The order of entries therefore matters in opposite ways.
      for (const StyleSiegePrefab& style : _siegePrefabList)
        if (style.Type == siege->Subtype) return usable(style.Prefab);
      return nullptr;
    }
    case ChatMessageStyle::ClanMine: {
      const auto* mine = dynamic_cast<const ChatMessageClanMineUIData*>(&item);
      return mine ? Keyed(_clanMinePrefabList, mine->Type) : nullptr;
    }
    case ChatMessageStyle::DarkCastle: {
      const auto* castle = dynamic_cast<const ChatMessageDarkCastleUIData*>(&item);
      return castle ? Keyed(_darkCastlePrefabList, castle->Subtype) : nullptr;
    }
    case ChatMessageStyle::RoyalHunt: {
      const auto* lair = dynamic_cast<const ChatMessageRoyalHuntUIData*>(&item);
      return lair ? Keyed(_royalHuntPrefabList, lair->Subtype) : nullptr;
    }
    case ChatMessageStyle::Pomodoro:
    case ChatMessageStyle::Goblins:
    case ChatMessageStyle::Humans:
    case ChatMessageStyle::Undead:
    case ChatMessageStyle::Elves:
    case ChatMessageStyle::Darks:
    case ChatMessageStyle::Aino: {
      const auto* invasion = dynamic_cast<const ChatMessageInvasionUIData*>(&item);
      // The styles of this group share one data type and one entry type; the style selects the
      // list and the subtype selects the entry within it.
      const auto* prefabs = InvasionPrefabs(item.Style());
      return invasion && prefabs ? Keyed(*prefabs, invasion->Subtype) : nullptr;
    }
    default: {
      const platform::TemplateRef* found = nullptr;
      // The same rule as Keyed, written out because these entries are matched by Style and have no
      // Type.
      for (const StylePrefab& entry : _prefabList)
        if (entry.Style == item.Style()) found = entry.Prefab ? &entry.Prefab : nullptr;
      return found;
    }
  }
}

const std::vector<ChatScroller::StylePomodoroPrefab>* ChatScroller::InvasionPrefabs(
    ChatMessageStyle style) const {
  switch (style) {
    case ChatMessageStyle::Pomodoro:
      return &_pomodoroPrefabList;
    case ChatMessageStyle::Goblins:
      return &_goblinsPrefabList;
    case ChatMessageStyle::Humans:
      return &_humansPrefabList;
    case ChatMessageStyle::Undead:
      return &_undeadsPrefabList;
    case ChatMessageStyle::Elves:
      return &_elvesPrefabList;
    case ChatMessageStyle::Darks:
      return &_darksPrefabList;
    case ChatMessageStyle::Aino:
      return &_ainoPrefabList;
    default:
      // SearchPrefab takes null as no template, so a new style of this group needs a case both
      // here and there.
      return nullptr;
  }
}

ChatBaseUIItem* ChatScroller::Measurer(const platform::TemplateRef& prefab) {
  // Copies are kept by the template's name, so templates that share a name are measured on the
  // same copy. When the held reference no longer gives a cell, a new copy is made in its place.
  auto& held = _measurers[prefab.Name()];
  if (ChatBaseUIItem* cell = held.Get()) return cell;
  // Measuring happens on a copy of the template kept out of sight, never on a cell in view.
  platform::Node& made = prefab.Instantiate(&OwnerNode());
  made.SetActive(false);
  held = made.GetComponent<ChatBaseUIItem>();
  return held.Get();
}

float ChatScroller::CellSize(platform::RecyclingList& list, int index) {
  Initialize();
  const platform::TemplateRef* prefab = SearchPrefab(index);
  // A line that cannot be drawn takes no room, which matches the bare cell CellAt gives for it.
  if (prefab == nullptr) return 0;
  ChatBaseUIItem* measurer = Measurer(*prefab);
  if (measurer == nullptr) return 0;
  // The copy measures at the width the list gives its cells, so that a line wraps where it does in view;
  // at the template's own width a line that wraps in view got the place of one line and covered its time.
  if (platform::ScrollRect* scroll = list.Scroll())
    if (platform::RectTransform* content = scroll->Content())
      if (platform::RectTransform* rect = platform::RectTransform::Find(measurer->OwnerNode())) {
        const float width = content->Size().x;
        // A width of 0 means there is nothing sensible to wrap to, so the copy keeps the width it
        // has; an equal width is not set again, since this runs for every line measured.
        if (width > 0 && rect->Size().x != width)
          rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
      }
  const ChatMessageBaseUIData& item = *_items[static_cast<std::size_t>(index)];
  const std::string* text = &item.Message;
  // The height has to be that of the text in view. A left line switched to its translation is
  // measured by the translation, so the same line can have two heights, before and after
  // SwitchTranslation.
  if (const auto* left = dynamic_cast<const ChatMessageLeftUIData*>(&item);
      left && item.Style() == ChatMessageStyle::Left && left->Translation &&
      left->Translation->State == ChatMessageTranslationData::Satte::Translated) {
    text = &left->Translation->Text;
  }
  measurer->SetLocalizationFunc(Localize);
  return measurer->GetHeight(text, nullptr, item.State);
}

platform::RecyclingCell& ChatScroller::CellAt(platform::RecyclingList& list, int index) {
  Initialize();
  const platform::TemplateRef* prefab = SearchPrefab(index);
  // A line with no template of its own takes the system line's, sized to nothing.
  platform::RecyclingCell& cell = list.TakeCell(prefab ? *prefab : _systemPrefab);
  // The cell's class decides what is wired below: each interface it implements gets its action,
  // and the others are passed over.
  auto* chatCell = dynamic_cast<ChatBaseUIItem*>(&cell);
  if (prefab == nullptr || chatCell == nullptr) return cell;
  const ChatData& item = _items[static_cast<std::size_t>(index)];
  chatCell->SetLocalizationFunc(Localize);
  chatCell->SetTimerFunction(Timer);
  chatCell->SetData(*item);
  if (auto* popup = dynamic_cast<IChatMessageWithPopup*>(chatCell)) {
    // Both the surface and the cell must agree to the popup. A refusal sets an empty action
    // instead of skipping the call, so a cell that served another line before does not keep that
    // line's action.
    const bool allowed = Conditions->AllowMessagePopup() && popup->AllowPopup();
    popup->SetupPopupAction(allowed ? MessageAction([this](const model::ChatMessageId& id) { OpenPopup(id); })
                                    : MessageAction());
  }
  if (auto* translation = dynamic_cast<IChatMessageWithTranslation*>(chatCell)) {
    translation->SetupTranslationAction([this](const model::ChatMessageId& id) { SwitchTranslation(id); });
  }
  if (auto* retry = dynamic_cast<IChatMessageRetry*>(chatCell)) {
    retry->SetupRetryAction(
        [this](const model::ChatMessageId& id, bool again) { UnsentMessageCallback(id, again); });
  }
  if (auto* main = dynamic_cast<IChatMessageWithMainAction*>(chatCell)) {
    // Refused unless a case below allows it, so a new style with a main action stays untappable
    // until it gets a case.
    bool allowed = false;
    switch (item->Style()) {
      case ChatMessageStyle::HeroActivated:
        allowed = Conditions->AllowHeroInfoPopup();
        break;
      case ChatMessageStyle::ScienceCompleted:
        allowed = Conditions->AllowScienceInfoPopup();
        break;
      case ChatMessageStyle::BattlerSharedBattle:
        allowed = true;
        break;
      case ChatMessageStyle::BossSiege:
        if (const auto* siege = dynamic_cast<const ChatMessageSiegeUIData*>(item.get())) {
          // Each of the two subtypes has a condition of its own; any other subtype gets no action.
          allowed = siege->Subtype == ChatSiegesMessageType::Siege  ? Conditions->AllowJoinBossSiege()
                    : siege->Subtype == ChatSiegesMessageType::Lair ? Conditions->AllowJoinLairSiege()
                                                                    : false;
        }
        break;
      case ChatMessageStyle::ClanMine:
        allowed = Conditions->AllowClanMineAction();
        break;
      case ChatMessageStyle::DarkCastle:
        allowed = Conditions->AllowDarkCastleAction();
        break;
      case ChatMessageStyle::Recipe:
        allowed = Conditions->AllowLearnRecipe();
        break;
      case ChatMessageStyle::Pomodoro:
      case ChatMessageStyle::Goblins:
      case ChatMessageStyle::Humans:
      case ChatMessageStyle::Undead:
      case ChatMessageStyle::Elves:
      case ChatMessageStyle::Darks:
      case ChatMessageStyle::Aino:
      case ChatMessageStyle::RoyalHunt:
        // The invasion styles and the royal hunt share this one condition.
        allowed = Conditions->AllowRoyalHuntAction();
        break;
      default:
        break;
    }
    // Ingredients are wired whatever the value of allowed, which governs only the main action: a
    // recipe that cannot be learned still reports touches on its ingredients.
    if (auto* recipe = dynamic_cast<ChatMessageRecipeUIItem*>(chatCell)) {
      recipe->SetupIngredientAction(
          [this](const RecipeActionData& touched) { RecipeIngredientAction.Dispatch(touched); });
    }
    main->SetupMainAction(
        allowed ? MessageAction([this](const model::ChatMessageId& id) { MainAction.Dispatch(id); })
                : MessageAction());
  }
  return cell;
}

void ChatScroller::UpdateItems(bool scrollToBottom, bool sizeChanged) {
  Initialize();
  if (platform::RecyclingList* list = List()) list->ReloadData(true);
  (void)sizeChanged;
  // The jump waits for LateUpdate, because the padding there may still change the content's
  // length. The flag is assigned, not added to: a call with false before that frame cancels a jump
  // asked for earlier.
  _scrollToBottom = scrollToBottom;
}

void ChatScroller::UpdateItemsSmooth() {
  Initialize();
  if (platform::RecyclingList* list = List()) list->ReloadData(true);
  // LateUpdate halves the remaining distance on five frames and lands exactly on the sixth: from
  // 320 away it goes to 160, 80, 40, 20, 10 and then 0.
  _smoothFrames = 6;
}

void ChatScroller::RefreshActiveCells() {
  Initialize();
  platform::RecyclingList* list = List();
  if (list == nullptr) return;
  // Filling the cells on screen again repeats every wiring step with the conditions of now.
  for (int i = 0; i < list->NumberOfCells(); ++i) {
    // Only indices that have a cell now are filled again; the rest get the current conditions when
    // CellAt fills them.
    if (list->ActiveCell(i) != nullptr) list->RefreshCell(i);
  }
}

void ChatScroller::JumpToBottom() {
  platform::RecyclingList* list = List();
  if (list == nullptr || _items.empty()) return;
  // Content shorter than the view would give a negative position, so it is held at 0: 300 of
  // content in a view of 500 gives 0, and 900 gives 400.
  list->SetScrollPosition(std::max(0.0F, list->ContentLength() - list->ViewLength()));
}

void ChatScroller::StandAtTheBottom() {
  platform::RecyclingList* list = List();
  if (list == nullptr) return;
  // The list's own start padding is remembered on the first pass, since the code below overwrites
  // it and needs the original as the least value.
  if (!_padStart) _padStart = list->PadStart();
  // A channel's few lines stand at its foot, by the box they are written in, the newest lowest, as a
  // longer talk ends there: the list's start is padded by the height they leave.
  const float lines = list->ContentLength() - list->PadStart();
  // With an original padding of 10, a view of 600 and lines of 200, the padding becomes 400 and
  // the content fills the view exactly. Once the lines reach 700, the difference is -100 and the
  // padding returns to 10.
  const float pad = _items.empty() ? *_padStart : std::max(*_padStart, list->ViewLength() - lines);
  // This runs every frame, so a difference of up to half a unit is let pass; otherwise rounding
  // alone could reload the list again and again.
  if (std::abs(pad - list->PadStart()) <= 0.5F) return;
  list->SetPadding(pad, list->PadEnd());
  // The new padding is set first, then the list is reloaded, and only then is the end computed,
  // from the new length.
  list->ReloadData(true);
  JumpToBottom();
}

void ChatScroller::LateUpdate(const platform::FrameTime&) {
  // Goes first because it can change the content's length, from which both the jump and the glide
  // take their target.
  StandAtTheBottom();
  if (_scrollToBottom) {
    _scrollToBottom = false;
    JumpToBottom();
  }
  if (_smoothFrames > 0) {
    platform::RecyclingList* list = List();
    if (list != nullptr) {
      // The target and the position are read anew on each frame, so a line that arrives during the
      // glide is included. The last step takes the target itself, as halving alone would never
      // reach it.
      const float target = std::max(0.0F, list->ContentLength() - list->ViewLength());
      const float now = list->ScrollPosition();
      list->SetScrollPosition(--_smoothFrames == 0 ? target : now + (target - now) * 0.5F);
    }
  }
}

void ChatScroller::UpdateScroller() {
  if (!_initialized) return;
  platform::RecyclingList* list = List();
  if (list == nullptr) return;
  const float position = list->ScrollPosition();
  if (platform::Button* button = _scrollToBottomButton.Get()) {
    // Enabled only while more than one unit lies hidden below. With content of 1000 and a view of
    // 400 it is on at position 598 and off at 599.
    button->SetInteractable(list->ContentLength() > list->ViewLength() &&
                            position + list->ViewLength() < list->ContentLength() - 1);
  }
  // Pulled down past the top by one and a half pull distances: older lines are wanted.
  const float drag = std::max((-position - 0.5F * _updateDist) / _updateDist, 0.0F);
  if (platform::Label* title = _chatTitle.Get()) title->OwnerNode().SetActive(drag > 0);
  if (drag > 1) {
    if (platform::ScrollRect* scroll = list->Scroll()) scroll->StopMovement();
    // Sent on each call that finds the pull beyond the limit, so one long pull may send it more
    // than once.
    MessagesUpdateRequested.Dispatch();
  }
  // The popup is placed once, in OpenPopup, and does not follow its line; any movement of more
  // than 0.1 since the last call closes it.
  if (std::abs(position - _scrollPosition) > 0.1F) HidePopups();
  _scrollPosition = position;
}

bool ChatScroller::ScrollAtTheBottom() {
  platform::RecyclingList* list = List();
  if (list == nullptr || _items.empty()) return false;
  const float last = CellSize(*list, MessagesCount() - 1);
  // Near enough counts as the bottom: less than a fifth of the last line's height plus one unit
  // may be hidden. For a last line of 100 that is anything under 21. An empty chat answers false.
  return list->ContentLength() - (list->ScrollPosition() + list->ViewLength()) < last / 5 + 1;
}

float ChatScroller::ScrollPositionFromBottom() {
  platform::RecyclingList* list = List();
  if (list == nullptr || _items.empty()) return 0;
  // Measured from the start of the last line, so lines added above do not change it. Read it
  // before adding older lines and give it to SetScrollPositionFromBottom after the reload: last
  // line at 900 and position 500 give 400; with 300 more above, the last line is at 1200 and the
  // position becomes 800.
  return list->PositionOfIndex(MessagesCount() - 1) - list->ScrollPosition();
}

void ChatScroller::SetScrollPositionFromBottom(float value) {
  platform::RecyclingList* list = List();
  if (list == nullptr || _items.empty()) return;
  list->SetScrollPosition(list->PositionOfIndex(MessagesCount() - 1) - value);
}

void ChatScroller::HidePopups() {
  // OpenPopup ignores a tap on the line it remembers, so the id must be forgotten here or the same
  // line could not open its popup again.
  _messageWithCurrentPopup.reset();
  if (ChatMessagePopup* popup = _actionsPopup.Get()) popup->Hide();
}

void ChatScroller::SetLoading(bool isVisible, const std::string* chatTitle) {
  platform::Label* label = _loadingText.Get();
  if (label == nullptr) return;
  // Needs a title and a localizing function as well as the wish to show; lacking any of them, the
  // label is emptied and hidden.
  const bool shown = isVisible && chatTitle != nullptr && Localize;
  label->SetText(shown ? Localize(ChatLoadingKey) + " " + *chatTitle : std::string());
  label->OwnerNode().SetActive(shown);
}

void ChatScroller::SetRequesting(const std::string& chatTitle) {
  // Sets the words only; UpdateScroller shows and hides this label by how far the list is pulled.
  if (platform::Label* title = _chatTitle.Get())
    title->SetText((Localize ? Localize(ChatLoadingKey) : "") + " " + chatTitle);
}

void ChatScroller::OpenPopup(const model::ChatMessageId& id) {
  // Looked up by id because a line's index shifts when lines are added or removed after its cell
  // was wired.
  auto found = std::ranges::find_if(_items, [&id](const ChatData& item) { return item->Id == id; });
  if (found == _items.end()) {
    _messageWithCurrentPopup.reset();
    return;
  }
  // A surface that no longer offers the popup hides it rather than showing it for no line.
  if (!Conditions->AllowMessagePopup()) {
    HidePopups();
    return;
  }
  if (_messageWithCurrentPopup == id) return;
  _messageWithCurrentPopup = id;
  ChatMessagePopup* popup = _actionsPopup.Get();
  const auto* left = dynamic_cast<const ChatMessageLeftUIData*>(found->get());
  if (popup == nullptr || left == nullptr) return;
  // Asked on every opening, so the popup reflects whether the player is ignored now, not when the
  // line arrived.
  const bool ignored = left->Player && left->IsPlayerIgnored && left->IsPlayerIgnored(left->Player->Id);
  platform::RecyclingList* list = List();
  const int index = static_cast<int>(found - _items.begin());
  // The popup is placed by the line's cell, so a line without an active text cell shows none.
  const auto* cell = list ? dynamic_cast<const ChatMessageTextUIItem*>(list->ActiveCell(index)) : nullptr;
  if (cell == nullptr) return;
  popup->SetData(left->Actions, id, left->Player, ignored);
  const auto centre = platform::RectTransform::Of(list->OwnerNode()).WorldCorners();
  // Corners 0 and 2 are taken as opposite ones, so their mean height is the list's middle, which
  // the cell receives along with the popup's offset.
  const float yCenter = (centre[0].y + centre[2].y) * 0.5F;
  const glm::vec3 world = cell->GetPopupPosition(popup->ShowOffset, yCenter);
  // The world point in the parent's rectangle, from whose bottom left corner the popup is anchored.
  platform::Node& node = popup->OwnerNode();
  auto& rect = platform::RectTransform::Of(node);
  glm::vec2 local(world);
  glm::vec2 origin(0.0F);
  if (platform::Node* parent = node.Parent()) {
    local = glm::vec2(parent->InverseTransformPoint(world));
    if (const platform::RectTransform* parentRect = platform::RectTransform::Find(*parent))
      origin = parentRect->LocalRect().Min();
  }
  // With the parent's lower left corner at (-200, -300), a local point of (50, 20) becomes the
  // anchored position (250, 320). This relies on the anchors and pivot that Awake sets to zero.
  rect.SetAnchoredPosition(local - origin);
  // Shown last, once its data and place are set, so it does not appear with those of the previous
  // line.
  popup->Show();
}

void ChatScroller::UnsentMessageCallback(const model::ChatMessageId& id, bool retry) {
  (retry ? UnsentMessageRetried : UnsentMessageDeleted).Dispatch(id);
}

void ChatScroller::SwitchTranslation(const model::ChatMessageId& id) {
  auto found = std::ranges::find_if(_items, [&id](const ChatData& item) { return item->Id == id; });
  if (found == _items.end()) return;
  auto* left = dynamic_cast<ChatMessageLeftUIData*>(found->get());
  // Lines other than left ones, and left lines without a translation, are passed over without an
  // event.
  if (left == nullptr || !left->Translation) return;
  // Switched before the event goes out, so listeners already find the new state. The list is not
  // reloaded here, though the line's height may have changed.
  left->Translation->Switch();
  TranslationAction.Dispatch(id);
}

void ChatScroller::StylePrefab::Describe(platform::Fields<StylePrefab>& f) {
  f.Optional("Style", &StylePrefab::Style).Optional("Prefab", &StylePrefab::Prefab);
}

void ChatScroller::StyleSiegePrefab::Describe(platform::Fields<StyleSiegePrefab>& f) {
  f.Optional("Type", &StyleSiegePrefab::Type).Optional("Prefab", &StyleSiegePrefab::Prefab);
}

void ChatScroller::StyleLeftPrefab::Describe(platform::Fields<StyleLeftPrefab>& f) {
  f.Optional("Type", &StyleLeftPrefab::Type)
      .Optional("Prefab", &StyleLeftPrefab::Prefab)
      .Optional("PrefabVariant", &StyleLeftPrefab::PrefabVariant);
}

void ChatScroller::StyleClanMinePrefab::Describe(platform::Fields<StyleClanMinePrefab>& f) {
  f.Optional("Type", &StyleClanMinePrefab::Type).Optional("Prefab", &StyleClanMinePrefab::Prefab);
}

void ChatScroller::StyleDarkCastlePrefab::Describe(platform::Fields<StyleDarkCastlePrefab>& f) {
  f.Optional("Type", &StyleDarkCastlePrefab::Type).Optional("Prefab", &StyleDarkCastlePrefab::Prefab);
}

void ChatScroller::StyleRoyalHuntPrefab::Describe(platform::Fields<StyleRoyalHuntPrefab>& f) {
  f.Optional("Type", &StyleRoyalHuntPrefab::Type).Optional("Prefab", &StyleRoyalHuntPrefab::Prefab);
}

void ChatScroller::StylePomodoroPrefab::Describe(platform::Fields<StylePomodoroPrefab>& f) {
  f.Optional("Type", &StylePomodoroPrefab::Type).Optional("Prefab", &StylePomodoroPrefab::Prefab);
}

void ChatScroller::Describe(platform::Fields<ChatScroller>& f) {
  // The list and the left, right and system templates are required. The system one also stands in
  // for a line that has no template, in CellAt. The other parts may be absent: references are
  // checked for null where they are used, and an empty template leads to null in SearchPrefab.
  f.Required("_list", &ChatScroller::_list)
      .Optional("_scrollToBottomButton", &ChatScroller::_scrollToBottomButton)
      .Required("_leftPrefab", &ChatScroller::_leftPrefab)
      .Optional("_leftVariantPrefab", &ChatScroller::_leftVariantPrefab)
      .Required("_rightPrefab", &ChatScroller::_rightPrefab)
      .Required("_systemPrefab", &ChatScroller::_systemPrefab)
      .Optional("_textPrefab", &ChatScroller::_textPrefab)
      .Optional("_iconPrefab", &ChatScroller::_iconPrefab)
      .Optional("_btlSharePrefab", &ChatScroller::_btlSharePrefab)
      .Optional("_leftPrefabList", &ChatScroller::_leftPrefabList)
      .Optional("_prefabList", &ChatScroller::_prefabList)
      .Optional("_siegePrefabList", &ChatScroller::_siegePrefabList)
      .Optional("_clanMinePrefabList", &ChatScroller::_clanMinePrefabList)
      .Optional("_darkCastlePrefabList", &ChatScroller::_darkCastlePrefabList)
      .Optional("_royalHuntPrefabList", &ChatScroller::_royalHuntPrefabList)
      .Optional("_pomodoroPrefabList", &ChatScroller::_pomodoroPrefabList)
      .Optional("_ainoPrefabList", &ChatScroller::_ainoPrefabList)
      .Optional("_goblinsPrefabList", &ChatScroller::_goblinsPrefabList)
      .Optional("_humansPrefabList", &ChatScroller::_humansPrefabList)
      .Optional("_elvesPrefabList", &ChatScroller::_elvesPrefabList)
      .Optional("_undeadsPrefabList", &ChatScroller::_undeadsPrefabList)
      .Optional("_darksPrefabList", &ChatScroller::_darksPrefabList)
      .Optional("_loadingText", &ChatScroller::_loadingText)
      .Optional("_chatTitle", &ChatScroller::_chatTitle)
      .Optional("_updateDist", &ChatScroller::_updateDist)
      .Optional("_actionsPopup", &ChatScroller::_actionsPopup);
}

}  // namespace orvik::features::chat
