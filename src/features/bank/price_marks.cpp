/*
 * Gives the one-line rich-text mark that price labels put inline.
 */
#include "features/bank/price_marks.h"

namespace orvik::features::bank {

std::string VoidShardButtonMark() { return "<size=140%><sprite=\"void_shards\" index=0></size>"; }

}  // namespace orvik::features::bank
