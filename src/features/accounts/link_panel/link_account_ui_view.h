// The link-account panel: one button for each login source offered, the linked ones marked, in a row
// of big buttons and, past the first few, a row of small ones. It shows and raises events only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/players/login_sources.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::accounts {

class ConnectDevicePopup;

// One source's button: its icon, its caption naming the source, and the mark of a source already
// linked, which cannot be pressed.
class LinkAccountItem final : public platform::Component {
 public:
  // The caption's text key of a source: "LINK_SOURCE_" and its wire name in capitals.
  static std::string CaptionKey(model::Source source);

  void SetData(model::Source source, bool small, const std::string& icon, std::function<void()> clicked);
  // A missing icon keeps the one shown.
  void SetIcon(const std::string& icon);
  void SetLinked(bool linked);
  model::Source Source() const { return _source; }
  bool Small() const { return _small; }
  bool Linked() const;
  platform::Button* Button() const { return _btn.Get(); }
  platform::Label* Caption() const { return _caption.Get(); }

  void OnClick();
  static void Describe(platform::Fields<LinkAccountItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Button> _btn;
  generic::Ref<platform::Node> _linked;
  generic::Ref<platform::Label> _caption;
  model::Source _source = model::Source::Undefined;
  bool _small = false;
  std::function<void()> _clicked;
};

class LinkAccountUIView final : public ui::InteractableView {
 public:
  // How many sources the big row holds when there are more than fit.
  static constexpr int BigWhenCrowded = 3;
  // The most small buttons.
  static constexpr int SmallMost = 3;
  // The gap between two small buttons.
  static constexpr float SmallGap = 30;

  // An icon by source and size; empty when there is none.
  using IconLookup = std::function<std::string(model::Source source, bool small)>;

  generic::Enevt<> OnClose;
  generic::Enevt<model::Source> OnLink;

  // Builds the buttons the first time and afterwards only refreshes their icons and linked marks.
  void Setup(const std::vector<model::Source>& sources, const std::vector<model::Source>& connected,
             const IconLookup& icons);
  const std::vector<LinkAccountItem*>& Items() const { return _items; }
  accounts::ConnectDevicePopup* ConnectDevicePopup() const { return _connectDevicePopup.Get(); }

  void OnDeviceLinkClick() { OnLink.Dispatch(model::Source::Device); }
  void OnBackClick() { OnClose.Dispatch(); }
  static void Describe(platform::Fields<LinkAccountUIView>& f);

 protected:
  void OnToggle(bool isActive) override { ui::InteractableView::OnToggle(isActive); }
  void OnInitialize() override;

 private:
  LinkAccountItem* Add(model::Source source, bool small, const std::vector<model::Source>& connected,
                       const IconLookup& icons);

  generic::Ref<accounts::ConnectDevicePopup> _connectDevicePopup;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _linksRoot;
  generic::Ref<platform::Node> _smallLinksRoot;
  platform::TemplateRef _item;
  platform::TemplateRef _smallItem;
  bool _initialized = false;
  std::vector<LinkAccountItem*> _items;
  std::vector<generic::Ref<LinkAccountItem>> _itemRefs;
};

}  // namespace orvik::features::accounts
