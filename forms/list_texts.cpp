/*
 * Maps the positions that records store to the fixed texts of the wildlife danger ratings, the
 * racial origins and the nine civilization classification lists. The tables are constexpr arrays
 * of string_view over string literals, so the spans and views handed out stay valid for the whole
 * program. Every position lookup goes through At, which turns a position outside its table into an
 * empty view instead of reading past the array. CivilizationListTexts picks the table for a list,
 * and CivilizationListText and IsSpacePadded both build on it.
 */
#include "forms/list_texts.h"

#include <algorithm>

namespace orvane {

namespace {

// An entry's index is the position a record stores, so inserting or reordering texts changes what
// every saved record shows; only appending keeps old positions meaning the same. Position 0 is
// "Unknown" here and in each of the other civilization lists.
constexpr std::string_view kReligion[] = {
    "Unknown",
    "No Religious Concept.",
    "Animism; most / all objects considered alive.",
    "Animalism; all living beings considered to posses livng souls.",
    "Pantheon; group of deities.",
    "Bitheism; two opposed deities.",
    "Monotheism; all regarded as work of one god or creative force.",
    "Worship a person from the past.",
    "Worship a person currently alive.",
    "Worship a person that they believe will one day come.",
    "Special state of being or consciousness.",
    "All members of the race in question are considered gods.",
    "All individuals of every race are considered gods.",
    "Beyond human understanding.",
};
constexpr std::string_view kSocial[] = {
    "Unknown",
    "Family; Centered around the family.",
    "Commune; Industrial / Economic.",
    "Commune; Religious.",
    "Clubs; each person belongs to a club.",
    "Guilds; people are members of guilds.",
    "Hivemind; all act as one.",
    "Individualism; each individual totally independent.",
    "Variable; flexible structure.",
};
// Eighteen entries, positions 0 to 17.
constexpr std::string_view kMilitary[] = {
    "Unknown",
    "Pacifist; no military or agressive tendencies in society.",
    "No organized military.",
    "Local militias take care of defence when necessary.",
    "A simple army of volunteers without any organized hierarchy.",
    "A small army of elite soldiers without any organized hierarchy.",
    "A small, hierarchical army made up of elite soldiers.",
    "A handful of the most sophisticated soldiers/war-machinery available for this civilization.",
    "No standing army, large army can be assembled given time.",
    "No standing army, but entire population is assembled in case of war.",
    "Small standing army, larger army can be assembled given time.",
    "Medium standing army, larger army can be assembled given time.",
    "Large standing army, larger army can be assembled given time.",
    "Huge standing army, most of population can be assembled for war given time.",
    "Defence systems are fully automated and require no preparation.",
    "Defence and attack systems are fully automated.",
    "Military for defencive purposes only.",
    "Military for agressive purposes only.",
};
// The Theocracy text is two adjacent literals joined into one element. That gives this table 16
// entries, positions 0 to 15, with Theocracy at 12.
constexpr std::string_view kPolitical[] = {
    "Unknown",
    "Anarchy and chaos.",
    "Anarchy and peace.",
    "Clans; groups of families, ruled by a chieftain or council.",
    "Tribes, Group of clans, or large collection of people who consider themselves brethren.",
    "Feudal; a decentralized system.",
    "Monarchy; absolute power and authorit is held by one overlord (e.g. King, emperor, etc.",
    "Oligarchy; power and authority is held by a small number of individuals.",
    "Dictatorship; absolute power held by one person.",
    "Democracy; each citizen has an equal vote.",
    "Republic; representative governmental assemblies elected by the citizenry.",
    "Communism, all citizens are equal and an elite governs the ressources.",
    "Theocracy; power and authorty rests with those who hold supreme religious power and "
    "authority.",
    "Extremely complex political structure.",
    "Collapsed government.",
    "Total opportunism.",
};
constexpr std::string_view kValues[] = {
    "Unknown",
    "No Values, cares for nothing.",
    "No predominant values",
    "Warfare",
    "Physical Domination",
    "Power",
    "Genocide",
    "Possesion of Land",
    "Trade",
    "Possession of Valuable Merchandise",
    "Industrial Progress.",
    "Scientific Progress",
    "Artistic expression",
    "Eclectic; uses what seems best from others.",
    "Erratic; values can suddenly change.",
    "Religion",
    "Philosophy",
    "Distribution / sharing of information.",
    "Distribution / sharing of resources.",
    "Entertainment; having fun.",
    "Beyond human understanding.",
    "Survival.",
};
// Fifteen entries, positions 0 to 14. The runs of spaces push the second part of each text into a
// column; IsSpacePadded detects these runs.
constexpr std::string_view kTechLevel[] = {
    "Unknown",
    "No Technology",
    "Hunter/Gatherer  - Stone Age",
    "Agricultural     - Bronze Age",
    "Agricultural     - Medieval",
    "Agricultural     - Renaissance",
    "Industrial       - Steam Age",
    "Industrial       - Twentieth Century",
    "Industrial       - Cyberpunk",
    "Interplanetary",
    "Early Interstellar",
    "Interstellar",
    "Advanced Interstellar",
    "Intergalactic",
    "Unlimited",
};
// As in the political list, the Adaptive Intelligence text is one element built from two literals,
// giving 14 entries, positions 0 to 13.
constexpr std::string_view kMentalCapacity[] = {
    "Unknown",
    "Instinctive, almost impossible to learn new things.",
    "Absurdly Low; capable of understanding very simple concepts over time.",
    "Extremely Low; slow learners, cannot comprehend difficult concepts.",
    "Very Low; cannot grasp advanced concepts, and forgets easily.",
    "Low; cannot grasp advanced concepts.",
    "Average; capable of understanding most concepts, advanced concepts take long to learn.",
    "High; capable of grasping all concepts in a short time span.",
    "Very High; fast learners, total recall.",
    "Extremely High; super fast learners, total recall, exceptional understanding",
    "Absurdly High; can grasp any concept instantly with very few hints and total recall.",
    "Hereditary Intelligence; knowledge is passed genetically to offspring.",
    "Adaptive Intelligence; quick to learn new concepts, but forgets if knowledge not in regular "
    "use.",
    "Constant Intelligence; can only learn during an early stage in life, but never forgets.",
};
constexpr std::string_view kLanguage[] = {
    "Unknown",
    "No Language",
    "Terran Standard; human language.",
    "Some Terran Language.",
    "Dialect / derivate of old earth language.",
    "Fusion of 2 or more earth languages.",
    "Designed Language",
    "Language that is highly specific on some topics; very ineffective on others.",
    "Extremely hard for humans to speak, because of physical reasons.",
    "Extremely hard for humans to speak, because of sentence / concept structures.",
    "Language based on body movements.",
    "Language based on colours.",
    "Language based on smells.",
    "Only written language.",
    "Telepathic communication.",
    "Constant communication via extraordinary means.",
    "Communication beyond human capabilities.",
    "Alien language, similar in form to human languages.",
    "Advanced alien language.",
    "Advanced alien language, but can easily speak human languages.",
};
// Eleven entries, positions 0 to 10, padded like the tech levels so that the dashes and
// descriptions line up in a fixed-width font.
constexpr std::string_view kXenoTolerance[] = {
    "Unknown",
    "Xenophobia Hostile   - Cannot co-exist in any manner, will attack.",
    "Xenophobia Timid     - Cannot co-exist in any manner, will flee.",
    "Xeno Intolerance     - Extreme hatred towards xeno species.",
    "Xeno Dislike         - Uncomfortable with xeno species.",
    "Xeno Indifference    - Ignores xeno species as far as possible",
    "Xeno Tolerant        - Accepts, but dislikes xeno beings.",
    "Xeno Neutral         - Regards xeno creatures as all other beings.",
    "Xeno Friendly        - Positive to xeno contact.",
    "Xeno Harmonious      - Searches for contact with alien species.",
    "Xeno Assimilative    - Seek to absorb alien species.",
};
// Not looked up by position: the civilization editor lists these after the record's own stored
// text.
constexpr std::string_view kRacialOrigins[] = {
    "Unknown",
    "Evolved from a lesser lifeform on homeworld.",
    "Ancient Human Cryo-sleep Colonists.",
    "Recent Human Colonists.",
    "Exiled Human Criminals.",
    "Human Renegades.",
    "Transhumans, Breeding Programs.",
    "Replicants, Genetically Engineered.",
    "Human / Alien Hybrid.",
    "Created by an Alien race.",
    "Remains of an Ancient Alien Race",
};
// Starts with "None" rather than "Unknown"; its ten entries are the positions 0 to 9 that
// WildlifeDangerText accepts.
constexpr std::string_view kDanger[] = {
    "None",
    "Predators are large, strong and stupid.",
    "Predators are small and poisonous",
    "Predators are fast, agile and deadly.",
    "Predators are very intelligent and deadly.",
    "All types of predators, but none too dangerous.",
    "All types of predators, much like on earth.",
    "All types of predators, many very advanced.",
    "All types of predators, extremely advanced and deadly.",
    "Predators so dangerous that humans cannot survive here.",
};

// Compares in int before indexing, so a negative position is rejected rather than being cast to a
// huge size_t. With kDanger's 10 entries, position 9 gives the last text, while 10 or -1 give an
// empty view.
std::string_view At(std::span<const std::string_view> texts, int position) {
    if (position < 0 || position >= static_cast<int>(texts.size())) return {};
    return texts[static_cast<std::size_t>(position)];
}

}  // namespace

std::string_view WildlifeDangerText(int position) { return At(kDanger, position); }
// The array converts to a span of its full length, so a caller sees every entry in position order
// and can take its size as the count of valid positions.
std::span<const std::string_view> WildlifeDangerTexts() { return kDanger; }
std::span<const std::string_view> RacialOriginTexts() { return kRacialOrigins; }

std::span<const std::string_view> CivilizationListTexts(CivilizationList list) {
    switch (list) {
        case CivilizationList::Religion:
            return kReligion;
        case CivilizationList::Social:
            return kSocial;
        case CivilizationList::Military:
            return kMilitary;
        case CivilizationList::Political:
            return kPolitical;
        case CivilizationList::Values:
            return kValues;
        case CivilizationList::TechLevel:
            return kTechLevel;
        case CivilizationList::MentalCapacity:
            return kMentalCapacity;
        case CivilizationList::Language:
            return kLanguage;
        case CivilizationList::XenoTolerance:
            return kXenoTolerance;
    }
    // Reached only for a value outside the enum, such as static_cast<CivilizationList>(9). The
    // empty span makes CivilizationListText return empty and IsSpacePadded return false for such a
    // value.
    return {};
}

// For example, (Political, 12) gives the Theocracy text and (Political, 16) gives an empty view,
// since that table ends at 15.
std::string_view CivilizationListText(CivilizationList list, int position) {
    return At(CivilizationListTexts(list), position);
}

// True when any text holds two spaces in a row; of the nine lists, only TechLevel and
// XenoTolerance do. The texts are scanned on each call, so a padded text added to another list
// changes that list's answer with no other edit.
bool IsSpacePadded(CivilizationList list) {
    const auto texts = CivilizationListTexts(list);
    return std::any_of(texts.begin(), texts.end(),
                       [](std::string_view text) { return text.find("  ") != text.npos; });
}

}  // namespace orvane
