/*
 * Requests materials from a cache shared by the whole process and checks when two requests get the
 * same one. A request combines a base material, a shader name and a list of properties; the shader
 * table decides which further properties are filled in. Each successful request for a cached
 * material adds to its count, and Release takes one away until the material leaves the cache. The
 * tests then look at the values and keywords on the returned material to see where each came from.
 */
#include "engine/materials/material_cache.h"

#include <gtest/gtest.h>

#include "platform/render/material.h"

namespace orvik::engine {
namespace {

using platform::Material;
using Omitted = MaterialCache::OmittedPropertiesBehaviour;

// One shader with a desaturation amount, a stencil value, a mask and a tint; another with no entry.
class MaterialCacheTest : public ::testing::Test {
 protected:
  // The cache is emptied first so that sizes and counts start from zero. The base values are all
  // different from the zero defaults, which lets a test tell a value taken from the base from a
  // default one.
  void SetUp() override {
    MaterialCache::Clear();
    ShaderProperties::SetInstance(std::make_unique<ShaderProperties>(ShaderProperties::Parse(R"({"entries": [
      {"shader": "UI/Desaturate", "properties": [
        {"name": "_Intensity", "type": "Float"}, {"name": "_Stencil", "type": "Float"},
        {"name": "_Mask", "type": "TexEnv"}, {"name": "_Color", "type": "Color"}]}]})")));
    base.Set("_Stencil", 3.0f);
    base.Set("_Intensity", 0.25f);
    base.Set("_Color", platform::Color{1, 0, 0, 1});
  }
  // The cache and the shader table outlive the fixture, so both are reset for the tests that
  // follow.
  void TearDown() override {
    MaterialCache::Clear();
    ShaderProperties::SetInstance(nullptr);
  }

  Material base{"UI/Default"};
};

TEST_F(MaterialCacheTest, EqualRequestsShareOneMaterialUntilTheLastRelease) {
  // Two separate objects with equal content, so a shared result shows that requests are compared
  // by value and not by address.
  FloatMaterialProperty intensity("_Intensity", 0.5f), sameIntensity("_Intensity", 0.5f);
  const IMaterialProperty* first[] = {&intensity};
  const IMaterialProperty* second[] = {&sameIntensity};
  Material* a = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", first);
  Material* b = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", second);
  ASSERT_NE(a, &base);
  EXPECT_EQ(a, b);
  EXPECT_EQ(MaterialCache::CountOf(a), 2);
  EXPECT_EQ(a->Shader(), "UI/Desaturate");
  EXPECT_EQ(a->GetFloat(Material::IntensityId()), 0.5f);

  FloatMaterialProperty other("_Intensity", 0.75f);
  const IMaterialProperty* third[] = {&other};
  Material* c = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", third);
  EXPECT_NE(c, a);

  // Release returns true only for the call that drops the last use: the count goes from 2 to 1
  // with false, then to 0 with true. After that the pointer must not be used.
  EXPECT_FALSE(MaterialCache::Release(a));
  EXPECT_EQ(MaterialCache::CountOf(a), 1);
  EXPECT_TRUE(MaterialCache::Release(a));
  EXPECT_EQ(MaterialCache::Size(), 1u);
  EXPECT_TRUE(MaterialCache::Release(c));
  EXPECT_EQ(MaterialCache::Size(), 0u);
  // The base was handed in by the caller and isn't a cached material, so releasing it changes
  // nothing and gives false, as null does.
  EXPECT_FALSE(MaterialCache::Release(&base));
  EXPECT_FALSE(MaterialCache::Release(nullptr));
}

TEST_F(MaterialCacheTest, UIRequestsDropTheTintAndTakeTheStencilFromTheBase) {
  ColorMaterialProperty tint("_Color", {0, 1, 0, 1});
  FloatMaterialProperty stencil("_Stencil", 8.0f);
  const IMaterialProperty* props[] = {&tint, &stencil};
  // The tint is dropped although the shader lists _Color, and the red of the base isn't filled in
  // for it either. The caller's stencil of 8 gives way to the base's 3.
  Material* listed = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", props);
  EXPECT_FALSE(listed->Has(Material::ColorId()));
  EXPECT_EQ(listed->GetFloat(Material::PropertyId("_Stencil")), 3.0f);

  // A shader without an entry keeps the caller's stencil.
  Material* unlisted = MaterialCache::GetUIMaterial(&base, "UI/Other", props);
  EXPECT_EQ(unlisted->GetFloat(Material::PropertyId("_Stencil")), 8.0f);
  EXPECT_FALSE(unlisted->Has(Material::ColorId()));
}

TEST_F(MaterialCacheTest, OmittedPropertiesTakeDefaultsOrTheBaseValues) {
  // An array can't have zero elements, so it holds one null that the empty spans below don't
  // include.
  const IMaterialProperty* none[] = {static_cast<const IMaterialProperty*>(nullptr)};
  Material* defaults =
      MaterialCache::GetMaterial(&base, "UI/Desaturate", std::span(none, 0), Omitted::UseDefault);
  // The fallback of -1 tells a property that was set to 0 from one that is not there at all.
  EXPECT_EQ(defaults->GetFloat(Material::IntensityId(), -1), 0.0f);
  EXPECT_EQ(defaults->GetColor(Material::ColorId()), (platform::Color{0, 0, 0, 0}));
  // The texture property is present but holds null, which differs from being absent.
  EXPECT_TRUE(defaults->Has(Material::PropertyId("_Mask")));
  EXPECT_EQ(defaults->GetTexture(Material::PropertyId("_Mask")), nullptr);

  Material* fromBase =
      MaterialCache::GetMaterial(&base, "UI/Desaturate", std::span(none, 0), Omitted::GetFromMaterial);
  // Base, shader and list are the same in both requests, yet their different treatment of omitted
  // properties leads to two materials.
  EXPECT_NE(fromBase, defaults);
  EXPECT_EQ(fromBase->GetFloat(Material::IntensityId()), 0.25f);
  EXPECT_EQ(fromBase->GetColor(Material::ColorId()), (platform::Color{1, 0, 0, 1}));
}

TEST_F(MaterialCacheTest, KeywordsOfTheBaseCarryOverUnlessTheCallerSwitchesThemOff) {
  base.EnableKeyword("GRAYSCALE");
  base.EnableKeyword("OUTLINE");
  Material* both = MaterialCache::GetMaterial(&base, "UI/Other", {});
  EXPECT_TRUE(both->IsKeywordEnabled("GRAYSCALE"));
  EXPECT_TRUE(both->IsKeywordEnabled("OUTLINE"));

  // An explicit "off" outranks the keyword on the base. It also makes the request a different one,
  // so the material above, which has both keywords, isn't reused.
  ShaderKeywordProperty off("OUTLINE", false);
  const IMaterialProperty* props[] = {&off};
  Material* one = MaterialCache::GetMaterial(&base, "UI/Other", props);
  EXPECT_NE(one, both);
  EXPECT_TRUE(one->IsKeywordEnabled("GRAYSCALE"));
  EXPECT_FALSE(one->IsKeywordEnabled("OUTLINE"));
}

TEST_F(MaterialCacheTest, SetsThatOnlyContainOneAnotherAreDifferentMaterials) {
  FloatMaterialProperty blur("_Blur", 2.0f);
  FloatMaterialProperty add("_Add", 1.0f);
  const IMaterialProperty* small[] = {&blur};
  const IMaterialProperty* large[] = {&blur, &add};
  // The larger set is cached first, so a lookup that merely checked whether the smaller set is
  // contained in it would wrongly return this material for the next request.
  Material* a = MaterialCache::GetMaterial(&base, "UI/Other", large);
  Material* b = MaterialCache::GetMaterial(&base, "UI/Other", small);
  // Repeating the larger request finds the first material again even though another was added in
  // between.
  Material* c = MaterialCache::GetMaterial(&base, "UI/Other", large);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  EXPECT_FALSE(b->Has(Material::AddId()));
}

TEST_F(MaterialCacheTest, NullInputsGiveTheBaseBackAndAnUnknownClassFailsCleanly) {
  FloatMaterialProperty blur("_Blur", 2.0f);
  const IMaterialProperty* props[] = {&blur};
  EXPECT_EQ(MaterialCache::GetMaterial(nullptr, "UI/Other", props), nullptr);
  // Without a shader name there is nothing to build, so the base itself comes back and the cache
  // stays empty.
  EXPECT_EQ(MaterialCache::GetMaterial(&base, "", props), &base);
  EXPECT_EQ(MaterialCache::Size(), 0u);

  // Reports the Float type without being a FloatMaterialProperty, so the type tag alone is not
  // enough to treat it as one.
  class Foreign final : public IMaterialProperty {
   public:
    MaterialPropertyType Type() const override { return MaterialPropertyType::Float; }
    std::int32_t NameId() const override { return 1; }
    const std::string& Name() const override { return _name; }
    void Apply(Material&) const override {}
    bool EqualsOnMaterial(const Material&) const override { return false; }
    bool Equals(const IMaterialProperty&) const override { return false; }
    std::int32_t Hash() const override { return 0; }
    std::string ToString() const override { return {}; }

   private:
    std::string _name;
  } foreign;
  // Taken before the failing call: the exception must leave neither a cache entry nor a changed
  // number of idle properties.
  std::int32_t idle = MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType::Float);
  const IMaterialProperty* mixed[] = {&blur, &foreign};
  EXPECT_THROW(MaterialCache::GetMaterial(&base, "UI/Other", mixed), std::invalid_argument);
  EXPECT_EQ(MaterialCache::Size(), 0u);
  EXPECT_EQ(MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType::Float), idle);
}

TEST_F(MaterialCacheTest, ACacheHitReturnsItsCopiesToThePools) {
  FloatMaterialProperty blur("_Blur", 2.0f);
  const IMaterialProperty* props[] = {&blur};
  Material* first = MaterialCache::GetMaterial(&base, "UI/Other", props);
  // Both counts are taken once the material exists. A hit that kept its copies would raise the
  // total or lower the idle number over the 50 repeats.
  std::int32_t made = MaterialPropertyFactory::PoolCountAll(MaterialPropertyType::Float);
  std::int32_t idle = MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType::Float);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MaterialCache::GetMaterial(&base, "UI/Other", props), first);
  EXPECT_EQ(MaterialPropertyFactory::PoolCountAll(MaterialPropertyType::Float), made);
  EXPECT_EQ(MaterialPropertyFactory::PoolCountInactive(MaterialPropertyType::Float), idle);
  // The first request and 50 hits each count as a use, which makes 51.
  EXPECT_EQ(MaterialCache::CountOf(first), 51);
}

TEST(ShaderProperties, RejectsRepeatedShadersAndUnknownTypesAndKeepsTheFirstOfAnId) {
  EXPECT_THROW(ShaderProperties::Parse(R"({"entries": [{"shader": "A"}, {"shader": "A"}]})"),
               std::invalid_argument);
  EXPECT_THROW(ShaderProperties::Parse(
                   R"({"entries": [{"shader": "A", "properties": [{"name": "_X", "type": "Blob"}]}]})"),
               std::invalid_argument);
  // A repeated property inside one shader is accepted, unlike a repeated shader: the Float entry
  // comes first and wins over the Color one.
  ShaderProperties table = ShaderProperties::Parse(R"({"entries": [{"shader": "A", "properties": [
    {"name": "_X", "type": "Float"}, {"name": "_X", "type": "Color"}]}]})");
  const ShaderProperties::Entry* entry = table.GetEntry("A");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetProperty(Material::PropertyId("_X"))->Type, MaterialPropertyType::Float);
  EXPECT_EQ(table.GetEntry("B"), nullptr);
  // A table built without any data answers with null too.
  EXPECT_EQ(ShaderProperties().GetEntry("A"), nullptr);
}

}  // namespace
}  // namespace orvik::engine
