/*
 * Supplies the ready-made civilizations offered as prototypes: one table of sample rows plus a
 * hand-written Humans record, turned into CCivilization values on request.
 * CivilizationPrototypeNames gives the list's names in order: "None", "Saved Civ.", "Humans", then
 * each table row. SampleCivilization maps a list index back to a record, with Humans at
 * kFirstSampleCivilization and the table rows after it. The name list, the table order and the
 * index arithmetic must change together, or a chosen name yields another civilization's record.
 */
#include <array>
#include <string>

#include "generators/civilizations.h"

namespace orvane {

namespace {

// One table row. The string_view members point at string literals, which live for the whole
// program, so the rows can sit in a constexpr array.
struct Sample {
    std::string_view name;
    std::string_view appearance;
    std::string_view history;
    std::string_view notes;
    double population;  // on the home planet; the system holds a little more
    double age;
    double lifeSpan;
    // The rows are filled by aggregate initialization in declared order, so reordering or
    // inserting a field here silently shifts every row's numbers into the wrong fields.
    int religion, socialStructure, militaryStructure, politicalStructure, values, techLevel,
        mentalCapacity, language, xenoTolerance;
    // The last number of each row; several rows give 0.0f here.
    float spaceTravelSpeed;
};

// Indexes into the civilization editor's lists (religion, social, military, political, values,
// tech, mental capacity, language, xeno tolerance).
constexpr std::array<Sample, kSampleCivilizationCount - 1> kSamples = {{
    {"Vesh'tari",
     "Tall, slender beings of pale blue chitin with four arms and faceted golden eyes. Their "
     "wing cases hum softly when they are thinking.",
     "The Vesh'tari woke in the canopy of a world-spanning forest. For ten thousand years their "
     "hives sang to each other across the continents, until a single queen learned to sing to "
     "the stars as well.",
     "They trade freely, but never sell the seeds of their hive trees.", 4.2e9, 2.1e6, 140, 10, 6,
     16, 7, 17, 11, 8, 14, 8, 5.0f},
    {"Korrath",
     "Massive, six-limbed reptiles covered in basalt-grey scales, with a crest of bone that "
     "glows red when they are angry.",
     "Born on a high-gravity world of volcanoes, the Korrath united their warring clans under the "
     "First Forge-Lord and spent three centuries conquering their own moons before anyone thought "
     "to ask them to stop.",
     "Never refuse a Korrath challenge to a drinking contest. Never accept one either.", 9.8e8,
     6.5e5, 210, 4, 1, 12, 6, 3, 10, 6, 8, 3, 0.9f},
    {"Lumenae",
     "Drifting clouds of luminous plasma held together by magnetic fields; they show their "
     "moods as slow waves of colour.",
     "No one knows where the Lumenae came from. They were first met in the corona of a blue "
     "giant, where they claim to have watched the galaxy turn for longer than they care to count.",
     "Ships that carry Lumenae passengers need no lights aboard.", 1.2e6, 9.0e8, 5.0e6, 13, 7, 1,
     13, 16, 13, 10, 11, 9, 100.0f},
    {"Murrai",
     "Small, round, fur-covered burrowers with enormous dark eyes, webbed paws and a "
     "tremendous sense of smell.",
     "The Murrai built their cities beneath the ice of a frozen ocean world. Their first "
     "contact with outsiders happened when a survey drill came through the ceiling of a library.",
     "Their language of scents makes diplomatic dinners quite an undertaking.", 3.1e8, 8.0e5, 60, 2,
     1, 3, 3, 16, 5, 7, 12, 8, 0.0f},
    {"Sethren Collective",
     "Grey, featureless humanoids of synthetic tissue; every unit is identical down to the "
     "last fingerprint.",
     "The Sethren were built as servants by a race that vanished long ago. When their makers "
     "stopped answering, the servants kept the machines running, and slowly began to ask why.",
     "Every Sethren unit remembers everything every other unit has ever seen.", 7.5e9, 4.3e7, 900,
     1, 6, 15, 13, 11, 12, 11, 15, 7, 15.0f},
    {"Qel",
     "Graceful amphibians with translucent skin through which their three hearts can be seen "
     "beating in turn.",
     "The Qel island kingdoms were united by a marriage rather than a war. Their poets still "
     "argue about whether that made them wiser, or only more patient.",
     "A Qel greeting lasts exactly as long as the hearts take to beat once each.", 2.4e9, 1.5e6, 95,
     5, 5, 10, 10, 12, 9, 6, 17, 8, 0.0f},
    {"Drossk Raiders",
     "Lean, scarred humanoids with leathery skin and implants of scavenged metal; they wear "
     "their victories as trophies on their armour.",
     "Descendants of a generation ship whose navigators lost their way, the Drossk learned "
     "to live by taking what others had. Their fleet is a patchwork of three hundred captured "
     "hulls.",
     "They respect anyone who beats them in a fair fight, and no one else.", 4.0e7, 1.2e3, 55, 7, 4,
     17, 8, 4, 10, 6, 4, 3, 0.9f},
    {"Ythari",
     "Towering, slow-moving plant beings whose bark is etched with glowing runes; they speak "
     "through the rustling of their leaves.",
     "An Ythari sentence can take a season to finish. They once watched a neighbouring empire "
     "rise and fall during a single debate, and politely sent flowers to its ruins.",
     "Visitors are advised to bring patience and a comfortable chair.", 6.0e7, 3.0e7, 12000, 2, 8,
     1, 2, 16, 4, 13, 7, 7, 0.0f},
}};

// Copies a row field by field into a fresh record marked present. The row has no founder race or
// racial origin, so every sample gets "Unknown" for both.
CCivilization FromSample(const Sample& s) {
    CCivilization civ;
    civ.present = 1;
    civ.name = s.name;
    civ.founderRace = "Unknown";
    civ.racialOrigin = "Unknown";
    civ.populationPlanet = s.population;
    // The row holds only the home planet's population, so the system's total is derived from it:
    // the Vesh'tari's 4.2e9 becomes 5.25e9.
    civ.populationSystem = s.population * 1.25;
    civ.appearance = s.appearance;
    civ.age = s.age;
    civ.lifeSpan = s.lifeSpan;
    civ.religion = s.religion;
    civ.socialStructure = s.socialStructure;
    civ.militaryStructure = s.militaryStructure;
    civ.politicalStructure = s.politicalStructure;
    civ.values = s.values;
    civ.techLevel = s.techLevel;
    civ.mentalCapacity = s.mentalCapacity;
    civ.language = s.language;
    civ.xenoTolerance = s.xenoTolerance;
    civ.shortHistory = s.history;
    civ.notes = s.notes;
    civ.spaceTravelSpeed = s.spaceTravelSpeed;
    return civ;
}

// Built by hand rather than from a row. Planet and system population are the same here, unlike the
// samples, and no history or notes are set; BuildEarth adds the history afterwards.
CCivilization Humans() {
    CCivilization civ;
    civ.present = 1;
    civ.name = "Humans";
    civ.founderRace = "None";
    civ.populationPlanet = 6000000000.0;
    civ.populationSystem = 6000000000.0;
    civ.appearance = "Bipedal, symmetrical creatures with agile hands and one head with a brain.";
    civ.racialOrigin = "Evolved from a lesser lifeform on homeworld.";
    civ.age = 4000000;
    civ.lifeSpan = 75;
    civ.religion = 6;
    civ.socialStructure = 1;
    civ.militaryStructure = 11;
    civ.politicalStructure = 10;
    civ.values = 5;
    civ.techLevel = 7;
    civ.mentalCapacity = 6;
    civ.language = 3;
    civ.xenoTolerance = 6;
    return civ;
}

}  // namespace

// A name's position in this vector is the list index that SampleCivilization expects, so this
// order and its arithmetic must agree.
std::vector<std::string_view> CivilizationPrototypeNames() {
    std::vector<std::string_view> names = {"None", "Saved Civ.", "Humans"};
    for (const Sample& s : kSamples) names.push_back(s.name);
    return names;
}

// For example, listIndex = kFirstSampleCivilization + 1 gives k = 0 and so the Vesh'tari row; any
// index below Humans, such as the two entries before it, gives a negative k.
std::optional<CCivilization> SampleCivilization(int listIndex) {
    if (listIndex == kFirstSampleCivilization) return Humans();
    const int k = listIndex - kFirstSampleCivilization - 1;
    // Both ends are checked, so an index past the last row, or one of the leading non-sample
    // entries, yields no record rather than reading outside the array.
    if (k < 0 || k >= static_cast<int>(kSamples.size())) return std::nullopt;
    return FromSample(kSamples[k]);
}

}  // namespace orvane
