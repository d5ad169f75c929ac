// The autochess history screen: one player's finished matches newest first, with a page of older ones
// pulled at the list's end, and the final standings of a match with each participant's board.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/networking/chess_history_records.h"
#include "platform/render/color.h"
#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_item.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
struct FrameTime;
}  // namespace orvik::platform
namespace orvik::ui {
class LoadedUIList;
}

namespace orvik::features::autochess {

class ChessUser;
struct ChessUserData;

// A row of the history list: one match, or the row that says there is none.
class ChessHistoryUIData final : public ui::ILoadedUIData {
 public:
  static constexpr std::int32_t RecordType = 1;

  std::optional<model::ChessHistoryData> Data;
  std::function<void(const std::string&)> ShowInfo;

  std::int32_t GetPrefabType() const override { return Data ? RecordType : ui::PrefabEmptyIndex; }
  // The empty row stands above every record.
  generic::DateTime GetSortOrder() const override {
    return Data ? Data->CreatedAt : generic::DateTime(generic::DateTime::MaxTicks - 1);
  }
};

// One match of the history: ranked or private, how long it lasted, the place and the rating change.
class ChessHistoryUIItem final : public ui::LoadedUIItem {
 public:
  generic::Ref<platform::Button> _button;
  std::vector<generic::Ref<platform::Node>> _validElements;
  generic::Ref<platform::Label> _type, _duration, _place, _rating;
  std::vector<generic::Ref<platform::Node>> _ratingGameElements;
  platform::Color _colorRem{0.88F, 0.38F, 0.35F, 1};
  platform::Color _colorAdd{0.56F, 0.86F, 0.42F, 1};

  std::int32_t GetPrefabType() const override { return ChessHistoryUIData::RecordType; }
  float GetHeight(const ui::ILoadedUIData& data) const override;
  void SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime currentTime) override;
  void Awake() override;
  void OnClick();
  static void Describe(platform::Fields<ChessHistoryUIItem>& f);

  // The rating text of a rated match: "1480 (-20)", the sign '+' for no change.
  static std::string RatingText(const model::ChessHistoryData& data);

 private:
  std::shared_ptr<ChessHistoryUIData> _data;
};

// The row shown when the player has no match yet.
class ChessHistoryEmptyUIItem final : public ui::LoadedUIItem {
 public:
  std::int32_t GetPrefabType() const override { return ui::PrefabEmptyIndex; }
  float GetHeight(const ui::ILoadedUIData& data) const override;
  static void Describe(platform::Fields<ChessHistoryEmptyUIItem>&) {}
};

class ChessHistoryUIView final : public ui::InteractableView {
 public:
  generic::Enevt<> CloseClicked;

  // The list page.
  void Show();
  // The match page with its participants, one plate each; plates beyond them are hidden.
  void ShowRoom(const std::vector<ChessUserData>& participants);
  void Hide();
  ui::LoadedUIList* List() const;
  bool RoomShown() const;

  void OnBackClick() { CloseClicked.Dispatch(); }
  void OnBackRoomClick() { Show(); }

  static void Describe(platform::Fields<ChessHistoryUIView>& f);

 private:
  // Across the wide screen the standings are drawn `_roomWideScale` times as large, as far as their
  // width fits the screen beside its tab columns, less `_roomMargin` each side.
  void ScaleRoom();

  generic::Ref<platform::Node> _mainRoot, _roomRoot;
  float _roomWideScale = 1.0F;
  float _roomMargin = 12.0F;
  generic::Ref<ui::LoadedUIList> _list;
  std::vector<generic::Ref<ChessUser>> _users;
};

}  // namespace orvik::features::autochess
