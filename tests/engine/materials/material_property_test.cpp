/*
 * Tests shader properties as values that can be compared, hashed and applied to a material, then
 * the factory that hands them out from pools. Equality between two properties is strict, while the
 * comparison with a material allows a small tolerance. Factory results are owned by the caller,
 * who moves them into Release to return them to a pool. Pools are shared by the process, so the
 * pool test compares counts with an earlier reading and not with fixed numbers.
 */
#include "engine/materials/material_property.h"

#include <gtest/gtest.h>

#include "platform/render/material.h"

namespace orvik::engine {
namespace {

using platform::Material;

TEST(MaterialProperty, ConstructorsSetTheIdFromTheNameOrKeepTheGivenId) {
  FloatMaterialProperty named("_Intensity", 0.5f);
  EXPECT_EQ(named.NameId(), Material::PropertyId("_Intensity"));
  EXPECT_EQ(named.Name(), "_Intensity");
  // The lookup goes from name to id and not back, so a property made from an id has no name.
  FloatMaterialProperty byId(42, 0.5f);
  EXPECT_EQ(byId.NameId(), 42);
  EXPECT_TRUE(byId.Name().empty());
}

TEST(MaterialProperty, ValuesCompareExactlyButMaterialsWithinTheTolerance) {
  ColorMaterialProperty a(7, {0.5f, 0.5f, 0.5f, 1});
  // One millionth is enough to make the values unequal but lies within the tolerance used on
  // materials; the 0.1 difference further down does not.
  ColorMaterialProperty b(7, {0.5f + 1e-6f, 0.5f, 0.5f, 1});
  EXPECT_FALSE(a.Equals(b));
  Material holdsA, holdsB;
  a.Apply(holdsA);
  b.Apply(holdsB);
  EXPECT_TRUE(a.EqualsOnMaterial(holdsB));
  EXPECT_TRUE(b.EqualsOnMaterial(holdsA));
  ColorMaterialProperty far(7, {0.6f, 0.5f, 0.5f, 1});
  EXPECT_FALSE(far.EqualsOnMaterial(holdsA));

  // Names take no part in equality, ids and classes do.
  FloatMaterialProperty f1("_A", 1), f2(Material::PropertyId("_A"), 1), f3(Material::PropertyId("_B"), 1);
  // One was built from the name and the other from that name's id, so they are equal although only
  // the first has a name.
  EXPECT_TRUE(f1 == f2);
  EXPECT_FALSE(f1 == f3);
  // The same id in another class still isn't equal.
  VectorMaterialProperty v(f1.NameId(), glm::vec4(1));
  EXPECT_FALSE(f1.Equals(v));
  // Equal properties must hash alike, or a lookup by hash would miss them.
  EXPECT_EQ(f1.Hash(), f2.Hash());
  // 0 and -0 are equal values and hash alike.
  EXPECT_EQ(FloatMaterialProperty(3, 0.0f).Hash(), FloatMaterialProperty(3, -0.0f).Hash());
}

TEST(MaterialProperty, KeywordsWorkByNameAlone) {
  ShaderKeywordProperty on("GRAYSCALE", true);
  ShaderKeywordProperty other("GRAYSCALE", true);
  // A keyword ignores the id, so a changed one affects neither equality nor hash, whereas the
  // on/off value does count.
  other.SetNameId(999);
  EXPECT_TRUE(on.Equals(other));
  EXPECT_EQ(on.Hash(), other.Hash());
  EXPECT_FALSE(on.Equals(ShaderKeywordProperty("GRAYSCALE", false)));

  Material material;
  EXPECT_FALSE(on.EqualsOnMaterial(material));
  on.Apply(material);
  EXPECT_TRUE(material.IsKeywordEnabled("GRAYSCALE"));
  // Applying a keyword set to false actively switches it off on the material instead of leaving it
  // alone.
  ShaderKeywordProperty("GRAYSCALE", false).Apply(material);
  EXPECT_FALSE(material.IsKeywordEnabled("GRAYSCALE"));
}

TEST(MaterialProperty, MatricesAndTexturesOnMaterials) {
  glm::mat4 m(1.0f);
  Matrix4x4MaterialProperty matrix("_Transform", m);
  Material material;
  matrix.Apply(material);
  EXPECT_TRUE(matrix.EqualsOnMaterial(material));
  // glm stores columns first, so this is the x translation; a shift of 0.01 is already beyond the
  // tolerance.
  m[3][0] = 0.01f;
  EXPECT_FALSE(Matrix4x4MaterialProperty("_Transform", m).EqualsOnMaterial(material));

  // An invented address that serves as an identity to compare, so nothing may read through it.
  auto* texture = reinterpret_cast<platform::Texture*>(0x10);
  TextureMaterialProperty absent("_Mask", nullptr);
  // A material that has no such texture counts as equal to a null one.
  EXPECT_TRUE(absent.EqualsOnMaterial(material));
  TextureMaterialProperty mask("_Mask", texture);
  mask.Apply(material);
  EXPECT_TRUE(mask.EqualsOnMaterial(material));
  EXPECT_FALSE(absent.EqualsOnMaterial(material));
}

TEST(MaterialProperty, BlankSerializedNamesKeepTheId) {
  FloatMaterialProperty loaded;
  // A name of blanks is treated as no name, so AfterLoad leaves the id at 0 instead of looking one
  // up.
  loaded.SetName("   ");
  loaded.AfterLoad();
  EXPECT_EQ(loaded.NameId(), 0);
  loaded.SetName("_Alpha");
  loaded.AfterLoad();
  EXPECT_EQ(loaded.NameId(), Material::PropertyId("_Alpha"));
}

TEST(MaterialPropertyFactory, DefaultsAreZeroOfEachType) {
  // The type asked for and the type received are listed apart because Range has no class of its
  // own and comes back as Float.
  struct Case {
    MaterialPropertyType type;
    MaterialPropertyType madeType;
  };
  for (Case c : {Case{MaterialPropertyType::Vector, MaterialPropertyType::Vector},
                 Case{MaterialPropertyType::Float, MaterialPropertyType::Float},
                 Case{MaterialPropertyType::Range, MaterialPropertyType::Float},
                 Case{MaterialPropertyType::Color, MaterialPropertyType::Color},
                 Case{MaterialPropertyType::TexEnv, MaterialPropertyType::TexEnv},
                 Case{MaterialPropertyType::ShaderKeyword, MaterialPropertyType::ShaderKeyword},
                 Case{MaterialPropertyType::Matrix4x4, MaterialPropertyType::Matrix4x4}}) {
    MaterialPropertyPtr made = MaterialPropertyFactory::GetDefault(5, c.type);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Type(), c.madeType);
    EXPECT_EQ(made->NameId(), 5);
    EXPECT_TRUE(made->Name().empty());
    MaterialPropertyFactory::Release(std::move(made));
  }
  auto matrix = MaterialPropertyFactory::GetDefault(5, MaterialPropertyType::Matrix4x4);
  // The default matrix is all zeros, not the identity, and the default color has zero alpha as
  // well.
  EXPECT_EQ(static_cast<Matrix4x4MaterialProperty&>(*matrix).Value(), glm::mat4(0.0f));
  auto color = MaterialPropertyFactory::GetDefault(5, MaterialPropertyType::Color);
  EXPECT_EQ(static_cast<ColorMaterialProperty&>(*color).Value(), (platform::Color{0, 0, 0, 0}));
  MaterialPropertyFactory::Release(std::move(matrix));
  MaterialPropertyFactory::Release(std::move(color));

  // A type without a property class throws instead of returning null, whether it is None or a
  // number outside the enum.
  EXPECT_THROW(MaterialPropertyFactory::GetDefault(5, MaterialPropertyType::None), std::out_of_range);
  EXPECT_THROW(MaterialPropertyFactory::GetDefault(5, static_cast<MaterialPropertyType>(99)),
               std::out_of_range);
}

TEST(MaterialPropertyFactory, ReleasedPropertiesComeBackClearedThenRebuilt) {
  auto first = MaterialPropertyFactory::GetCopy(FloatMaterialProperty("_Blur", 3));
  // Kept to recognize the object later; ownership moves to the pool with the release below.
  IMaterialProperty* address = first.get();
  std::int32_t idle = MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType::Float);
  MaterialPropertyFactory::Release(std::move(first));
  // Released as Float but counted as Range: both types share one pool.
  EXPECT_EQ(MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType::Range), idle + 1);

  auto again = MaterialPropertyFactory::GetDefault(9, MaterialPropertyType::Range);
  // The object released last is the next one handed out, so the address matches. Neither the old
  // name nor the old value of 3 may show through.
  EXPECT_EQ(again.get(), address);
  EXPECT_EQ(again->NameId(), 9);
  EXPECT_TRUE(again->Name().empty());
  EXPECT_EQ(static_cast<FloatMaterialProperty&>(*again).Value(), 0);
  MaterialPropertyFactory::Release(std::move(again));
}

TEST(MaterialPropertyFactory, ReadsWhatAMaterialHolds) {
  Material material;
  material.Set("_Tint", platform::Color{1, 0, 0, 1});
  material.EnableKeyword("OUTLINE");
  // The value is found by id; the name passed along is just stored on the result.
  auto tint = MaterialPropertyFactory::GetFromMaterial(material, Material::PropertyId("_Tint"),
                                                       MaterialPropertyType::Color, "_Tint");
  EXPECT_EQ(static_cast<ColorMaterialProperty&>(*tint).Value(), (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(tint->Name(), "_Tint");
  // A property the material doesn't have reads as zero rather than failing.
  auto missing = MaterialPropertyFactory::GetFromMaterial(material, Material::PropertyId("_Nothing"),
                                                          MaterialPropertyType::Float);
  EXPECT_EQ(static_cast<FloatMaterialProperty&>(*missing).Value(), 0);
  // Keywords are looked up by name, so an id of 0 does no harm here.
  auto keyword =
      MaterialPropertyFactory::GetFromMaterial(material, 0, MaterialPropertyType::ShaderKeyword, "OUTLINE");
  EXPECT_TRUE(static_cast<ShaderKeywordProperty&>(*keyword).Value());
  MaterialPropertyFactory::Release(std::move(tint));
  MaterialPropertyFactory::Release(std::move(missing));
  MaterialPropertyFactory::Release(std::move(keyword));
}

}  // namespace
}  // namespace orvik::engine
