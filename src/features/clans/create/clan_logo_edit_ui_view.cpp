/*
 * Builds the swatch rows once from the emblem's palettes, then turns a swatch click into an index
 * stored in the logo and a redrawn preview. A click reaches Select through its row's small
 * handler; Select moves the mark, writes the index and calls Redraw. The logo is held by shared
 * pointer, so Select writes straight into the object its owner holds. OnInitialize has to run
 * before Setup, because Setup can mark only swatches that already exist.
 */
#include "features/clans/create/clan_logo_edit_ui_view.h"

#include "generic/handlers/handler.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/action_button.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/clans/clan_swatches.h"

namespace orvik::features::clans {

namespace {

// Adds through the ActionButton but removes through the click list of the plain Button inside it.
// Awake and OnDestroy build separate Handler objects, so a removal has to name the same object and
// method as the subscription did.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

}  // namespace

void ClanLogoEditUIView::Awake() {
  Listen(_okButton, true, generic::Handler<>(this, &ClanLogoEditUIView::OnOk));
  Listen(_backButton, true, generic::Handler<>(this, &ClanLogoEditUIView::Hide));
}

void ClanLogoEditUIView::OnDestroy() {
  Listen(_okButton, false, generic::Handler<>(this, &ClanLogoEditUIView::OnOk));
  Listen(_backButton, false, generic::Handler<>(this, &ClanLogoEditUIView::Hide));
}

// The flag is set before any work, so a second call returns at once instead of adding a second set
// of swatches under the same roots. A missing root leaves its row empty.
void ClanLogoEditUIView::OnInitialize(const ui::ClanLogoImage& palette) {
  if (_initialized) return;
  _initialized = true;
  if (ui::ClanLogoImage* preview = _preview.Get()) preview->Initialize();
  auto colors = [this](Part part, platform::Node* root, const std::vector<platform::Color>& list,
                       void (ClanLogoEditUIView::*handler)(int)) {
    if (root == nullptr) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto* item = _colorPrefab.Instantiate(root).GetComponent<ui::ClanColorUIItem>();
      // A swatch that lacks its component is skipped while i still advances, so indices stay
      // palette positions. With three colours and the middle one skipped, the row holds two items
      // that carry indices 0 and 2.
      if (item == nullptr) continue;
      item->SetData(static_cast<int>(i), list[i]);
      item->ButtonClicked.Please(true, this, handler);
      _items[static_cast<std::size_t>(part)].emplace_back(item);
    }
  };
  auto sprites = [this](Part part, platform::Node* root, const std::vector<std::string>& list,
                        void (ClanLogoEditUIView::*handler)(int)) {
    if (root == nullptr) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto* item = _imagePrefab.Instantiate(root).GetComponent<ui::ClanImageUIItem>();
      if (item == nullptr) continue;
      item->SetData(static_cast<int>(i), gui::SpriteManager::FindSprite(list[i], false));
      item->ButtonClicked.Please(true, this, handler);
      _items[static_cast<std::size_t>(part)].emplace_back(item);
    }
  };
  colors(Part::BaseColor, _baseColorsRoot.Get(), palette.BaseColors(), &ClanLogoEditUIView::OnBaseColor);
  sprites(Part::BaseSprite, _baseSpritesRoot.Get(), palette.BaseSprites(), &ClanLogoEditUIView::OnBaseSprite);
  colors(Part::LogoColor, _logoColorsRoot.Get(), palette.LogoColors(), &ClanLogoEditUIView::OnLogoColor);
  sprites(Part::LogoSprite, _logoSpritesRoot.Get(), palette.LogoSprites(), &ClanLogoEditUIView::OnLogoSprite);
}

// A null logo ends the editing: later selections still move the marks but are written nowhere.
void ClanLogoEditUIView::Setup(std::shared_ptr<model::ClanLogo> logo) {
  _logo = std::move(logo);
  if (!_logo) return;
  // Read before the first selection writes, so that each row marks the logo's own choice.
  const model::ClanLogo chosen = *_logo;
  Select(Part::BaseColor, chosen.BaseColorIndex);
  Select(Part::BaseSprite, chosen.BaseSpriteIndex);
  Select(Part::LogoColor, chosen.LogoColorIndex);
  Select(Part::LogoSprite, chosen.LogoSpriteIndex);
}

// Compares the item's own Index rather than its place in the row, since the two differ once a
// swatch was skipped. An index that matches no swatch clears the row's marks and is still written
// to the logo.
void ClanLogoEditUIView::Select(Part part, int index) {
  for (auto& ref : _items[static_cast<std::size_t>(part)])
    if (ui::ClanSwatchUIItem* item = ref.Get()) item->SetSelected(item->Index() == index);
  if (!_logo) return;
  // A new Part needs a case here and a larger _items, which is sized for the present four values.
  switch (part) {
    case Part::BaseColor:
      _logo->BaseColorIndex = index;
      break;
    case Part::BaseSprite:
      _logo->BaseSpriteIndex = index;
      break;
    case Part::LogoColor:
      _logo->LogoColorIndex = index;
      break;
    case Part::LogoSprite:
      _logo->LogoSpriteIndex = index;
      break;
  }
  Redraw();
}

void ClanLogoEditUIView::Redraw() {
  if (ui::ClanLogoImage* preview = _preview.Get(); preview != nullptr && _logo) preview->UpdateLogo(*_logo);
}

void ClanLogoEditUIView::Show() {
  Redraw();
  OwnerNode().SetActive(true);
}

void ClanLogoEditUIView::Hide() { OwnerNode().SetActive(false); }

bool ClanLogoEditUIView::IsShown() const { return OwnerNode().ActiveSelf(); }

// Without a logo OK just closes the editor, and Apply stays silent.
void ClanLogoEditUIView::OnOk() {
  Hide();
  if (_logo) Apply.Dispatch(*_logo);
}

// The logo, the swatch rows and the initialized flag are left out, because Setup and OnInitialize
// fill them at run time.
void ClanLogoEditUIView::Describe(platform::Fields<ClanLogoEditUIView>& f) {
  f.Required("_preview", &ClanLogoEditUIView::_preview)
      .Required("_baseColorsRoot", &ClanLogoEditUIView::_baseColorsRoot)
      .Required("_baseSpritesRoot", &ClanLogoEditUIView::_baseSpritesRoot)
      .Required("_logoColorsRoot", &ClanLogoEditUIView::_logoColorsRoot)
      .Required("_logoSpritesRoot", &ClanLogoEditUIView::_logoSpritesRoot)
      .Required("_colorPrefab", &ClanLogoEditUIView::_colorPrefab)
      .Required("_imagePrefab", &ClanLogoEditUIView::_imagePrefab)
      .Required("_okButton", &ClanLogoEditUIView::_okButton)
      .Required("_backButton", &ClanLogoEditUIView::_backButton);
}

}  // namespace orvik::features::clans
