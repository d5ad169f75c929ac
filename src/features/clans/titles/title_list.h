// The list of a realm's titles that the titles screen and the award menu share: one item a title,
// free, locked until a time, or held by a player until it expires, with the holder's name as a
// button and an award button on a free title where the list offers awards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/realm/titles_service.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Button;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
struct FrameTime;
}  // namespace orvik::platform

namespace orvik::features::clans {

using CurrentTime = std::function<generic::DateTime()>;

// Writes a title's description: its parameters in the colour of the title's alignment.
class TitlesUIHelper {
 public:
  // The alignments' colours as RGBA hex, and the form of one parameter ({0} the text, {1} the colour).
  static constexpr const char* Good = "8BEF49FF";
  static constexpr const char* Bad = "EC262EFF";
  static constexpr const char* Neutral = "F0E4CFFF";
  static constexpr const char* ParamFormat = "<color=#{1}>{0}</color>";

  // The colour of an alignment's parameters; the neutral one for an alignment without its own.
  static std::string AlignmentColor(config::TitleAlignment alignment);
  // The description's text with each parameter shown in the alignment's colour.
  static std::string MakeDescription(const std::string& key, config::TitleAlignment alignment,
                                     const std::vector<std::string>& params);
};

// The colours of an item whose title has that alignment: its background, its header and the strip
// beneath; a colour left out leaves that part as it is.
struct ColorData {
  config::TitleAlignment Alignment = config::TitleAlignment::Neutral;
  std::optional<platform::Color> Color;
  std::optional<platform::Color> Header;
  std::optional<platform::Color> Subground;
  static void Describe(platform::Fields<ColorData>& f);
};

class TitleListItem final : public platform::Component {
 public:
  enum class State { Default = 0, Locked = 1, Awarded = 2 };

  static constexpr const char* NoOwnerKey = "TITLES_NO_OWNER";
  static constexpr const char* OpenTimeKey = "TITLES_OPEN_TIME";
  // The width the award button keeps at the row's right, and the caption's margin where none stands.
  static constexpr float kAwardRoom = 196;
  static constexpr float kEdge = 4;

  generic::Enevt<std::int32_t> OnAwardClick;
  generic::Enevt<std::int32_t> OnOwnerClick;

  void Setup(const model::TitleInfo& title, CurrentTime currentTime, bool interactable);
  State GetState() const { return _state; }
  std::int32_t TitleId() const;

  platform::Label* ShortHeader() const { return _shortHeader.Get(); }
  platform::Label* FullHeader() const { return _fullHeader.Get(); }
  platform::Label* Timer() const { return _timer.Get(); }
  platform::Label* AvailableFrom() const { return _availableFrom.Get(); }
  platform::Label* Description() const { return _descr.Get(); }
  gui::ActionButton* AwardButton() const { return _awardButton.Get(); }
  platform::Button* OwnerButton() const { return _ownerButton.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<TitleListItem>& f);

 private:
  void UpdateTimers();
  std::string TimeLeft(generic::DateTime now) const;
  void Award();
  void Owner();

  generic::Ref<platform::Graphic> _subground;
  generic::Ref<platform::Graphic> _background;
  generic::Ref<platform::Graphic> _header;
  generic::Ref<platform::Button> _ownerButton;
  generic::Ref<platform::Label> _shortHeader;
  generic::Ref<platform::Label> _fullHeader;
  generic::Ref<platform::Node> _fullHeaderRoot;
  generic::Ref<platform::Label> _timer;
  generic::Ref<gui::ActionButton> _awardButton;
  generic::Ref<platform::Label> _availableFrom;
  generic::Ref<platform::Label> _descr;
  generic::Ref<gui::ImageBind> _icon;
  // The first entry of the title's alignment colours the item; without one it is clear.
  std::vector<ColorData> _colors;

  std::string _noOwnerString;
  std::string _lockedString;
  std::optional<model::TitleInfo> _data;
  bool _interactable = false;
  std::optional<generic::DateTime> _expired;
  CurrentTime _currentTime;
  State _state = State::Default;
  double _sinceRefresh = 0;
};

class TitleList final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> OnAwardClick;
  generic::Enevt<std::int32_t> OnOwnerClick;

  // One item a title in id order; items are kept and reused, made only when the list grows.
  void Setup(const model::TitlesInfo& titles, CurrentTime currentTime, bool interactable);
  std::vector<TitleListItem*> ActiveItems() const;

  static void Describe(platform::Fields<TitleList>& f);

 private:
  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Node> _itemsRoot;
  std::vector<generic::Ref<TitleListItem>> _items;
};

}  // namespace orvik::features::clans
