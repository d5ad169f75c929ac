/*
 * Carries out the mediator's decisions on the badge objects: it switches them on and off, swaps
 * sprites and greys them. Every setter and getter goes through a few helpers that accept a missing
 * badge, since the layout may leave some out. Visibility lives in the node's active flag and
 * fading in the image colour, so the two change independently and no copy of either is kept here.
 */
#include "ui/hud/markers/markers_ui_view.h"

#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {

// Null in, null out: this lets Shown treat an absent badge as hidden.
const platform::Node* NodeOf(const platform::Component* badge) {
  return badge != nullptr ? &badge->OwnerNode() : nullptr;
}
bool Shown(const platform::Component* badge) {
  const platform::Node* node = NodeOf(badge);
  return node != nullptr && node->ActiveSelf();
}
// Does nothing for an absent badge, so the mediator needn't know which ones the layout has.
void Show(platform::Component* badge, bool value) {
  if (badge != nullptr) badge->OwnerNode().SetActive(value);
}
// Changes colour only, so a hidden badge can be greyed and still be grey when it is shown later.
void Tint(platform::Component* badge, bool faded) {
  if (badge == nullptr) return;
  // The image is looked up on the node because some badges are held as an ImageBind, which has no
  // colour setter in use here. A node without an image is left as it is.
  auto* image = badge->OwnerNode().GetComponent<platform::CanvasImage>();
  if (image != nullptr)
    image->SetColor(faded ? platform::Color{0.5F, 0.5F, 0.5F, 1} : platform::colors::White);
}

}  // namespace

bool MarkersUIView::LeftPanelMarkerEnabled() const { return Shown(_leftPanelMarker.Get()); }
void MarkersUIView::SetLeftPanelMarkerEnabled(bool value) { Show(_leftPanelMarker.Get(), value); }
void MarkersUIView::SetLeftPanelMarkerSpriteName(std::string name) {
  // The name is taken by value and moved on; with no badge it is simply dropped.
  if (auto* badge = _leftPanelMarker.Get()) badge->SetSpriteName(std::move(name));
}
bool MarkersUIView::HeroToggleMarkerEnabled() const { return Shown(_heroPanelMarker.Get()); }
void MarkersUIView::SetHeroToggleMarkerEnabled(bool value) { Show(_heroPanelMarker.Get(), value); }
void MarkersUIView::SetHeroToggleMarkerSpriteName(std::string name) {
  if (auto* badge = _heroPanelMarker.Get()) badge->SetSpriteName(std::move(name));
}
bool MarkersUIView::AchievementsToggleMarkerEnabled() const { return Shown(_achievementsPanelMarker.Get()); }
void MarkersUIView::SetAchievementsToggleMarkerEnabled(bool value) {
  Show(_achievementsPanelMarker.Get(), value);
}
bool MarkersUIView::RightPanelMarkerEnabled() const { return Shown(_rightPanelMarker.Get()); }
void MarkersUIView::SetRightPanelMarkerEnabled(bool value) { Show(_rightPanelMarker.Get(), value); }
bool MarkersUIView::MailMarkerEnabled() const { return Shown(_mailPanelMarker.Get()); }
void MarkersUIView::SetMailMarkerEnabled(bool value) { Show(_mailPanelMarker.Get(), value); }
bool MarkersUIView::MapMarkerEnabled() const { return Shown(_mapMarker.Get()); }
void MarkersUIView::SetMapMarkerEnabled(bool value) { Show(_mapMarker.Get(), value); }

// Covers the two tab badges of the left panel. The badge on the panel's own button keeps its
// colour.
void MarkersUIView::SetLeftMarkersFade(bool isFaded) {
  Tint(_heroPanelMarker.Get(), isFaded);
  Tint(_achievementsPanelMarker.Get(), isFaded);
}

void MarkersUIView::SetRightMarkersFade(bool isFaded) { Tint(_mailPanelMarker.Get(), isFaded); }

void MarkersUIView::Describe(platform::Fields<MarkersUIView>& f) {
  // Each badge is registered as optional under its member's name, which matches the null checks in
  // the helpers. A new badge needs an entry here as well as its field.
  f.Optional("_leftPanelMarker", &MarkersUIView::_leftPanelMarker)
      .Optional("_heroPanelMarker", &MarkersUIView::_heroPanelMarker)
      .Optional("_achievementsPanelMarker", &MarkersUIView::_achievementsPanelMarker)
      .Optional("_rightPanelMarker", &MarkersUIView::_rightPanelMarker)
      .Optional("_mailPanelMarker", &MarkersUIView::_mailPanelMarker)
      .Optional("_mapMarker", &MarkersUIView::_mapMarker);
}

}  // namespace orvik::ui
