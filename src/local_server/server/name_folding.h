#pragma once

#include <string>
#include <string_view>

namespace orvik::local_server {

// A name without the white space and the invisible characters (zero-width spaces and joiners,
// fillers, soft hyphens) at either end: " Stormwatch" and "Stormwatch\u200b" are "Stormwatch". What
// stands inside the name is kept as written. Text that is no UTF-8 is returned as it stands.
std::string TrimmedName(std::string_view name);

// A name as it is compared with others (clan names and tags, players' names): trimmed as above,
// then folded as Unicode folds case, with compatibility forms and composed and decomposed letters
// made one, so that "STORMWATCH", " Stormwatch ", "ÉCLAT" and "éclat", "ГРОЗА" and "гроза" each name
// one thing. Text that is no UTF-8 folds its broken bytes to the replacement character.
std::string FoldedName(std::string_view name);

}  // namespace orvik::local_server
