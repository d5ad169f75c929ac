// The science screens' selections, which the screens share and the clan chat's science links open.
#pragma once

#include <cstdint>

namespace orvik::model {

class IClanScienceUIMediator {
 public:
  virtual ~IClanScienceUIMediator() = default;
  // The tree last opened; 0 until one is.
  virtual std::int32_t SelectedTree() const = 0;
  virtual void SetSelectedTree(std::int32_t id) = 0;
  virtual void ShowScienceTree(std::int32_t id) = 0;
};

class IClanScienceTreeUIMediator {
 public:
  virtual ~IClanScienceTreeUIMediator() = default;
  // The science whose node screen is open or was last opened.
  virtual std::int64_t SelectedScience() const = 0;
  // With `check` the node screen fetches the sciences first, unless the science is open and complete.
  virtual void OpenClanScienceNodeView(std::int64_t tree, std::int64_t id, bool check) = 0;
};

}  // namespace orvik::model
