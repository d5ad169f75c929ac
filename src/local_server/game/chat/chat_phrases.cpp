/*
 * Keeps the bots' lines in three languages and finds, for a stored chat record, the wording a
 * reader's locale calls for. The English text is the key: TranslatedRecord cuts the locale to a
 * language, parses the record, takes its text and looks for the very same line in the table.
 * Whatever fails on that path, from a short locale to an unknown line, ends in nullopt rather than
 * an exception for broken JSON, so the caller can keep the original text. The table is constant,
 * so no call depends on an earlier one.
 */
#include "local_server/game/chat/chat_phrases.h"

#include <array>
#include <cctype>

#include "generic/json/json.h"

namespace orvik::local_server::game::chat {

namespace {

// Each row is English, German, French, in the order of BotPhrase's fields; swapped texts would
// still compile. The size is written out: a row more than 32 does not compile, while a row fewer
// leaves an empty phrase at the end, whose empty English would match an empty text. Rewording an
// English line also cuts off records already stored with the old wording, since they no longer
// match.
constexpr std::array<BotPhrase, 32> kPhrases = {{
    {"Anyone else stuck on the bone crypt bosses?", "Hängt noch jemand an den Bossen der Knochengruft fest?",
     "Quelqu'un d'autre bloqué sur les boss de la crypte des os ?"},
    {"Just crafted my first epic ring, feels good",
     "Gerade meinen ersten epischen Ring geschmiedet, fühlt sich gut an",
     "Je viens de forger mon premier anneau épique, ça fait plaisir"},
    {"Tip: upgrade your heroes before you ascend", "Tipp: Verbessert eure Helden, bevor ihr aufsteigt",
     "Astuce : améliorez vos héros avant de vous élever"},
    {"Looking for a clan that does sieges every day", "Suche einen Clan, der jeden Tag Belagerungen macht",
     "Je cherche un clan qui fait des sièges tous les jours"},
    {"The lava forge drops are better than I thought", "Die Beute der Lavaschmiede ist besser als gedacht",
     "Le butin de la forge de lave est meilleur que je pensais"},
    {"gg to whoever took the top of the league this week", "gg an alle, die diese Woche die Liga anführen",
     "gg à celui qui a pris la tête de la ligue cette semaine"},
    {"How many souls do you keep before a dark ritual?",
     "Wie viele Seelen behaltet ihr vor einem dunklen Ritual?",
     "Combien d'âmes gardez-vous avant un rituel sombre ?"},
    {"My deck finally beat the third league bots",
     "Mein Deck hat endlich die Bots der dritten Liga geschlagen",
     "Mon deck a enfin battu les bots de la troisième ligue"},
    {"Frozen Hall music is the best in the game", "Die Musik der Frosthalle ist die beste im Spiel",
     "La musique de la Salle gelée est la meilleure du jeu"},
    {"Does clan science stack with artifacts?", "Addiert sich die Clanforschung mit Artefakten?",
     "La science de clan se cumule-t-elle avec les artefacts ?"},
    {"Good morning delvers!", "Guten Morgen, Tiefengänger!", "Bonjour les explorateurs !"},
    {"Tap tap tap... still tapping", "Tipp tipp tipp... ich tippe immer noch",
     "Tap tap tap... je tape encore"},
    {"Who else saves bottles for the weekend?", "Wer spart noch Flaschen fürs Wochenende?",
     "Qui d'autre garde ses bouteilles pour le week-end ?"},
    {"Need two more shards for my favourite hero", "Brauche noch zwei Splitter für meinen Lieblingshelden",
     "Il me faut encore deux éclats pour mon héros préféré"},
    {"The mossy forest is so calm at night", "Der moosige Wald ist nachts so ruhig",
     "La forêt moussue est si calme la nuit"},
    {"Rune removal chance is cruel today", "Die Chance beim Runenentfernen ist heute grausam",
     "Les chances de retirer une rune sont cruelles aujourd'hui"},
    {"Level 200 reached, on to the next setting", "Stufe 200 erreicht, weiter zur nächsten Gegend",
     "Niveau 200 atteint, en route vers le prochain décor"},
    {"Remember to collect your daily reward", "Denkt an eure tägliche Belohnung",
     "Pensez à récupérer votre récompense du jour"},
    {"Anyone tried a full agility deck in the league?",
     "Hat schon jemand ein reines Beweglichkeitsdeck in der Liga probiert?",
     "Quelqu'un a essayé un deck tout agilité en ligue ?"},
    {"Our clan just finished a science, thanks all",
     "Unser Clan hat gerade eine Forschung abgeschlossen, danke an alle",
     "Notre clan vient de finir une science, merci à tous"},
    {"Is the dark castle open this week?", "Ist die dunkle Burg diese Woche offen?",
     "Le château sombre est-il ouvert cette semaine ?"},
    {"Nice, a legendary chest on the first try", "Super, eine legendäre Truhe beim ersten Versuch",
     "Génial, un coffre légendaire du premier coup"},
    {"Which hero do you level first?", "Welchen Helden levelt ihr zuerst?",
     "Quel héros montez-vous en premier ?"},
    {"Back after a long break, what did I miss?", "Nach langer Pause zurück, was habe ich verpasst?",
     "De retour après une longue pause, qu'est-ce que j'ai raté ?"},
    {"The bosses hit harder after every ascension", "Die Bosse schlagen nach jedem Aufstieg härter zu",
     "Les boss frappent plus fort après chaque élévation"},
    {"Crafting pots are my favourite part", "Tränke herstellen mag ich am liebsten",
     "Fabriquer des potions, c'est ce que je préfère"},
    {"Can someone explain talents to me?", "Kann mir jemand die Talente erklären?",
     "Quelqu'un peut m'expliquer les talents ?"},
    {"Three hours idle and my gold doubled", "Drei Stunden untätig und mein Gold hat sich verdoppelt",
     "Trois heures d'inactivité et mon or a doublé"},
    {"Elite heroes are worth every bottle", "Elitehelden sind jede Flasche wert",
     "Les héros d'élite valent chaque bouteille"},
    {"See you all in the next league week", "Bis zur nächsten Ligawoche, alle zusammen",
     "À tous, rendez-vous à la prochaine semaine de ligue"},
    {"Who is the strongest clan on the realm now?", "Welcher Clan ist gerade der stärkste im Reich?",
     "Quel est le clan le plus fort du royaume en ce moment ?"},
    {"Have fun and good luck everyone", "Viel Spaß und viel Glück allen",
     "Amusez-vous bien et bonne chance à tous"},
}};

// Compares whole texts byte for byte, so another case, a trailing space or a missing question mark
// makes a line unknown. The language must already be in lower case, as LanguageOf returns it.
std::optional<std::string> Translated(std::string_view text, std::string_view language) {
  for (const BotPhrase& phrase : kPhrases) {
    if (phrase.en != text) continue;
    if (language == "de") return std::string(phrase.de);
    if (language == "fr") return std::string(phrase.fr);
    // The line is known but the language is neither German nor French. English ends here too,
    // since its text would not differ from the record's.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// The span views the constant table, which lives as long as the program, so callers may keep it
// and its string views.
std::span<const BotPhrase> BotPhrases() { return kPhrases; }

// A locale shorter than two letters is no error here: "d" gives "d" and an empty one gives an
// empty string.
std::string LanguageOf(std::string_view locale) {
  std::string language(locale.substr(0, 2));
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be; hence the cast to unsigned char first.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

std::optional<std::string> TranslatedRecord(const std::string& record, std::string_view locale) {
  // Fewer than two letters name no language, so the record is not even parsed.
  if (locale.size() < 2) return std::nullopt;
  const std::string language = LanguageOf(locale);
  generic::Json json;
  try {
    json = generic::ParseJson(record);
  } catch (const std::exception&) {
    // A record that is not valid JSON has no translation; the failure must not reach the reader's
    // request.
    return std::nullopt;
  }
  // Read through a const view, so that a missing member adds nothing and no pointer is moved.
  const generic::Json& parsed = json;
  if (!parsed.IsObject()) return std::nullopt;
  const std::string* type = parsed["type"].IfString();
  const std::string* text = parsed["text"].IfString();
  // Other kinds may use "text" for something else, as the clan news does for an id, so the kind is
  // checked as well. The sender is not looked at: a record of kind "text" worded exactly like a
  // bot's line is translated whoever wrote it.
  if (type == nullptr || *type != "text" || text == nullptr) return std::nullopt;
  return Translated(*text, language);
}

}  // namespace orvik::local_server::game::chat
