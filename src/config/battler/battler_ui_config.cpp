/*
 * Stages the card battler's look-ups by taking from each of the five loaded tables the shared
 * pointer it already built, so no row is parsed here and the staged data and the tables share the
 * same objects.
 */
#include "config/battler/battler_ui_config.h"

#include "config/definitions/table_kinds.h"

namespace orvik::config {

generic::Steps BattlerUIConfig::Configure(bool, ConfigTables tables) {
  battler_ui_detail::Data& data = Building();
  data.classes = GetTableOrThrowEx(tables, tables::BattlerHeroClassConfigTable).Data();
  data.races = GetTableOrThrowEx(tables, tables::BattlerHeroRaceConfigTable).Data();
  data.rarities = GetTableOrThrowEx(tables, tables::BattlerHeroRarityConfigTable).Data();
  data.stars = GetTableOrThrowEx(tables, tables::BattlerHeroStarsConfigTable).Data();
  data.localeTags = GetTableOrThrowEx(tables, tables::LocaleTagsConfigTable).Data();
  co_return;
}

}  // namespace orvik::config
