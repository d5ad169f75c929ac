#include "features/sieges/screens/siege_attack_widget.h"

#include <algorithm>

#include "engine/orientation/orientation.h"
#include "features/heroes/hero_cells.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/slider.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::sieges {

using platform::SetActive;
using platform::SetText;

namespace {

std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

void Bind(const generic::Ref<gui::ActionButton>& button, platform::Component* owner,
          const generic::Enevt<>& event) {
  if (auto* b = button.Get())
    b->Subscribe(generic::Handler<>::Closure(owner, [&event] { event.Dispatch(); }));
}

void SetInteractable(const generic::Ref<gui::ActionButton>& button, bool value) {
  if (auto* b = button.Get()) b->SetInteractable(value);
}

// The room above and below the line that says nobody has attacked yet.
constexpr float kEmptyMargin = 32.0F;

void ShowCounters(const std::vector<generic::Ref<platform::Node>>& counters, std::int32_t count) {
  for (std::size_t i = 0; i < counters.size(); ++i)
    if (auto* node = counters[i].Get())
      if (auto* graphic = node->GetComponent<platform::Graphic>())
        graphic->SetRenderAlpha(static_cast<std::int32_t>(i) < count ? 1.0f : 0.25f);
}

}  // namespace

void SiegesAttackWidget::Awake() {
  Bind(_chatButton, this, ChatButtonClicked);
  Bind(_attackButton, this, NormalAttackClicked);
  Bind(_powerAttackButton, this, PowerAttackClicked);
  Bind(_replayButton, this, ReplayButtonClicked);
  Bind(_backButton, this, ReturnBackClicked);
  Bind(_decksButton, this, EditPartyClicked);
  Bind(_restoreButton, this, RestoreClicked);
  Bind(_labyrinthRestoreButton, this, RestoreClicked);
}

void SiegesAttackWidget::Init(Clock clock) {
  if (auto* list = _scroller.Get()) list->SetSource(this);
  _clock = std::move(clock);
}

void SiegesAttackWidget::Show() { SetActive(_root, true); }
void SiegesAttackWidget::Hide() { SetActive(_root, false); }

bool SiegesAttackWidget::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

const platform::Node* SiegesAttackWidget::RestoreButton() const {
  for (const auto* button : {_labyrinthRestoreButton.Get(), _restoreButton.Get()})
    if (button != nullptr) return &button->OwnerNode();
  return nullptr;
}

void SiegesAttackWidget::SetAttackData(const std::string& title, std::int64_t hp, std::int64_t hpLimit,
                                       std::int64_t points, const std::string& icon,
                                       const std::string& avatar, const model::HeroFrameData& frame,
                                       std::int32_t playersCount, std::int32_t playersLimit,
                                       bool resetScroll) {
  // A boss with no picture of its own is not drawn large beside the page as an empty frame; under a
  // short list the siege's field stands whatever the boss, whose picture the panel's head shows. The
  // boss drawn large beside the page is not drawn a second time small in the head over its name.
  const bool pictured = !icon.empty() || !avatar.empty();
  const bool beside = Beside();
  if (auto* portrait = _portrait.Get()) {
    portrait->SetData(icon, avatar, frame);
    portrait->OwnerNode().SetActive(!(beside && pictured));
  }
  if (auto* large = _bossBesidePortrait.Get(); large != nullptr && beside && pictured)
    large->SetData(icon, avatar, frame);
  if (auto* under = _underList.Get()) under->SetWanted(!beside);
  SetActive(_bossBeside, beside && pictured);
  SetText(_title, title);
  SetText(_score, generic::BigNumber::Grouped(static_cast<double>(points)));
  SetText(_players, std::to_string(playersCount) + " / " + std::to_string(playersLimit));
  if (auto* slider = _hpSlider.Get())
    slider->SetValue(hpLimit > 0 ? static_cast<float>(hp) / static_cast<float>(hpLimit) : 0.0f, false);
  SetText(_barText, generic::BigNumber::Grouped(static_cast<double>(hp)) + " / " +
                        generic::BigNumber::Grouped(static_cast<double>(hpLimit)));
  SetActive(_emptyList, _rows.empty());
  if (auto* list = _scroller.Get()) {
    list->SetSource(this);
    ListAtWholeHeight(*list);
    list->ReloadData(!resetScroll);
    // A few rows do not stand over an empty frame: the frame ends under its last row, or under the
    // line that says nobody has attacked yet.
    float wanted = list->ContentLength();
    if (_rows.empty()) {
      auto* empty = _emptyList ? platform::RectTransform::Find(*_emptyList.Get()) : nullptr;
      wanted = empty != nullptr ? empty->Size().y + 2 * kEmptyMargin : wanted;
    }
    EndTheList(*list, wanted);
  }
}

bool SiegesAttackWidget::Beside() const {
  return _bossShareInWide > 0 && _bossBeside && _page && engine::OR::Landscape();
}

void SiegesAttackWidget::ListAtWholeHeight(platform::RecyclingList& list) {
  auto* frame = platform::RectTransform::Find(list.OwnerNode());
  auto* whole = _root ? platform::RectTransform::Find(*_root.Get()) : nullptr;
  if (auto* page = Beside() && whole ? platform::RectTransform::Find(*_page.Get()) : nullptr) {
    // The boss over its share of the width at the left, above the buttons' row, and the page in the
    // rest beside it, drawn larger about its middle by `_pageScaleInWide` so that it reads across the
    // wide screen as it does on the tall one.
    const glm::vec2 size = whole->Size();
    if (auto* boss = platform::RectTransform::Find(*_bossBeside.Get())) {
      boss->SetAnchors(glm::vec2(0, 0), glm::vec2(_bossShareInWide, 1));
      boss->SetOffsets(glm::vec2(24, 104), glm::vec2(0, -24));
    }
    const float scale = std::max(1.0F, _pageScaleInWide);
    const glm::vec2 middle((_bossShareInWide + 1) / 2, 0.5F);
    page->SetAnchors(middle, middle);
    page->SetPivot(glm::vec2(0.5F, 0.5F));
    _pageSize = glm::vec2((1 - _bossShareInWide) * size.x, size.y) / scale;
    page->SetSize(*_pageSize);
    page->OwnerNode().SetLocalScale(glm::vec3(scale, scale, 1));
    platform::LayoutRebuilder::ForceRebuildImmediate(*page);
  }
  if (frame != nullptr) {
    ui::FrameAtWholeHeight(*frame, _fullOffsetMin);
    platform::LayoutRebuilder::ForceRebuildImmediate(*frame);
  }
}

void SiegesAttackWidget::EndTheList(platform::RecyclingList& list, float wanted) {
  auto* frame = platform::RectTransform::Find(list.OwnerNode());
  if (auto* page = Beside() && _pageSize ? platform::RectTransform::Find(*_page.Get()) : nullptr) {
    // Beside the boss, the boss's block over the list and the attacks under it close in about it, so
    // that the three stand together in the middle of the page's height rather than over an empty foot.
    const float spare = list.ViewLength() - wanted;
    if (spare <= 0.5F) return;
    page->SetSize(*_pageSize - glm::vec2(0, spare));
    platform::LayoutRebuilder::ForceRebuildImmediate(*page);
    list.ReloadData(true);
    return;
  }
  // The boss takes the height the frame leaves where it has room to show; a height too short for it
  // stays in the frame, whose rows then nearly fill it, rather than standing as an empty strip under it.
  const ui::PictureUnderList* under = _underList.Get();
  const bool squeezed = under != nullptr && under->Wanted() && !under->FitsIn(list.ViewLength() - wanted);
  if (frame != nullptr && !squeezed) ui::EndFrameUnder(list, *frame, *_fullOffsetMin, wanted);
}

void SiegesAttackWidget::SetAttackRestoreTime(bool isActive, Sharing sharing, bool canShowReplay,
                                              double bossTime, std::optional<double> restoreTime,
                                              std::int32_t count, std::int32_t powerCount) {
  SetActive(_inactiveRoot, !isActive);
  SetActive(_activeRoot, isActive);
  SetText(_time, bossTime <= 0 ? std::string("-") : ui::UIHelper::FormatTimer(bossTime, 2, &Localized));
  // A boss whose time has run out shows no hourglass over a dash.
  SetActive(_timeRoot, bossTime > 0);
  if (auto* chat = _chatButton.Get()) {
    chat->OwnerNode().SetActive(sharing != Sharing::Disabled);
    chat->SetInteractable(sharing == Sharing::Enabled && isActive);
  }
  // A fallen or fled boss is attacked no more: its attack buttons go with the attacks' row.
  for (const auto* button : {&_attackButton, &_powerAttackButton})
    if (auto* b = button->Get()) b->OwnerNode().SetActive(isActive);
  if (!isActive) {
    SetInteractable(_replayButton, canShowReplay);
    return;
  }
  SetActive(_restoreTimeRoot, restoreTime.has_value());
  if (auto* hint = _restoreHint.Get()) hint->OwnerNode().SetActive(!restoreTime.has_value());
  SetText(_restoreTime, restoreTime ? ui::UIHelper::FormatTimer(std::max(*restoreTime, 0.0), 2, &Localized)
                                    : std::string());
  ShowCounters(_siegeCounters, count);
  ShowCounters(_lairCounters, count);
  ShowCounters(_labyrinthCounters, count);
  SetInteractable(_attackButton, count > 0);
  SetInteractable(_powerAttackButton, count >= powerCount);
}

void SiegesAttackWidget::SetAttackPartyIndex(std::int32_t index, bool hasUnits) {
  if (auto* marker = _deckButton.Get()) marker->SetSelectedDeck(index, hasUnits);
}

void SiegesAttackWidget::ClearAttackRating() {
  _rows.clear();
  _ownIndex = -1;
}

void SiegesAttackWidget::AddAttackRatingData(ui::BattlerRatingUIItemData data) {
  data.Height = data.IsSeparator ? _separatorHeight : _itemHeight;
  if (data.IsOwnRating) _ownIndex = static_cast<int>(_rows.size());
  _rows.push_back(std::move(data));
}

int SiegesAttackWidget::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_rows.size()); }

float SiegesAttackWidget::CellSize(platform::RecyclingList&, int index) {
  return _rows[static_cast<std::size_t>(index)].Height;
}

platform::RecyclingCell& SiegesAttackWidget::CellAt(platform::RecyclingList& list, int index) {
  auto& cell = static_cast<ui::BattlerRatingUIItem&>(list.TakeCell(_itemPrefab));
  const ui::BattlerRatingUIItemData& row = _rows[static_cast<std::size_t>(index)];
  const double defense = _clock ? (row.DefenseTill - _clock()).TotalSeconds() : 0.0;
  const platform::Color color = index == _ownIndex ? _ownColor : (index % 2 == 1 ? _oddColor : _evenColor);
  cell.SetData(row, defense, color);
  return cell;
}

void SiegesAttackWidget::Describe(platform::Fields<SiegesAttackWidget>& f) {
  f.Required("_root", &SiegesAttackWidget::_root)
      .Required("_scroller", &SiegesAttackWidget::_scroller)
      .Required("_itemPrefab", &SiegesAttackWidget::_itemPrefab)
      .Optional("_emptyList", &SiegesAttackWidget::_emptyList)
      .Optional("_inactiveRoot", &SiegesAttackWidget::_inactiveRoot)
      .Optional("_activeRoot", &SiegesAttackWidget::_activeRoot)
      .Optional("_restoreTimeRoot", &SiegesAttackWidget::_restoreTimeRoot)
      .Optional("_timeRoot", &SiegesAttackWidget::_timeRoot)
      .Optional("_title", &SiegesAttackWidget::_title)
      .Optional("_score", &SiegesAttackWidget::_score)
      .Optional("_time", &SiegesAttackWidget::_time)
      .Optional("_players", &SiegesAttackWidget::_players)
      .Optional("_restoreTime", &SiegesAttackWidget::_restoreTime)
      .Optional("_restoreHint", &SiegesAttackWidget::_restoreHint)
      .Optional("_barText", &SiegesAttackWidget::_barText)
      .Optional("_hpSlider", &SiegesAttackWidget::_hpSlider)
      .Optional("_portrait", &SiegesAttackWidget::_portrait)
      .Optional("_underList", &SiegesAttackWidget::_underList)
      .Optional("_bossBeside", &SiegesAttackWidget::_bossBeside)
      .Optional("_bossBesidePortrait", &SiegesAttackWidget::_bossBesidePortrait)
      .Optional("_page", &SiegesAttackWidget::_page)
      .Optional("_bossShareInWide", &SiegesAttackWidget::_bossShareInWide)
      .Optional("_pageScaleInWide", &SiegesAttackWidget::_pageScaleInWide)
      .Optional("_deckButton", &SiegesAttackWidget::_deckButton)
      .Optional("_siegeCounters", &SiegesAttackWidget::_siegeCounters)
      .Optional("_lairCounters", &SiegesAttackWidget::_lairCounters)
      .Optional("_labyrinthCounters", &SiegesAttackWidget::_labyrinthCounters)
      .Optional("_itemHeight", &SiegesAttackWidget::_itemHeight)
      .Optional("_separatorHeight", &SiegesAttackWidget::_separatorHeight)
      .Optional("_ownColor", &SiegesAttackWidget::_ownColor)
      .Optional("_oddColor", &SiegesAttackWidget::_oddColor)
      .Optional("_evenColor", &SiegesAttackWidget::_evenColor)
      .Optional("_chatButton", &SiegesAttackWidget::_chatButton)
      .Optional("_attackButton", &SiegesAttackWidget::_attackButton)
      .Optional("_powerAttackButton", &SiegesAttackWidget::_powerAttackButton)
      .Optional("_replayButton", &SiegesAttackWidget::_replayButton)
      .Optional("_backButton", &SiegesAttackWidget::_backButton)
      .Optional("_decksButton", &SiegesAttackWidget::_decksButton)
      .Optional("_restoreButton", &SiegesAttackWidget::_restoreButton)
      .Optional("_labyrinthRestoreButton", &SiegesAttackWidget::_labyrinthRestoreButton);
}

}  // namespace orvik::features::sieges
