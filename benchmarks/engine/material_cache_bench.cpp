// Requests for a shared UI material: a hit on a warm cache, and a miss followed by its release.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/materials/material_cache.h"
#include "platform/render/material.h"

namespace {

using orvik::engine::FloatMaterialProperty;
using orvik::engine::IMaterialProperty;
using orvik::engine::MaterialCache;
using orvik::engine::ShaderProperties;
using orvik::platform::Material;

// Times requests to MaterialCache keyed by a base material, a shader name and a list of
// properties. Both benchmarks first install a shader table that declares the properties of the one
// shader they use, then pair each request with a Release and finish with Clear. What separates a
// hit from a miss is whether another request for the same material is still outstanding.
void UseShaderTable() {
  ShaderProperties::SetInstance(std::make_unique<ShaderProperties>(ShaderProperties::Parse(R"({"entries": [
    {"shader": "UI/Desaturate", "properties": [
      {"name": "_Intensity", "type": "Float"}, {"name": "_Stencil", "type": "Float"},
      {"name": "_StencilComp", "type": "Float"}, {"name": "_Mask", "type": "TexEnv"},
      {"name": "_Color", "type": "Color"}, {"name": "_Offset", "type": "Vector"}]}]})")));
}

void BM_CacheHit(benchmark::State& state) {
  UseShaderTable();
  Material base;
  base.EnableKeyword("GRAYSCALE");
  FloatMaterialProperty intensity("_Intensity", 0.5f);
  const IMaterialProperty* properties[] = {&intensity};
  // This request stays unreleased for the whole loop. Without it the Release in each iteration
  // would give up the last use, and the next request would be a miss.
  Material* held = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", properties);
  for (auto _ : state) {
    Material* material = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", properties);
    benchmark::DoNotOptimize(material);
    MaterialCache::Release(material);
  }
  // Balances the request made before the loop, so nothing is outstanding when the cache is
  // cleared.
  MaterialCache::Release(held);
  MaterialCache::Clear();
}
BENCHMARK(BM_CacheHit);

void BM_CacheMissAndRelease(benchmark::State& state) {
  UseShaderTable();
  Material base;
  FloatMaterialProperty intensity("_Intensity", 0.5f);
  const IMaterialProperty* properties[] = {&intensity};
  for (auto _ : state) {
    Material* material = MaterialCache::GetUIMaterial(&base, "UI/Desaturate", properties);
    benchmark::DoNotOptimize(material);
    // No other holder exists here, so this gives up the only use and the next iteration has to
    // make the material again.
    MaterialCache::Release(material);
  }
  MaterialCache::Clear();
}
BENCHMARK(BM_CacheMissAndRelease);

}  // namespace
