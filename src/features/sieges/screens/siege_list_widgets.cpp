/*
 * Writes siege data onto the nodes of the list screen: a row per boss, and around the rows the
 * search buttons, the hints, the week's end and the big-boss block. Rows are pooled and addressed
 * by index: Resize() makes those lacking, SetSiegeData() fills one and HideSiege() puts it away.
 * Clicks leave as events, a row's through the callback that Resize() sets on it. State set by one
 * call steers later ones, so a redraw goes from rows to ShowEmpty(), then ToggleSiegeFinished(),
 * SetSiegeFindHint() and at last FitToRows(), which measures what is active.
 */
#include "features/sieges/screens/siege_list_widgets.h"

#include <algorithm>
#include <cmath>

#include "config/heroes/battler_hero_entry.h"
#include "features/heroes/hero_cells.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/slider.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::sieges {

using platform::SetActive;
using platform::SetText;

namespace {

// Falls back to the key when the text is empty, so that a missing translation shows as its key and
// not as a blank. It is also handed to FormatTimer() for the timers' words.
std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

void SetInteractable(const generic::Ref<gui::ActionButton>& button, bool value) {
  if (auto* b = button.Get()) b->SetInteractable(value);
}

// The closure keeps a reference to the event, not a copy, so the event has to outlive the
// subscription; Init() passes members of the very widget it names as owner. A button the layout
// lacks is skipped.
void Bind(const generic::Ref<gui::ActionButton>& button, platform::Component* owner,
          const generic::Enevt<>& event) {
  if (auto* b = button.Get())
    b->Subscribe(generic::Handler<>::Closure(owner, [&event] { event.Dispatch(); }));
}

}  // namespace

// Both buttons share one handler, since SetInfo() shows the root of at most one of them and the
// click carries only the row's id.
void BossSiegeUIItem::Awake() {
  if (auto* attack = _attackButton.Get())
    attack->Subscribe(generic::Handler<>(this, &BossSiegeUIItem::OnButtonClick));
  if (auto* summon = _summonButton.Get())
    summon->Subscribe(generic::Handler<>(this, &BossSiegeUIItem::OnButtonClick));
}

// `id` pairs the siege's own id with the row's index; OnButtonClick() sends the first to the
// callback and the second to the event.
void BossSiegeUIItem::SetData(std::pair<std::string, std::int32_t> id, const std::string& title,
                              const std::string& icon, const std::string& avatar,
                              const model::HeroFrameData& frame, std::int64_t hp, std::int64_t hpLimit,
                              std::int64_t points, std::int32_t players, std::int32_t playersLimit) {
  _id = std::move(id);
  SetText(_title, title);
  if (auto* portrait = _portrait.Get()) portrait->SetData(icon, avatar, frame);
  SetText(_barText, generic::BigNumber::Grouped(static_cast<double>(hp)) + " / " +
                        generic::BigNumber::Grouped(static_cast<double>(hpLimit)));
  // The bar takes a share of the whole, so 250 of 1000 hit points gives 0.25. A limit of 0 gives
  // an empty bar rather than a division by zero.
  if (auto* slider = _hpSlider.Get())
    slider->SetValue(hpLimit > 0 ? static_cast<float>(hp) / static_cast<float>(hpLimit) : 0.0f, false);
  SetText(_points, generic::BigNumber::Grouped(static_cast<double>(points)));
  // A negative count means that the number of players isn't shown: 3 of 10 reads "3 / 10", while
  // -1 of 10 reads just "10".
  SetText(_players, players < 0 ? std::to_string(playersLimit)
                                : std::to_string(players) + " / " + std::to_string(playersLimit));
}

// Anything but Personal gets the normal colours. Rows are reused, so both colours are written each
// time and not only for personal bosses.
void BossSiegeUIItem::SetColors(BossType type) {
  const bool personal = type == BossType::Personal;
  if (auto* back = _background.Get()) back->SetColor(personal ? _personalColor : _normalColor);
  if (auto* bottom = _bottomBackground.Get())
    bottom->SetColor(personal ? _personalBottomColor : _normalBottomColor);
}

// The three roots exclude one another: None stands for the attack button, Summon for the summon
// button and Label for a line of text in their place. Both buttons get the same enabled state,
// whichever is shown.
void BossSiegeUIItem::SetInfo(InfoType type, const std::string& label, bool enableButtons) {
  SetActive(_labelRoot, type == InfoType::Label);
  SetActive(_attackRoot, type == InfoType::None);
  SetActive(_summonRoot, type == InfoType::Summon);
  SetInteractable(_attackButton, enableButtons);
  SetInteractable(_summonButton, enableButtons);
  if (type == InfoType::Label) SetText(_label, label);
}

void BossSiegeUIItem::SetTime(double seconds) {
  SetText(_timer, ui::UIHelper::FormatTimer(std::max(seconds, 0.0), 2, &Localized));
  // Undoes NoTime(), which switches the timer's node off; without this a reused row would keep its
  // timer hidden.
  if (auto* timer = _timer.Get()) timer->OwnerNode().SetActive(true);
}

// A boss with no time running shows no timer at all: a lone dash over its button reads as a fault.
void BossSiegeUIItem::NoTime() {
  SetText(_timer, "-");
  if (auto* timer = _timer.Get()) timer->OwnerNode().SetActive(false);
}

void BossSiegeUIItem::OnButtonClick() {
  // The callback is optional and is tested first, while the event is dispatched either way.
  if (Clicked) Clicked(_id.first);
  OnClick.Dispatch(_id.second);
}

// The required parts are what a row needs to show a boss at all. A layout may lack the optional
// buttons, roots and backgrounds, as the setters above pass over a part that isn't there.
void BossSiegeUIItem::Describe(platform::Fields<BossSiegeUIItem>& f) {
  f.Required("_title", &BossSiegeUIItem::_title)
      .Required("_hpSlider", &BossSiegeUIItem::_hpSlider)
      .Required("_timer", &BossSiegeUIItem::_timer)
      .Required("_points", &BossSiegeUIItem::_points)
      .Required("_barText", &BossSiegeUIItem::_barText)
      .Required("_players", &BossSiegeUIItem::_players)
      .Required("_portrait", &BossSiegeUIItem::_portrait)
      .Optional("_background", &BossSiegeUIItem::_background)
      .Optional("_bottomBackground", &BossSiegeUIItem::_bottomBackground)
      .Optional("_attackButton", &BossSiegeUIItem::_attackButton)
      .Optional("_summonButton", &BossSiegeUIItem::_summonButton)
      .Optional("_label", &BossSiegeUIItem::_label)
      .Optional("_attackRoot", &BossSiegeUIItem::_attackRoot)
      .Optional("_summonRoot", &BossSiegeUIItem::_summonRoot)
      .Optional("_labelRoot", &BossSiegeUIItem::_labelRoot)
      .Optional("_normalColor", &BossSiegeUIItem::_normalColor)
      .Optional("_personalColor", &BossSiegeUIItem::_personalColor)
      .Optional("_normalBottomColor", &BossSiegeUIItem::_normalBottomColor)
      .Optional("_personalBottomColor", &BossSiegeUIItem::_personalBottomColor);
}

void BossSiegesWidget::Init() {
  // Guards against a second call, which would subscribe the buttons again.
  if (_bound) return;
  _bound = true;
  Bind(_findButton, this, FindBossSiegeClicked);
  Bind(_findPersonalButton, this, ShowPersonalSiegeClicked);
  Bind(_summonItemsButton, this, ShowSummonItems);
  Bind(_backButton, this, HideSiegesClicked);
  Bind(_decksButton, this, EditPartyClicked);
  Bind(_rulesButton, this, ShowRules);
}

// Only ever adds rows: with 2 held and 5 asked for it makes 3, and with 5 held and 2 asked for it
// makes none and leaves the surplus to HideSiege(). It also restores the order within the items
// root: big boss, rows, hint, week's end.
void BossSiegesWidget::Resize(int siegeItems) {
  auto* parent = _itemsRoot.Get();
  if (!parent) return;
  // The rows' callbacks hold this reference and not a bare `this`, and look the widget up again on
  // each click.
  generic::Ref<BossSiegesWidget> self(this);
  if (auto* big = _bigBossRoot.Get(); big && big->Parent() == parent) big->SetAsFirstSibling();
  while (static_cast<int>(_items.size()) < siegeItems) {
    platform::Node& node = _itemPrefab.Instantiate(parent);
    auto* item = node.GetComponent<BossSiegeUIItem>();
    // A prefab without the row component can't fill the pool. The loop has to be left here, as
    // _items would not grow and its condition would stay true.
    if (!item) {
      node.Destroy();
      return;
    }
    item->Clicked = [self](const std::string& id) {
      if (auto* widget = self.Get()) widget->SiegeClicked.Dispatch(id);
    };
    // A new row stays hidden until SetSiegeData() switches it on, so an unfilled prefab is never
    // shown.
    node.SetActive(false);
    _items.emplace_back(item);
  }
  // New rows are added behind the hint and the week's end, so both are moved back to the end, the
  // week's end last. Either is left alone when the layout keeps it outside the items root.
  if (auto* hint = _hintRoot.Get(); hint && hint->Parent() == parent) hint->SetAsLastSibling();
  if (auto* finished = _finishedRoot.Get(); finished && finished->Parent() == parent)
    finished->SetAsLastSibling();
}

// Gives null for an index outside the pool; the row setters below test for it and then do nothing.
BossSiegeUIItem* BossSiegesWidget::Item(int index) const {
  if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
  return _items[static_cast<std::size_t>(index)].Get();
}

void BossSiegesWidget::SetSiegeData(int index, const std::string& id, const std::string& title,
                                    const std::string& icon, const std::string& avatar,
                                    const model::HeroFrameData& frame, std::int64_t hp, std::int64_t hpLimit,
                                    std::int64_t points, std::int32_t players, std::int32_t playersLimit,
                                    bool personal) {
  auto* item = Item(index);
  if (!item) return;
  item->OwnerNode().SetActive(true);
  // The index goes in beside the id, so the row's event reports the position it was last filled
  // at.
  item->SetData({id, index}, title, icon, avatar, frame, hp, hpLimit, points, players, playersLimit);
  item->SetColors(personal ? BossSiegeUIItem::BossType::Personal : BossSiegeUIItem::BossType::None);
  item->SetInfo(BossSiegeUIItem::InfoType::None, std::string(), true);
  // Under a short list the war table stands whatever the bosses, each pictured on its own row.
  if (index == 0)
    if (auto* under = _underList.Get()) under->SetWanted(true);
}

void BossSiegesWidget::SetSiegeTime(int index, double seconds) {
  if (auto* item = Item(index)) item->SetTime(std::max(seconds, 0.0));
}

void BossSiegesWidget::HideSiege(int index) {
  if (auto* item = Item(index)) item->OwnerNode().SetActive(false);
  // Row 0 alone speaks for the picture under the list: filling it asks for the picture and hiding
  // it withdraws it, while the other rows leave it as it is.
  if (index != 0) return;
  if (auto* under = _underList.Get()) under->SetWanted(false);
}

void BossSiegesWidget::ShowEmpty(bool empty) {
  // Remembered for SetSiegeFindHint(), which chooses by it where the hint is written, so this call
  // has to come first in a redraw.
  _empty = empty;
  if (empty)
    if (auto* under = _underList.Get()) under->SetWanted(false);
  SetActive(_emptyText, empty);
  // The empty list's picture is wanted only together with its text; a layout without _emptyText
  // never asks for it.
  if (auto* under = _emptyUnder.Get()) under->SetWanted(empty && _emptyText);
}

// True only when the list is empty and the layout has a text for that; otherwise the hint stays in
// its own row.
bool BossSiegesWidget::SaidUnderThePicture() const { return _empty && _emptyText; }

// Where the layout has an _emptyText the hint goes there and the info row stays off. A blank hint
// then leaves that text untouched, so the list's blank hint on each redraw doesn't wipe it; in
// other layouts a blank hint hides the info row.
void BossSiegesWidget::SetHint(const std::string& hint) {
  const bool blank = generic::IsBlank(hint);
  if (_emptyText) {
    SetActive(_infoRoot, false);
    if (!blank) SetText(_emptyText, hint);
    return;
  }
  SetActive(_infoRoot, !blank);
  if (!blank) SetText(_infoText, hint);
}

void BossSiegesWidget::SetSiegeFindHint(bool isActive, int, const std::string& hintText,
                                        const std::string& finishedText, double time, bool showButton) {
  SetActive(_hintRoot, isActive);
  SetText(_hintText, hintText);
  // An empty list says why under its picture, where the rows over it said it again; the week's end
  // stays in its row.
  const bool below = SaidUnderThePicture();
  // Only the line of text gives way to the one under the picture; the row holding it still follows
  // `isActive`.
  SetActive(_hintText, !below);
  if (below) {
    SetText(_emptyText, isActive ? hintText : finishedText);
    SetActive(_finishedRoot, false);
  }
  SetText(_timerText, ui::UIHelper::FormatTimer(std::max(time, 0.0), 2, &Localized));
  SetText(_finishedText, finishedText);
  // The three ways to get a boss open and close together, so at the siege limit none of them can
  // be pressed, though the hint is still shown.
  SetInteractable(_findButton, showButton);
  SetInteractable(_findPersonalButton, showButton);
  SetInteractable(_summonItemsButton, showButton);
}

// Swaps the hint and its timer for the week's end. SetSiegeFindHint() writes the hint and finished
// rows again afterwards, so this must not be called after it.
void BossSiegesWidget::ToggleSiegeFinished(bool value) {
  SetActive(_hintRoot, !value);
  SetActive(_timerRoot, !value);
  SetActive(_finishedRoot, value);
}

void BossSiegesWidget::SetBigBossInfo(BigBossState state, double leftSeconds,
                                      const std::shared_ptr<const config::BattlerHeroEntry>& bossHero) {
  auto* portrait = _bigBossPortrait.Get();
  // The portrait marks whether the layout has a big-boss block at all; without it nothing here is
  // touched, not even the block's root.
  if (!portrait) return;
  SetActive(_bigBossRoot, true);
  // A picture needs a hero with at least an icon or an avatar, and the week's end shows none. The
  // name hangs on the same test, so a hero without pictures is not named either.
  const bool picture =
      bossHero && state != BigBossState::End && !(bossHero->Avatar.empty() && bossHero->Icon.empty());
  portrait->OwnerNode().SetActive(picture);
  if (picture) portrait->SetData(bossHero->Icon, bossHero->Avatar, model::HeroFrameData{});
  // The coming calamity is named over its countdown or its call, and the texts stand under the name.
  const bool named = picture && !bossHero->NameID.empty();
  SetActive(_bigBossName, named);
  if (named) SetText(_bigBossName, Localized(bossHero->NameID));
  // Moves a text's top edge to make room for the name: the top offset is -50 under a name and -8
  // without one, 42 units apart. The left and right offsets stay as the layout has them, and the
  // bottom is set to 8.
  const auto underName = [named](platform::Node* text) {
    if (auto* rect = text != nullptr ? platform::RectTransform::Find(*text) : nullptr)
      rect->SetOffsets(glm::vec2(rect->OffsetMin().x, 8),
                       glm::vec2(rect->OffsetMax().x, named ? -50.0F : -8.0F));
  };
  underName(_bigBossTimerRow.Get());
  underName(_bigBossRightText ? &_bigBossRightText->OwnerNode() : nullptr);
  // Soon, Till and End each set the same four parts, on or off, so nothing of the former state is
  // left standing.
  switch (state) {
    case BigBossState::Soon:
      SetActive(_bigBossCenterText, false);
      SetActive(_bigBossRightText, false);
      SetActive(_bigBossTimerLabel, true);
      SetActive(_bigBossTimer, true);
      SetText(_bigBossTimer, ui::UIHelper::FormatTimer(std::max(leftSeconds, 0.0), 2, &Localized));
      break;
    case BigBossState::Till:
      SetActive(_bigBossRightText, true);
      SetActive(_bigBossTimerLabel, false);
      SetActive(_bigBossTimer, false);
      SetActive(_bigBossCenterText, false);
      break;
    case BigBossState::End:
      SetActive(_bigBossCenterText, true);
      SetActive(_bigBossTimerLabel, false);
      SetActive(_bigBossTimer, false);
      SetActive(_bigBossRightText, false);
      break;
    // Leaves the four texts as the last state set them; only the root, the picture and the name
    // were updated above.
    case BigBossState::None:
      break;
  }
}

void BossSiegesWidget::SetSummonItemsBtnState(bool show) {
  // Switches the button's parent and not the button, so whatever shares that node goes with it.
  // Whether the button can be pressed is a separate matter, set by SetSiegeFindHint().
  if (auto* button = _summonItemsButton.Get())
    if (auto* parent = button->OwnerNode().Parent()) parent->SetActive(show);
}

void BossSiegesWidget::SetAttackPartyIndex(std::int32_t index, bool hasUnits) {
  if (auto* marker = _deckButton.Get()) marker->SetSelectedDeck(index, hasUnits);
}

void BossSiegesWidget::Show() { SetActive(_root, true); }
void BossSiegesWidget::Hide() { SetActive(_root, false); }

// Reads the root's own flag, so it stays true while a node above it is inactive. The mediator's
// redraw and ticker skip their work when this is false.
bool BossSiegesWidget::Visible() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Counts the rows now switched on, not the pool: with 5 rows made and 3 hidden it gives 2.
int BossSiegesWidget::Count() const {
  return static_cast<int>(std::ranges::count_if(_items, [](const auto& ref) {
    auto* item = ref.Get();
    return item && item->OwnerNode().ActiveSelf();
  }));
}

void BossSiegesWidget::ResetPosition(bool toBottom) {
  // The normalized position runs from 0 at the bottom to 1 at the top.
  if (auto* scroller = _scroller.Get()) scroller->SetVerticalNormalizedPosition(toBottom ? 0.0f : 1.0f);
}

// Fits the frame to the sizes as they stand, without forcing a layout pass as a redraw does.
void BossSiegesWidget::FollowLayout() { FitToRows(false); }

void BossSiegesWidget::FitToRows(bool layOutNow) {
  auto* scroller = _scroller.Get();
  auto* items = _itemsRoot ? platform::RectTransform::Find(*_itemsRoot.Get()) : nullptr;
  auto* frame = scroller != nullptr ? platform::RectTransform::Find(scroller->OwnerNode()) : nullptr;
  if (frame == nullptr || items == nullptr) return;
  // Taken once, before the frame's bottom is first moved. Later calls measure from this mark;
  // taken anew each time, it would be the already raised edge, and the frame could not grow back.
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  // Rows switched on or off in this redraw change the height only after a layout pass, so without
  // it the old height would be measured below.
  if (layOutNow) platform::LayoutRebuilder::ForceRebuildImmediate(*items);
  // A frame with no row in it draws no bare strip over what an empty list says.
  bool bare = true;
  // Looks at each child of the items root, not only the boss rows, and stops at the first active
  // one; a visible hint or big-boss block is enough to keep the frame drawn.
  for (std::size_t i = 0; i < _itemsRoot->ChildCount() && bare; ++i)
    bare = !_itemsRoot->Child(i).ActiveSelf();
  // The image should be enabled exactly when the frame is not bare, so an equal pair means it is
  // in the wrong state. It is written only then, not on each call.
  if (auto* drawn = scroller->OwnerNode().GetComponent<platform::CanvasImage>())
    if (drawn->Enabled() == bare) drawn->SetEnabled(!bare);
  // What the frame would leave under its rows: the picture takes it where it has room to show. A
  // height too short for the picture stays in the frame, whose rows then nearly fill it, rather than
  // standing as an empty strip under it.
  const float full = frame->Size().y + ui::FrameRaise(*frame, *_fullOffsetMin);
  // The part of the frame's height that the viewport doesn't cover. With a full height of 800, a
  // border of 20 and rows 300 high, 480 is spare for the picture.
  const float border = frame->Size().y - scroller->Viewport().Size().y;
  const float spare = full - (items->Size().y + border);
  ui::PictureUnderList* under = _underList.Get();
  // A raise of 0 puts the frame back to its full height. The frame shrinks to its rows when the
  // picture fits, and also when none is wanted.
  if (under != nullptr && under->Wanted() && !under->FitsIn(spare))
    ui::RaiseFrameBottom(*frame, *_fullOffsetMin, 0);
  else
    ui::FitFrameToContent(*frame, *_fullOffsetMin, *scroller, items->Size().y);
  // Laid out at once, the picture stands under the frame in the frame the list first shows.
  if (layOutNow && under != nullptr) under->Place();
}

// Only the root, the items root and the row prefab are required. Optional parts change how the
// widget behaves: without _scroller the frame is never fitted, without _bigBossPortrait the
// big-boss block is never updated, and without _emptyText hints go to the info row.
void BossSiegesWidget::Describe(platform::Fields<BossSiegesWidget>& f) {
  f.Required("_root", &BossSiegesWidget::_root)
      .Required("_itemsRoot", &BossSiegesWidget::_itemsRoot)
      .Required("_itemPrefab", &BossSiegesWidget::_itemPrefab)
      .Optional("_scroller", &BossSiegesWidget::_scroller)
      .Optional("_findButton", &BossSiegesWidget::_findButton)
      .Optional("_findPersonalButton", &BossSiegesWidget::_findPersonalButton)
      .Optional("_summonItemsButton", &BossSiegesWidget::_summonItemsButton)
      .Optional("_backButton", &BossSiegesWidget::_backButton)
      .Optional("_decksButton", &BossSiegesWidget::_decksButton)
      .Optional("_rulesButton", &BossSiegesWidget::_rulesButton)
      .Optional("_deckButton", &BossSiegesWidget::_deckButton)
      .Optional("_hintRoot", &BossSiegesWidget::_hintRoot)
      .Optional("_hintText", &BossSiegesWidget::_hintText)
      .Optional("_infoRoot", &BossSiegesWidget::_infoRoot)
      .Optional("_infoText", &BossSiegesWidget::_infoText)
      .Optional("_timerRoot", &BossSiegesWidget::_timerRoot)
      .Optional("_timerText", &BossSiegesWidget::_timerText)
      .Optional("_finishedRoot", &BossSiegesWidget::_finishedRoot)
      .Optional("_finishedText", &BossSiegesWidget::_finishedText)
      .Optional("_bigBossRoot", &BossSiegesWidget::_bigBossRoot)
      .Optional("_underList", &BossSiegesWidget::_underList)
      .Optional("_emptyUnder", &BossSiegesWidget::_emptyUnder)
      .Optional("_emptyText", &BossSiegesWidget::_emptyText)
      .Optional("_bigBossPortrait", &BossSiegesWidget::_bigBossPortrait)
      .Optional("_bigBossTimerLabel", &BossSiegesWidget::_bigBossTimerLabel)
      .Optional("_bigBossTimer", &BossSiegesWidget::_bigBossTimer)
      .Optional("_bigBossCenterText", &BossSiegesWidget::_bigBossCenterText)
      .Optional("_bigBossRightText", &BossSiegesWidget::_bigBossRightText)
      .Optional("_bigBossName", &BossSiegesWidget::_bigBossName)
      .Optional("_bigBossTimerRow", &BossSiegesWidget::_bigBossTimerRow);
}

}  // namespace orvik::features::sieges
