/*
 * Turns a document's records into printable text, without any page layout. SimpleRows and
 * CompleteBlocks walk the systems that pass the print filters: the first makes table rows, the
 * second makes one labelled block per system. The per-object builders (SystemBlock,
 * CompanionBlock, BodyBlock, HabitatBlock) serve both the complete listing and
 * SelectedObjectBlock, which picks a builder by the kind of the resolved selection. Every value is
 * a UTF-8 string: record texts pass through DisplayUtf8, and numbers pass through Fixed, so the
 * output does not depend on the locale.
 */
#include "print/print_blocks.h"

#include "forms/list_texts.h"
#include "model/selection.h"
#include "model/text_encoding.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

// Record bytes are converted for display here, so no raw record text reaches a printed line.
std::string Text(const std::string& bytes) { return DisplayUtf8(bytes); }

std::string WithUnit(double value, int decimals, const char* unit) {
    return Fixed(value, decimals) + " " + unit;
}

// The main star's position with one decimal on each axis; for example, x 12.34, y -5 and z 0 give
// "12.3, -5.0, 0.0".
std::string Coordinates(const CStar& main) {
    return Fixed(main.x, 1) + ", " + Fixed(main.y, 1) + ", " + Fixed(main.z, 1);
}

// The class letter, left out for the types that have none of their own.
std::string ClassText(const CStar& star) {
    // Every stellar type from kNeutron upward gets an empty class; the others get the single
    // spectral class character.
    return star.stellarType >= kNeutron ? std::string() : std::string(1, star.spectralClass);
}

// An empty text from StellarTypeText is printed as "Outstation".
std::string TypeText(int stellarType) {
    const std::string_view text = StellarTypeText(stellarType);
    return text.empty() ? "Outstation" : std::string(text);
}

// Each pair is a flag and a sentence. A sentence is added only when its flag is exactly 1, so any
// other nonzero value adds nothing. The value is left empty so the sentence spans the whole line.
void AddSentences(PrintBlock& block, std::initializer_list<std::pair<int, const char*>> flags) {
    for (const auto& [flag, text] : flags)
        if (flag == 1) block.push_back({text, {}});
}

// Stars and companions share these three construct sentences, in this fixed order.
void AddConstructs(PrintBlock& block, const CStar& star) {
    AddSentences(block, {{star.dysonSphereI, "Surrounded by a Dyson Sphere."},
                         {star.dysonSphereII, "Surrounded by a Completed Dyson Sphere (type 2)."},
                         {star.ring, "Surrounded by a Ring World."}});
}

// The nine orbit and bulk lines that BodyBlock and HabitatBlock both print, so both blocks show
// them in the same order and with the same precision.
void AddOrbit(PrintBlock& block, const CPlanet& b) {
    block.push_back({"ORB. RADIUS :", WithUnit(b.orbitRadius, 4, "AU")});
    block.push_back({"ORB. INC. :", WithUnit(b.orbitInclination, 3, "deg")});
    block.push_back({"ORB. ECC. :", Fixed(b.orbitEccentricity, 3)});
    block.push_back({"ORB. SPEED :", WithUnit(b.orbitSpeed, 3, "km/s")});
    block.push_back({"DAY :", WithUnit(b.dayLength, 3, "h")});
    block.push_back({"MASS :", WithUnit(b.mass, 3, "(10^24 Kg)")});
    block.push_back({"DENSITY :", WithUnit(b.meanDensity, 3, "(Kg/m^3)")});
    block.push_back({"GRAVITY :", WithUnit(b.surfaceGravity, 3, "(m/s^2)")});
    block.push_back({"ESC VEL :", WithUnit(b.escapeVelocity, 3, "km/s")});
}

// The list text is returned as an owned string so it can be stored in a PrintLine.
std::string ListText(CivilizationList list, int position) {
    return std::string(CivilizationListText(list, position));
}

// Added only when the body's civilization is present. The name goes on the "CIVILIZATION" line
// itself, ahead of the labelled facts.
void AddCivilization(PrintBlock& block, const CCivilization& c) {
    using L = CivilizationList;
    block.push_back({"CIVILIZATION", Text(c.name)});
    block.push_back({"FOUNDERS :", Text(c.founderRace)});
    block.push_back({"APPEARANCE :", Text(c.appearance)});
    block.push_back({"RACIAL ORIGIN :", Text(c.racialOrigin)});
    block.push_back({"AGE :", WithUnit(c.age, 0, "years")});
    block.push_back({"LIFE SPAN :", WithUnit(c.lifeSpan, 0, "years")});
    block.push_back({"POP PLANET :", Fixed(c.populationPlanet, 0)});
    block.push_back({"POP SYSTEM :", Fixed(c.populationSystem, 0)});
    block.push_back({"S.T. SPEED :", Fixed(c.spaceTravelSpeed, 4)});
    block.push_back({"RELIGION :", ListText(L::Religion, c.religion)});
    block.push_back({"SOCIAL :", ListText(L::Social, c.socialStructure)});
    block.push_back({"MILITARY :", ListText(L::Military, c.militaryStructure)});
    block.push_back({"POLITICS :", ListText(L::Political, c.politicalStructure)});
    block.push_back({"VALUES :", ListText(L::Values, c.values)});
    block.push_back({"TECH LEVEL :", ListText(L::TechLevel, c.techLevel)});
    block.push_back({"MENTAL CAPACITY :", ListText(L::MentalCapacity, c.mentalCapacity)});
    block.push_back({"LANGUAGE :", ListText(L::Language, c.language)});
    block.push_back({"XENO TOLERANCE :", ListText(L::XenoTolerance, c.xenoTolerance)});
    block.push_back({"HISTORY :", Text(c.shortHistory)});
    block.push_back({"NOTES :", Text(c.notes)});
}

}  // namespace

// Builds the text in a local string through LineWriter, which keeps '.' as the decimal point
// whatever the locale.
std::string Fixed(double value, int decimals) {
    std::string out;
    LineWriter(out).BareFixed(value, decimals);
    return out;
}

// Each listed system gives a row for its main star, then a row for each listed companion directly
// beneath it.
std::vector<SimpleRow> SimpleRows(const CTeskDoc& doc, const PrintSettings& settings) {
    std::vector<SimpleRow> rows;
    for (const CStarSystem& system : doc.systems) {
        if (!SystemPasses(settings, system)) continue;
        const CStar& main = system.stars[0];
        // The coordinates are formatted once, because companion rows repeat the main star's
        // position.
        const std::string x = Fixed(main.x, 1), y = Fixed(main.y, 1), z = Fixed(main.z, 1);
        rows.push_back(
            {Text(system.DisplayName()), x, y, z, ClassText(main), TypeText(main.stellarType)});
        // Stars 1 and 2 are the only companions checked; CompanionListed decides for each one
        // using the settings.
        for (int k = 1; k < 3; ++k) {
            if (!CompanionListed(settings, system, k)) continue;
            const CStar& c = system.stars[k];
            rows.push_back(
                {"Companion " + Text(c.starName), x, y, z, ClassText(c), TypeText(c.stellarType)});
        }
    }
    return rows;
}

// Companion lines are added to the end of their system's block instead of forming blocks of their
// own. LayoutBlocks can then keep a system and its companions on one page whenever they fit.
std::vector<PrintBlock> CompleteBlocks(const CTeskDoc& doc, const PrintSettings& settings) {
    std::vector<PrintBlock> blocks;
    for (const CStarSystem& system : doc.systems) {
        if (!SystemPasses(settings, system)) continue;
        // Outstation systems get their outstation lines from SystemBlock here, just as when one is
        // selected.
        PrintBlock block = SystemBlock(system);
        for (int k = 1; k < 3; ++k) {
            if (!CompanionListed(settings, system, k)) continue;
            PrintBlock companion = CompanionBlock(system, k);
            block.insert(block.end(), companion.begin(), companion.end());
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

PrintBlock SystemBlock(const CStarSystem& system) {
    const CStar& main = system.stars[0];
    if (system.IsOutstation()) {
        // The station is the first body. When the system has no bodies, a default-constructed
        // CPlanet is used in its place.
        const CPlanet station = system.bodies.empty() ? CPlanet{} : system.bodies[0];
        PrintBlock block = {{"OUTSTATION :", Text(station.name)},
                            {"COORDINATES :", Coordinates(main)},
                            {"Owners :", Text(station.civilization->name)},
                            {"CREW :", Fixed(station.civilization->populationPlanet, 0)},
                            {"POP :", Fixed(station.civilization->populationSystem, 0)},
                            {"GRAVITY :", WithUnit(station.surfaceGravity, 3, "(m/s^2)")},
                            {"TEMPERATURE :", WithUnit(station.climateAverage, 1, "(C)")},
                            {"NOTES :", Text(station.notes)}};
        // Maps keep an outstation's words in the station's notes or in the system's description.
        if (!main.description.empty()) block.push_back({"DESCRIPTION :", Text(main.description)});
        return block;
    }
    // The orbiting-object count excludes the kConstructSlots entries. It is shown as 0 when the
    // difference would be negative.
    const int objects = static_cast<int>(system.bodies.size()) - kConstructSlots;
    PrintBlock block = {{"SYSTEM :", Text(system.DisplayName())},
                        {"COORDINATES :", Coordinates(main)},
                        {"NAME :", Text(main.starName)},
                        {"CLASS :", ClassText(main)},
                        {"TYPE :", TypeText(main.stellarType)},
                        {"CONSTELLATION :", Text(main.constellation)},
                        {"ENTITY :", Text(main.controllingEntity)},
                        {"MASS :", WithUnit(main.mass, 3, "(10^30 Kg)")},
                        {"ORBITAL OBJECTS :", std::to_string(objects > 0 ? objects : 0)},
                        {"NOTES :", Text(main.description)}};
    // Any Dyson sphere or ring world sentences come after NOTES.
    AddConstructs(block, main);
    return block;
}

PrintBlock CompanionBlock(const CStarSystem& system, int star) {
    const CStar& c = system.stars[star];
    // The companion's distance is measured from the main star, shown in AU with three decimals.
    PrintBlock block = {{"COMPANION : ", Text(c.starName)},
                        {"CLASS :", ClassText(c)},
                        {"TYPE :", TypeText(c.stellarType)},
                        {"DISTANCE FROM MAIN : ", WithUnit(c.distanceAU, 3, "AU")}};
    AddConstructs(block, c);
    return block;
}

// Also used for construct slots and asteroid fields, so it prints every body field whatever the
// body's type.
PrintBlock BodyBlock(const CStarSystem& system, int body) {
    const CPlanet& b = system.bodies[body];
    PrintBlock block = {{"NAME :", Text(b.name)}, {"TYPE :", Text(b.type)}};
    AddOrbit(block, b);
    block.push_back({"EQUATORIAL RADIUS :", WithUnit(b.equatorialRadius, 1, "km")});
    block.push_back({"CLIMATE, AVG :", WithUnit(b.climateAverage, 1, "(C)")});
    block.push_back({"MAX :", WithUnit(b.climateMax, 1, "(C)")});
    block.push_back({"MIN :", WithUnit(b.climateMin, 1, "(C)")});
    block.push_back({"STANDING WATER :", WithUnit(b.standingWater, 1, "%")});
    block.push_back({"WATER VAPOR :", WithUnit(b.waterVapor, 1, "%")});
    block.push_back({"NOTES :", Text(b.notes)});
    // These sentences come after NOTES, in this fixed order, and only for flags equal to 1.
    AddSentences(block, {{b.highVolcanicActivity, "High Volcanic Activity."},
                         {b.highRadiation, "High Radiation Levels."},
                         {b.highTectonicActivity, "High Tectonic Activity."},
                         {b.meteorStorms, "Meteor Storms."},
                         {b.rings, "Planet has rings."},
                         {b.noAxialTilt, "No axial tilt."}});

    const CAtmosphere& a = b.atmosphere;
    // A density of 0 means no atmosphere, so no heading, gas lines or atmosphere sentences are
    // printed. Density 1 is thin, 3 is dense, and any other nonzero value is normal.
    if (a.density != 0) {
        block.push_back({a.density == 1   ? "THIN ATMOSPHERE"
                         : a.density == 3 ? "DENSE ATMOSPHERE"
                                          : "NORMAL ATMOSPHERE",
                         {}});
        // The gases are listed in this order, each as a percentage with two decimals, zero shares
        // included.
        const std::pair<const char*, float> gases[] = {{"CARBON DIOXIDE :", a.carbonDioxide},
                                                       {"NITROGEN :", a.nitrogen},
                                                       {"OXYGEN :", a.oxygen},
                                                       {"HYDROGEN :", a.hydrogen},
                                                       {"HELIUM :", a.helium},
                                                       {"CHLORINE :", a.chlorine},
                                                       {"AMMONIA :", a.ammonia},
                                                       {"METHANE :", a.methane}};
        for (const auto& [label, share] : gases) block.push_back({label, WithUnit(share, 2, "%")});
        AddSentences(block, {{a.toxicTraceMetals, "Toxic trace metals in atmosphere."},
                             {a.contaminants, "Contaminants in atmopshere."},
                             {a.ozone, "Stratosphere has ozone."},
                             {a.violentWinds, "Violent winds."},
                             {a.permanentCloudCover, "Permanent cloud cover."}});
    }

    const CBiosphere& bio = *b.biosphere;
    // The biosphere section is printed only when present is exactly 1.
    if (bio.present == 1) {
        block.push_back({"BIOSPHERE", {}});
        AddSentences(block, {{bio.biotoxins, "Contains biotoxins."},
                             {bio.singleCelled, "Single celled organisms."},
                             {bio.simpleInvertebrates, "Simple invertebrates."},
                             {bio.advancedInvertebrates, "Advanced invertebrates."},
                             {bio.simplePlants, "Simple plants."},
                             {bio.advancedPlants, "Advanced plants."},
                             {bio.simpleVertebrates, "Simple vertebrates."},
                             {bio.advancedVertebrates, "Advanced vertebrates."}});
        block.push_back({"DANGER :", std::string(WildlifeDangerText(bio.wildlifeDanger))});
        std::string races;
        // The non-empty race names are joined with ", ". For example, "A", "" and "B" give "A, B",
        // and no names give an empty value.
        for (const std::string* race : {&bio.race1, &bio.race2, &bio.race3}) {
            if (race->empty()) continue;
            if (!races.empty()) races += ", ";
            races += Text(*race);
        }
        block.push_back({"INTELLIGENT RACES :", races});
        block.push_back({"BIOLOGY NOTES :", Text(bio.biologyNotes)});
    }
    // The civilization lines close the block, after the atmosphere and biosphere.
    if (b.civilization->present == 1) AddCivilization(block, *b.civilization);
    return block;
}

// Crew and inhabitants are read from the civilization's planet and system populations, printed
// with no decimals. Only the average climate is given, with no maximum or minimum.
PrintBlock HabitatBlock(const CStarSystem& system, int body) {
    const CPlanet& h = system.bodies[body];
    PrintBlock block = {{"NAME :", Text(h.name)},
                        {"TYPE :", Text(h.type)},
                        {"OWNER :", Text(h.civilization->name)},
                        {"CREW :", Fixed(h.civilization->populationPlanet, 0)},
                        {"INHABITANTS :", Fixed(h.civilization->populationSystem, 0)}};
    AddOrbit(block, h);
    block.push_back({"CLIMATE, AVG :", WithUnit(h.climateAverage, 1, "(C)")});
    block.push_back({"NOTES :", Text(h.notes)});
    return block;
}

std::optional<PrintBlock> SelectedObjectBlock(const CTeskDoc& doc, const Selection& where) {
    // An empty result means that nothing, or nothing that still exists, is selected.
    const SelectedObject object = Resolve(doc, where);
    if (!object) return std::nullopt;
    const CStarSystem& system = doc.systems[static_cast<std::size_t>(object.system)];
    switch (object.kind) {
        case ObjectKind::System:
            return SystemBlock(system);
        case ObjectKind::Companion:
            return CompanionBlock(system, object.index);
        // Outstations and habitats both use the habitat block, addressed by the resolved body
        // index.
        case ObjectKind::Outstation:
        case ObjectKind::Habitat:
            return HabitatBlock(system, object.index);
        // Any other kind is treated as a body and gets the full body block.
        default:
            return BodyBlock(system, object.index);
    }
}

}  // namespace orvane
