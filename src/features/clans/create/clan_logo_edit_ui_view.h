// The emblem editor of the clan form: four rows of swatches (base colours, base shapes, logo colours,
// logo pictures) over a preview, editing the form's own logo in place; OK hands the logo back.
#pragma once

#include <memory>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/clans/clan_logo.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
class ClanSwatchUIItem;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanLogoEditUIView final : public platform::Component {
 public:
  // Which of the logo's four indices a row of swatches chooses.
  enum class Part : std::uint8_t { BaseColor, BaseSprite, LogoColor, LogoSprite };

  generic::Enevt<model::ClanLogo> Apply;

  // Makes the swatches from the palettes of `palette` (the form's emblem) once.
  void OnInitialize(const ui::ClanLogoImage& palette);
  // Edits `logo` from now on and marks its four choices.
  void Setup(std::shared_ptr<model::ClanLogo> logo);
  void Show();
  void Hide();
  bool IsShown() const;
  // Marks swatch `index` of the row and writes it into the logo.
  void Select(Part part, int index);
  const std::shared_ptr<model::ClanLogo>& Logo() const { return _logo; }
  ui::ClanLogoImage* Preview() const { return _preview.Get(); }
  // The swatches of a row, in palette order.
  const std::vector<generic::Ref<ui::ClanSwatchUIItem>>& Items(Part part) const {
    return _items[static_cast<std::size_t>(part)];
  }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanLogoEditUIView>& f);

 private:
  void OnOk();
  void Redraw();
  void OnBaseColor(int index) { Select(Part::BaseColor, index); }
  void OnBaseSprite(int index) { Select(Part::BaseSprite, index); }
  void OnLogoColor(int index) { Select(Part::LogoColor, index); }
  void OnLogoSprite(int index) { Select(Part::LogoSprite, index); }

  generic::Ref<ui::ClanLogoImage> _preview;
  generic::Ref<platform::Node> _baseColorsRoot;
  generic::Ref<platform::Node> _baseSpritesRoot;
  generic::Ref<platform::Node> _logoColorsRoot;
  generic::Ref<platform::Node> _logoSpritesRoot;
  platform::TemplateRef _colorPrefab;
  platform::TemplateRef _imagePrefab;
  generic::Ref<gui::ActionButton> _okButton;
  generic::Ref<gui::ActionButton> _backButton;
  std::shared_ptr<model::ClanLogo> _logo;
  std::vector<generic::Ref<ui::ClanSwatchUIItem>> _items[4];
  bool _initialized = false;
};

}  // namespace orvik::features::clans
