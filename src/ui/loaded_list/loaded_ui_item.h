// The base of every cell of a loaded list: its cell type, its height for a row and its filling.
#pragma once

#include <cstdint>
#include <memory>

#include "generic/time/date_time.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::ui {

class ILoadedUIData;

class LoadedUIItem : public platform::RecyclingCell {
 public:
  // The type of the rows this cell shows; it must equal theirs.
  virtual std::int32_t GetPrefabType() const { return -1; }
  virtual float GetHeight(const ILoadedUIData& /*data*/) const { return 0; }
  // Fills the cell; `currentTime` is the list's clock.
  virtual void SetData(const std::shared_ptr<ILoadedUIData>& /*data*/, generic::DateTime /*currentTime*/) {}
};

}  // namespace orvik::ui
