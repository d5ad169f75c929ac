#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {

// Fills the recycling list on its node with `count` numbered cells of one template, each showing
// "caption N" in its first label: for previews, the gallery and test scenes.
class SampleListSource final : public Component, public IRecyclingListSource {
 public:
  void Start() override;

  int NumberOfCells(RecyclingList& list) override;
  float CellSize(RecyclingList& list, int index) override;
  RecyclingCell& CellAt(RecyclingList& list, int index) override;

  // cell (required), count, cellSize, caption.
  static void Describe(Fields<SampleListSource>& f);

 private:
  TemplateRef _cell;
  int _count = 20;
  float _cellSize = 60;
  std::string _caption = "Row";
};

}  // namespace orvik::platform
