/*
 * Fills property lists in two ways, from the vectors kept for each type and from a material, and
 * compares the resulting ids. AfterLoad builds the combined list from the vectors, while
 * SetMaterial completes it with what the shader table names for the material's shader. The table
 * is shared by the process, so the fixture installs it and removes it.
 */
#include "engine/materials/material_properties_list.h"

#include <gtest/gtest.h>

#include "engine/materials/material_cache.h"
#include "platform/render/material.h"

namespace orvik::engine {
namespace {

using platform::Material;

class MaterialPropertiesListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShaderProperties::SetInstance(std::make_unique<ShaderProperties>(ShaderProperties::Parse(R"({"entries": [
      {"shader": "UI/Desaturate", "properties": [{"name": "_Intensity", "type": "Float"},
                                                 {"name": "_Stencil", "type": "Float"}]},
      {"shader": "UI/Add", "properties": [{"name": "_Add", "type": "Float"}]}]})")));
  }
  void TearDown() override { ShaderProperties::SetInstance(nullptr); }

  // Reduces the list to ids, so one comparison covers membership and order.
  static std::vector<std::int32_t> Ids(MaterialPropertiesList& list) {
    std::vector<std::int32_t> ids;
    for (const IMaterialProperty* property : list.Properties()) ids.push_back(property->NameId());
    return ids;
  }
};

TEST_F(MaterialPropertiesListTest, LoadingKeepsTheFirstOfAnIdAndDropsStencils) {
  MaterialPropertiesList list;
  list.floatMaterialProperties = {FloatMaterialProperty(), FloatMaterialProperty(), FloatMaterialProperty()};
  list.floatMaterialProperties[0].SetName("_Blur");
  list.floatMaterialProperties[1].SetName("_Blur");
  list.floatMaterialProperties[2].SetName("_Stencil");
  list.colorMaterialProperties = {ColorMaterialProperty()};
  list.colorMaterialProperties[0].SetName("_Color");
  list.AfterLoad();
  // The color comes first although the floats were assigned earlier, so the order follows the type
  // and not the assignment. The second _Blur and the stencil are gone.
  EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{Material::ColorId(), Material::BlurId()}));
  // The list points into the vector instead of holding copies, so growing the vector afterwards
  // would leave it dangling.
  EXPECT_EQ(list.Properties()[1], &list.floatMaterialProperties[0]);
}

TEST_F(MaterialPropertiesListTest, ItCompletesFromItsMaterialAndEmptiesOnAnotherShader) {
  Material desaturate("UI/Desaturate");
  desaturate.Set(Material::IntensityId(), 0.7f);
  Material additive("UI/Add");
  MaterialPropertiesList list;
  list.SetMaterial(&desaturate);
  ASSERT_EQ(Ids(list), (std::vector<std::int32_t>{Material::IntensityId()}));  // the stencil is left out
  // The cast relies on the shader table naming _Intensity as Float; the value is the material's
  // 0.7.
  EXPECT_EQ(static_cast<const FloatMaterialProperty*>(list.Properties()[0])->Value(), 0.7f);

  // The new material has another shader, so _Intensity is discarded rather than kept beside _Add.
  list.SetMaterial(&additive);
  EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{Material::AddId()}));
  list.SetMaterial(nullptr);
  EXPECT_TRUE(list.Properties().empty());
}

}  // namespace
}  // namespace orvik::engine
