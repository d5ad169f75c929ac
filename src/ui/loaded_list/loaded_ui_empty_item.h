// The cell of a loaded list's row that says there is no record yet; its text is the template's own.
#pragma once

#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_item.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class LoadedUIEmptyItem final : public LoadedUIItem {
 public:
  std::int32_t GetPrefabType() const override { return PrefabEmptyIndex; }
  float GetHeight(const ILoadedUIData& data) const override;
  static void Describe(platform::Fields<LoadedUIEmptyItem>&) {}
};

}  // namespace orvik::ui
