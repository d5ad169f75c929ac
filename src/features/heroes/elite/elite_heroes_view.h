// The elite heroes screen: the heroes sold for void shards, each with whether the player owns it or can
// buy it now. The cells are laid out in the template, each carrying its hero's id; the view only shows
// what its data function gives and reports taps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

// What a cell shows of a hero: its icon, its animated avatar, its mark and its name.
struct EliteHeroDisplay {
  std::string icon;
  std::string avatar;
  std::string mark;
  std::string name;
};

class EliteHeroesUIView final : public ui::InteractableView {
 public:
  generic::Ref<platform::ScrollRect> _scroller;
  generic::Ref<platform::Button> _closeButton;
  std::function<void(std::int32_t)> Clicked;
  std::function<void()> CloseClicked;

  void Init(std::function<EliteHeroDisplay(std::int32_t)> getData);
  void Upd();
  void OnCloseClick();
  bool Updated() const { return _updated; }

  void OnDestroy() override;
  static void Describe(platform::Fields<EliteHeroesUIView>& f);

 private:
  void OnItemClicked(std::int32_t heroId);

  std::function<EliteHeroDisplay(std::int32_t)> _getData;
  bool _updated = false;
  bool _wired = false;
};

}  // namespace orvik::features::heroes
