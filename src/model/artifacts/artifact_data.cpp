/*
 * Reads owned artifacts from JSON: ParseList runs Parse on the elements and keeps those that gave
 * a record.
 */
#include "model/artifacts/artifact_data.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::optional<ArtifactData> ArtifactData::Parse(const Json& data) {
  // Being an object is the only condition for a record; id and level are not range-checked here.
  if (!data.IsObject()) return std::nullopt;
  return ArtifactData{dict::GetInt(data, "config_id"), dict::GetInt(data, "level"),
                      dict::GetLong(data, "currency_spent")};
}

std::vector<ArtifactData> ArtifactData::ParseList(const Json& list) {
  std::vector<ArtifactData> artifacts;
  if (!list.IsArray()) return artifacts;
  for (const Json& item : list.AsArray()) {
    if (std::optional<ArtifactData> artifact = Parse(item)) artifacts.push_back(*artifact);
  }
  return artifacts;
}

}  // namespace orvik::model
