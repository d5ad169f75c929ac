// The titles screen, which lists the realm's titles and their holders, and the award menu, which
// lists them for one chosen player with an award button on each free title.
#pragma once

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clans {

class TitleList;

class TitlesUIView final : public ui::InteractableView {
 public:
  TitleList* List() const { return _list.Get(); }
  static void Describe(platform::Fields<TitlesUIView>& f);

 private:
  generic::Ref<TitleList> _list;
};

class TitlesMenuUIView final : public ui::InteractableView {
 public:
  generic::Enevt<> OnCloseClick;

  TitleList* List() const { return _list.Get(); }
  gui::ActionButton* CloseButton() const { return _closeBtn.Get(); }
  void Show();
  void Hide();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<TitlesMenuUIView>& f);

 private:
  void OnClose() { OnCloseClick.Dispatch(); }

  generic::Ref<TitleList> _list;
  generic::Ref<gui::ActionButton> _closeBtn;
  generic::Ref<platform::Node> _content;
};

}  // namespace orvik::features::clans
