/*
 * Shows what it is given on the gem screen and reports taps back as events. Init makes a cell for
 * each totem record and keeps it in a map by hero id, through which SetTotemProgress later finds
 * it. A cell's tap goes from its button through InfoClick to ViewTotemInfo, and a listener can
 * answer with ShowTotemPopup. Cells and panel both take their numbers from DescribeTotem and
 * TotemFill, so they agree on a totem. FollowLayout fits the totems' frame to the grid after the
 * layout is computed.
 */
#include "features/heroes/infinity_gem_view.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "config/definitions/processed_tables.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/infinity_totem_details.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::heroes {

using platform::SetText;

namespace {

// An empty reference is skipped, so optional images can be passed in unchecked.
void SetFill(const generic::Ref<platform::CanvasImage>& image, float fill) {
  if (auto* i = image.Get()) i->SetFillAmount(fill);
}

// "Filled: 66%", as the cell's bar and the totem's details panel both say it.
std::string Completeness(std::int32_t percent) {
  // The key is tested first, so that the English wording stands in where the translation is
  // absent.
  auto& texts = localization::Localization::Shared();
  const std::string done = std::to_string(percent);
  return texts.HasKey("INFINITY_GEM_TOTEM_INFO_PROGRESS")
             ? texts.Format("INFINITY_GEM_TOTEM_INFO_PROGRESS", {done})
             : "Filled: " + done + "%";
}

}  // namespace

// The click reports _heroId, which is 0 until SetConfigData has run.
void InfinityGemTotemItem::Awake() {
  if (auto* b = _button.Get()) b->onClick.Listeners.Please(true, this, &InfinityGemTotemItem::OnClick);
}

// Can run again on a cell in use. It also sets the bar and its caption back to 0, so
// SetTotemProgress has to follow for the real fill to show.
void InfinityGemTotemItem::SetConfigData(std::int32_t heroId, const std::string& totemName,
                                         const std::string& barColor) {
  _heroId = heroId;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(HeroPortrait::StandInSprite(heroId));
  SetText(_caption, texts::Get(totemName, fmt::format("Totem {}", heroId)));
  if (auto* fill = _fill.Get()) {
    // The colour may come with or without its '#': "ff8800" and "#ff8800" are parsed alike. Text
    // that can't be parsed leaves the bar's colour as it was.
    if (auto color = platform::ParseColor(barColor.starts_with('#') ? barColor : "#" + barColor))
      fill->SetColor(*color);
  }
  SetProgressData(0);
  SetCompleteness(0);
}

void InfinityGemTotemItem::SetProgressData(float percent) {
  // The value is a fraction in spite of its name: 0.4 stays 0.4 and 1.3 becomes 1. The lower bound
  // is the caller's part, and TotemFill gives nothing below 0.
  _progress = percent > 1 ? 1 : percent;
  SetFill(_fill, _progress);
}

// Takes whole percent, 0 to 100, unlike SetProgressData, which takes a fraction.
void InfinityGemTotemItem::SetCompleteness(std::int32_t percent) { SetText(_filled, Completeness(percent)); }

// All five parts are optional, so the methods above have to cope with an empty reference.
void InfinityGemTotemItem::Describe(platform::Fields<InfinityGemTotemItem>& f) {
  f.Optional("_icon", &InfinityGemTotemItem::_icon)
      .Optional("_caption", &InfinityGemTotemItem::_caption)
      .Optional("_fill", &InfinityGemTotemItem::_fill)
      .Optional("_filled", &InfinityGemTotemItem::_filled)
      .Optional("_button", &InfinityGemTotemItem::_button);
}

void InfinityGemView::Awake() {
  if (auto* b = _selectHeroButton.Get()) b->onClick.Listeners.Please(true, this, &InfinityGemView::OnSelect);
  if (auto* b = _panelBack.Get()) b->onClick.Listeners.Please(true, this, &InfinityGemView::ClosePanel);
  // Hides the panel even if the template was saved with it showing.
  ClosePanel();
  if (auto* under = _underList.Get()) under->SetWanted(true);
}

// A hero that already has a cell gets its data set again in place, so a second Init with the same
// records adds no duplicate cells.
void InfinityGemView::Init(const std::vector<config::InfGemTotemRecord>& records) {
  auto* parent = _totemsParent.Get();
  for (const auto& record : records) {
    InfinityGemTotemItem* item = Totem(record.HeroId);
    if (!item && parent && _totemCell) {
      // Inactive nodes are searched too, so a cell whose template is saved inactive is still
      // found.
      item = _totemCell.Instantiate(parent).GetComponentInChildren<InfinityGemTotemItem>(
          platform::Search::IncludeInactive);
      if (!item) continue;
      // Subscribed just when the cell is made; doing it for reused cells too would report one tap
      // several times.
      item->InfoClick.Please(true, this, &InfinityGemView::OnTotemInfo);
      _totems[record.HeroId] = item;
    }
    if (item) item->SetConfigData(record.HeroId, record.TotemName, record.BarColor);
  }
}

// Null means that the hero has no cell. Init takes that as the cue to make one, and
// SetTotemProgress skips the totem.
InfinityGemTotemItem* InfinityGemView::Totem(std::int32_t heroId) const {
  auto found = _totems.find(heroId);
  return found == _totems.end() ? nullptr : found->second.Get();
}

// A null hero is a valid state: the portrait is hidden, the mark is shown in its place and the
// name gives way to a message. Both nodes are switched in the same call, so one replaces the
// other.
void InfinityGemView::SetData(const config::HeroConfigEntry* hero, const HeroFrameData& frame,
                              const generic::Quad& bonus) {
  if (auto* portrait = _portrait.Get()) {
    portrait->OwnerNode().SetActive(hero != nullptr);
    if (hero) portrait->SetHero(hero->ID, frame);
  }
  if (platform::Node* mark = _noCarrier.Get()) mark->SetActive(hero == nullptr);
  SetText(_portraitName, hero ? texts::Get(hero->NameID, fmt::format("Hero {}", hero->ID))
                              : texts::Get("INFINITY_GEM_NO_HERO", "No hero carries the gem"));
  const std::string format = texts::Get("INFINITY_GEM_CUR_BONUS", "Gem bonus: x{0}");
  SetText(_bonus, localization::Localization::Shared().HasKey("INFINITY_GEM_CUR_BONUS")
                      ? localization::Localization::Shared().Format(
                            "INFINITY_GEM_CUR_BONUS", {generic::BigNumber::ShortenToString(bonus, true)})
                      : "Gem bonus: x" + generic::BigNumber::ShortenToString(bonus, true));
}

void InfinityGemView::SetTotemProgress(const config::InfinityTotem& totem) {
  if (auto* item = Totem(totem.HeroId)) {
    item->SetProgressData(TotemFill(totem));
    // Owned shards affect the shards bar alone and not the completeness, so 0 will do here.
    item->SetCompleteness(DescribeTotem(totem, 0).completeness);
  }
}

// One panel serves all the totems, so each part is set on each call, even the shards fill of a
// full totem, whose bar is hidden.
void InfinityGemView::ShowTotemPopup(const config::InfinityTotem& totem, double ownedShards,
                                     const std::string& heroName) {
  const TotemDetails details = DescribeTotem(totem, ownedShards);
  auto& texts = localization::Localization::Shared();
  SetText(_panelTitle, heroName);
  const std::string bonus = generic::BigNumber::ShortenToString(totem.CurBonus, true);
  SetText(_panelBonus, texts.HasKey("INFINITY_GEM_TOTEM_INFO_BONUS")
                           ? texts.Format("INFINITY_GEM_TOTEM_INFO_BONUS", {bonus})
                           : "Bonus: x" + bonus);
  SetText(_panelCompleteness, Completeness(details.completeness));
  if (auto* root = _panelShardsRoot.Get()) root->SetActive(details.showShardsSlider);
  SetFill(_panelShardsFill, details.shardsFill);
  SetFill(_panelTotemFill, details.totemFill);
  // The count isn't capped as the bar is: 70 owned shards against a total of 50 give a full bar
  // beside a count of 70 to 50.
  SetText(_panelShardsCount, fmt::format("{}/{} {}", generic::BigNumber::ShortenToString(ownedShards, false),
                                         totem.TotalShardsCount, texts::WithTags("@shard@")));
  // Shown last, once its texts and bars belong to this totem.
  if (auto* panel = _panel.Get()) panel->SetActive(true);
}

void InfinityGemView::ClosePanel() {
  if (auto* panel = _panel.Get()) panel->SetActive(false);
}

void InfinityGemView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  // Leaving the screen closes the panel, so the screen doesn't come back with an old totem's
  // details open.
  if (!isActive) ClosePanel();
}

void InfinityGemView::FollowLayout() {
  // The totems' frame ends under their last line, the grid standing at its top; it may be drawn scaled
  // (across the wide screen), so its bottom edge is read as drawn, in the frame's own units.
  auto* grid = _totemsParent ? platform::RectTransform::Find(*_totemsParent.Get()) : nullptr;
  auto* frame = grid != nullptr && _totemsParent->Parent() != nullptr
                    ? platform::RectTransform::Find(*_totemsParent->Parent())
                    : nullptr;
  // Written as a negated test so that a height that is not a number is refused as well; "<= 0"
  // would let it through.
  if (frame == nullptr || !(frame->Size().y > 0)) return;
  // Taken once, before the first raise. Later passes see a frame that is already raised and need
  // these offsets to measure from.
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  // The lowest of the grid's corners in the frame's units; taking the minimum makes the order of
  // the corners irrelevant.
  float bottom = std::numeric_limits<float>::max();
  for (const auto& corner : grid->WorldCorners())
    bottom = std::min(bottom, frame->WorldToLocal(glm::vec2(corner.x, corner.y)).y);
  // The first part is the gap under the grid in the frame as it stands, the second the raise
  // already applied. Their sum is the raise from the full height, which holds steady between
  // passes: a gap of 300 gives 300 + 0 at first, then 0 + 300. Without the second part the frame
  // would jump back on the next pass.
  ui::RaiseFrameBottom(*frame, *_fullOffsetMin,
                       bottom - frame->LocalRect().y + ui::FrameRaise(*frame, *_fullOffsetMin));
}

// The cells' parent and the cell template are required because Init can't make a cell without
// both. The strings are the templates' own keys, so a change here needs the same change there;
// note that "totemCell" has no leading underscore.
void InfinityGemView::Describe(platform::Fields<InfinityGemView>& f) {
  f.Optional("_selectHeroButton", &InfinityGemView::_selectHeroButton)
      .Optional("_underList", &InfinityGemView::_underList)
      .Optional("_bonus", &InfinityGemView::_bonus)
      .Required("_totemsParent", &InfinityGemView::_totemsParent)
      .Required("totemCell", &InfinityGemView::_totemCell)
      .Optional("_portrait", &InfinityGemView::_portrait)
      .Optional("_noCarrier", &InfinityGemView::_noCarrier)
      .Optional("_portraitName", &InfinityGemView::_portraitName)
      .Optional("_panel", &InfinityGemView::_panel)
      .Optional("_panelTitle", &InfinityGemView::_panelTitle)
      .Optional("_panelBonus", &InfinityGemView::_panelBonus)
      .Optional("_panelCompleteness", &InfinityGemView::_panelCompleteness)
      .Optional("_panelShardsCount", &InfinityGemView::_panelShardsCount)
      .Optional("_panelShardsRoot", &InfinityGemView::_panelShardsRoot)
      .Optional("_panelShardsFill", &InfinityGemView::_panelShardsFill)
      .Optional("_panelTotemFill", &InfinityGemView::_panelTotemFill)
      .Optional("_panelBack", &InfinityGemView::_panelBack);
}

}  // namespace orvik::features::heroes
