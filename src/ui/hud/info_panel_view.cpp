/*
 * Shows the info panel's texts, its damage and currency fields, the bonus marks and the gold
 * flash. OnInitialize gathers the graphics of each switchable field once, and the Enable methods
 * then turn whole fields on or off through those lists. Damage values are cached as numbers so
 * that their texts can be built again, while currency texts arrive ready made. The DPS mark
 * depends on whether the DPS field is shown, so the field has to be switched before the mark. The
 * flash is a routine that runs over several frames.
 */
#include "ui/hud/info_panel_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "generic/numbers/big_number.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::ui {

using generic::BigNumber;
using platform::SetText;

// Inactive nodes are searched too, so a part that is off at this moment still follows Show later.
// Graphics added under the root afterwards are not in the list. Clearing first keeps a repeated
// call from listing a graphic twice.
void InfoPanelView::Collect(Field& field) {
  field.graphics.clear();
  if (auto* root = field.root.Get())
    for (auto* graphic : root->GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive))
      field.graphics.emplace_back(graphic);
}

// A field keeps its place in the layout: only its graphics switch.
void InfoPanelView::Show(Field& field, bool shown) {
  for (auto& graphic : field.graphics)
    if (auto* g = graphic.Get()) g->SetEnabled(shown);
}

// The first graphic still alive speaks for the whole field, which holds because Show sets them all
// alike. A field without a root or graphics counts as not shown.
bool InfoPanelView::Shown(const Field& field) {
  for (const auto& graphic : field.graphics)
    if (auto* g = graphic.Get()) return g->Enabled();
  return false;
}

void InfoPanelView::OnInitialize() {
  // The roots must be in place before Collect runs; a field without one gets an empty list, and
  // Show then does nothing for it.
  _dps.root = _dpsRoot;
  _click.root = _clickDamageRoot;
  _pvp.root = _pvpDamageRoot;
  _bottles.root = _bottlesRoot;
  _shards.root = _shardsRoot;
  for (Field* field : {&_dps, &_click, &_pvp, &_bottles, &_shards}) Collect(*field);
  if (auto* glow = _goldGlow.Get()) glow->SetEnabled(false);
}

void InfoPanelView::SetClickDamage(generic::Quad value) {
  // The raw number is kept so that UpdateClickDamage can format it again when the number format
  // changes, without a new value from the caller.
  _cachedClickDamage = value;
  UpdateClickDamage();
}
void InfoPanelView::SetPVPDamage(generic::Quad value) {
  _cachedPVPDamage = value;
  UpdatePVPDamage();
}
void InfoPanelView::SetDPS(generic::Quad value) {
  _cachedDps = value;
  UpdateDPS();
}
void InfoPanelView::UpdateClickDamage() {
  SetText(_clickDamageText, BigNumber::ShortenToString(_cachedClickDamage));
}
void InfoPanelView::UpdatePVPDamage() {
  SetText(_pvpDamageText, BigNumber::ShortenToString(_cachedPVPDamage));
}
void InfoPanelView::UpdateDPS() { SetText(_dpsText, BigNumber::ShortenToString(_cachedDps)); }
void InfoPanelView::SetGold(const std::string& text) { SetText(_goldText, text); }
void InfoPanelView::SetBottles(const std::string& text) { SetText(_bottlesText, text); }
void InfoPanelView::SetShards(const std::string& text) { SetText(_shardsText, text); }
void InfoPanelView::SetHeroSouls(const std::string& text) { SetText(_heroSoulsText, text); }
void InfoPanelView::SetInactiveHeroSouls(const std::string& text) { SetText(_inactiveHeroSoulsText, text); }
void InfoPanelView::SetHeroHearts(const std::string& text) { SetText(_heroHeartsText, text); }
void InfoPanelView::SetGildPoints(const std::string& text) { SetText(_gildPointsText, text); }

void InfoPanelView::SetHeroCurrenciesShown(bool shown) {
  platform::Node* root = _heroCurrenciesRoot.Get();
  // The state is written only when it differs, so repeated calls with the same value cost no node
  // change.
  if (root != nullptr && root->ActiveSelf() != shown) root->SetActive(shown);
}

void InfoPanelView::SetHeroCurrenciesSlide(float slide) {
  platform::Node* root = _heroCurrenciesRoot.Get();
  if (root == nullptr) return;
  auto& area = platform::RectTransform::Of(*root);
  // The first call records the authored left offset, and later slides are measured from it, so
  // they do not add up. With an authored 20, a slide of 50 gives -30 and a following slide of 0
  // gives 20 again. A negative slide counts as 0.
  if (!_heroCurrenciesAuthoredLeft) _heroCurrenciesAuthoredLeft = area.OffsetMin().x;
  const float left = *_heroCurrenciesAuthoredLeft - std::max(slide, 0.0F);
  // Only the left offset changes; OffsetMax is passed back as it was, so the area is stretched and
  // not moved.
  if (area.OffsetMin().x != left) area.SetOffsets({left, area.OffsetMin().y}, area.OffsetMax());
}

// Click and PvP damage exclude each other, and both clear the bank's fields. The DPS field is left
// as it is, so a caller coming from the bank also has to call EnableDPSField.
void InfoPanelView::EnableClickDamageField() {
  Show(_bottles, false);
  Show(_shards, false);
  Show(_pvp, false);
  Show(_click, true);
}

void InfoPanelView::EnablePVPDamageField() {
  Show(_bottles, false);
  Show(_shards, false);
  Show(_click, false);
  Show(_pvp, true);
}

void InfoPanelView::EnableDPSField(bool isDPSBonusActive, const std::string& icon) {
  Show(_bottles, false);
  Show(_shards, false);
  Show(_dps, true);
  // This has to follow Show, because the mark is allowed only when Shown reports the DPS field as
  // visible.
  SetDPSBonusState(isDPSBonusActive, icon);
}

void InfoPanelView::EnableBankFields() {
  Show(_click, false);
  Show(_pvp, false);
  Show(_dps, false);
  Show(_bottles, true);
  Show(_shards, true);
}

void InfoPanelView::SetDPSBonusState(bool isDPSBonusActive, const std::string& icon) {
  auto* mark = _dpsBonusImage.Get();
  if (!mark) return;
  // An active bonus alone is not enough. When the field is hidden the mark goes off, and it does
  // not return by itself: someone has to call this again once the field shows.
  bool shown = isDPSBonusActive && Shown(_dps);
  if (shown && !icon.empty()) mark->SetSpriteName(icon);
  mark->SetEnabled(shown);
}

void InfoPanelView::SetGoldBonusState(bool isGoldBonusActive, const std::string& icon) {
  auto* mark = _goldBonusImage.Get();
  if (!mark) return;
  if (isGoldBonusActive && !icon.empty()) mark->SetSpriteName(icon);  // an offer's own icon over the default
  mark->SetEnabled(isGoldBonusActive);
}

bool InfoPanelView::DPSBonusShown() const {
  auto* mark = _dpsBonusImage.Get();
  return mark && mark->Enabled();
}

bool InfoPanelView::GoldBonusShown() const {
  auto* mark = _goldBonusImage.Get();
  return mark && mark->Enabled();
}

// The name must not be null, since the string_view constructor reads it. A name other than the
// four tested here answers for the shards field.
bool InfoPanelView::FieldShown(const char* root) const {
  std::string_view name(root);
  if (name == "dps") return Shown(_dps);
  if (name == "click") return Shown(_click);
  if (name == "pvp") return Shown(_pvp);
  if (name == "bottles") return Shown(_bottles);
  return Shown(_shards);
}

void InfoPanelView::SwitchIcons(config::Element element) {
  // Both icons show the same element; the flag picks the click variant for one and the DPS variant
  // for the other.
  if (auto* icon = _clickDamageIcon.Get())
    icon->SetSpriteName(gui::element_extensions::GetIcon(element, true));
  if (auto* icon = _dpsIcon.Get()) icon->SetSpriteName(gui::element_extensions::GetIcon(element, false));
}

// Only the alpha changes and the node stays active, so texts go on updating and a gold flash can
// still start while the panel is invisible.
void InfoPanelView::SetVisibility(bool isVisible) {
  if (auto* group = _group.Get()) group->SetAlpha(isVisible ? 1.0F : 0.0F);
}

void InfoPanelView::ShowGoldFlash() {
  if (OwnerNode().ActiveInHierarchy()) StartRoutine(Flash());
}

generic::Steps InfoPanelView::Flash() {
  // t runs from 0 to 1 at 2 per second of scaled time, so the flash lasts about half a second and
  // stands still while the scaled frame time is 0.
  double t = 0;
  if (auto* glow = _goldGlow.Get()) glow->SetEnabled(true);
  while (true) {
    // A quarter cosine takes the strength from 1 down towards 0, slowly at first. At t = 0.5 it is
    // about 0.71, which gives a glow alpha of 0.35 and a text scale of 1.11.
    _goldFlash = static_cast<float>(std::cos(t * std::numbers::pi / 2));
    float f = std::clamp(_goldFlash, 0.0F, 1.0F);
    if (auto* glow = _goldGlow.Get())
      glow->SetColor(platform::WithAlpha(glow->GetColor(), _goldFlash * 0.5F));
    if (auto* gold = _goldText.Get()) {
      platform::Color c = _goldTextColor;
      const platform::Color& to = _goldTextFlashColor;
      // Each channel is blended on its own from the normal colour to the flash colour: at f = 0.5,
      // a channel going from 0.2 to 1.0 becomes 0.6.
      gold->SetColor(
          {c.r + (to.r - c.r) * f, c.g + (to.g - c.g) * f, c.b + (to.b - c.b) * f, c.a + (to.a - c.a) * f});
      gold->OwnerNode().SetLocalScale({1 + 0.15F * f, 1 + 0.15F * f, 1});
    }
    t += 2.0 * generic::RoutineClock().ScaledFrameTime();
    // The test comes before the yield, so the routine ends in the frame where t reaches 1 and the
    // glow is switched off in that same frame.
    if (t >= 1) break;
    co_yield generic::NextFrame();
  }
  if (auto* glow = _goldGlow.Get()) glow->SetEnabled(false);
}

// The two colours that Flash blends are registered without the leading underscore the other field
// keys carry, so a key cannot be derived from its member name.
void InfoPanelView::Describe(platform::Fields<InfoPanelView>& f) {
  f.Optional("_dpsRoot", &InfoPanelView::_dpsRoot)
      .Optional("_clickDamageRoot", &InfoPanelView::_clickDamageRoot)
      .Optional("_pvpDamageRoot", &InfoPanelView::_pvpDamageRoot)
      .Optional("_bottlesRoot", &InfoPanelView::_bottlesRoot)
      .Optional("_shardsRoot", &InfoPanelView::_shardsRoot)
      .Optional("_clickDamageText", &InfoPanelView::_clickDamageText)
      .Optional("_pvpDamageText", &InfoPanelView::_pvpDamageText)
      .Optional("_dpsText", &InfoPanelView::_dpsText)
      .Optional("_goldText", &InfoPanelView::_goldText)
      .Optional("_bottlesText", &InfoPanelView::_bottlesText)
      .Optional("_shardsText", &InfoPanelView::_shardsText)
      .Optional("_heroSoulsText", &InfoPanelView::_heroSoulsText)
      .Optional("_inactiveHeroSoulsText", &InfoPanelView::_inactiveHeroSoulsText)
      .Optional("_heroHeartsText", &InfoPanelView::_heroHeartsText)
      .Optional("_gildPointsText", &InfoPanelView::_gildPointsText)
      .Optional("_dpsBonusImage", &InfoPanelView::_dpsBonusImage)
      .Optional("_goldBonusImage", &InfoPanelView::_goldBonusImage)
      .Optional("_goldGlow", &InfoPanelView::_goldGlow)
      .Optional("_clickDamageIcon", &InfoPanelView::_clickDamageIcon)
      .Optional("_dpsIcon", &InfoPanelView::_dpsIcon)
      .Optional("_group", &InfoPanelView::_group)
      .Optional("_heroCurrenciesRoot", &InfoPanelView::_heroCurrenciesRoot)
      .Optional("goldTextColor", &InfoPanelView::_goldTextColor)
      .Optional("goldTextFlashColor", &InfoPanelView::_goldTextFlashColor)
      .Method("OnStatisticsClick", &InfoPanelView::OnStatisticsClick);
}

}  // namespace orvik::ui
