/*
 * Builds the lines and titled groups that the information panel shows for a star, a body or a
 * habitat, each entry point filling one InfoPanelContent from a CStarSystem. StarInfoText passes
 * an outstation to HabitatInfoText for body 0, and BodyInfoText passes any habitat-shaped body to
 * it, so every call ends in one of three layouts. Numbers go through Format with printf formats
 * and features through AddFlags. Every layout opens with the Coordinates group, taken from the
 * system's first star.
 */
#include "app/info_panel_text.h"

#include <cstdio>
#include <string_view>

#include "forms/list_texts.h"

namespace orvane {

namespace {

// snprintf cuts any longer text to fit the 400-byte buffer and ends it with a null, so the
// returned string stops there.
std::string Format(const char* format, double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string SystemSubtitle(const CStarSystem& system) { return system.DisplayName() + " - system"; }

InfoGroup Coordinates(const CStarSystem& system) {
    // The position is always star 0's, so a companion star or a body shows the same coordinates as
    // its system. Each axis gets one decimal: 3.0, -12.5 and 0.04 give "3.0, -12.5, 0.0" as a
    // single line with no label or unit.
    const CStar& s = system.stars[0];
    return {
        kCoordinatesGroup,
        {{"", Format("%.1f", s.x) + ", " + Format("%.1f", s.y) + ", " + Format("%.1f", s.z), ""}}};
}

InfoGroup Notes(const std::string& text) { return {kNotesGroup, {{"", text, ""}}}; }

// Feature lines under a heading, one for each flag that is set.
void AddFlags(std::vector<InfoLine>& lines,
              std::initializer_list<std::pair<int, const char*>> flags) {
    // Only a flag equal to 1 adds its line; 0 and any other value add nothing, and the added lines
    // keep the order of the list.
    for (const auto& [flag, text] : flags)
        if (flag == 1) lines.push_back({text, "", ""});
}

int PlanetBodyCount(const CStarSystem& system) {
    int count = 0;
    // Indices below kConstructSlots are construct slots, so counting starts after them; each
    // comparison adds 1 when the body's kind is Planet.
    for (int i = kConstructSlots; i < static_cast<int>(system.bodies.size()); ++i)
        count += BodyKindOf(system, i) == ObjectKind::Planet;
    return count;
}

}  // namespace

// Linear search, so with two groups of one title the first one wins.
const InfoGroup* InfoPanelContent::Group(const std::string& title) const {
    for (const InfoGroup& g : groups)
        if (g.title == title) return &g;
    return nullptr;
}

InfoPanelContent StarInfoText(const CStarSystem& system, int star) {
    if (system.IsOutstation()) return HabitatInfoText(system, 0);
    // The shown star supplies class, type and mass, while the controlling entity, constellation,
    // Dyson or ring line and notes always come from star 0.
    const CStar& main = system.stars[0];
    const CStar& shown = system.stars[star];
    InfoPanelContent c;
    c.title = shown.starName;
    c.subtitle = SystemSubtitle(system);
    c.groups.push_back(Coordinates(system));

    std::vector<InfoLine> data = {
        {"Spectral Class :", std::string(1, shown.spectralClass), ""},
        {"Stellar Type :", std::string(StellarTypeText(shown.stellarType)), ""},
        {"Mass :", Format("%.3f", shown.mass), "(10^30 Kg)"},
        {"Controlling Entity :", main.controllingEntity, ""},
        {"Constellation :", main.constellation, ""},
        {"Planet Bodies :", std::to_string(PlanetBodyCount(system)), ""},
    };
    // The main star lists each of stars 1 and 2 that CompanionPresent accepts; a companion star
    // lists only the main star as its companion.
    if (star == 0) {
        for (int k = 1; k < 3; ++k)
            if (CompanionPresent(system.stars[k]))
                data.push_back({"Companion Star : ", system.stars[k].starName, ""});
    } else {
        data.push_back({"Companion Star : ", main.starName, ""});
    }
    if (main.dysonSphereI)
        data.push_back({"Surrounded by a Dyson sphere.", "", ""});
    else if (main.dysonSphereII)
        data.push_back({"Enclosed by a solid Dyson sphere.", "", ""});
    else if (main.ring)
        data.push_back({"Surrounded by Velan Ring.", "", ""});
    c.groups.push_back({kBodyDataGroup, std::move(data)});
    c.groups.push_back(Notes(main.description));
    return c;
}

InfoPanelContent BodyInfoText(const CStarSystem& system, int body) {
    const CPlanet& b = system.bodies[body];
    if (IsHabitatShape(b.type)) return HabitatInfoText(system, body);
    // A field is checked before a slot in every choice below, so an asteroid field at a slot index
    // still gets the field lines.
    const bool field = b.type == kAsteroidsType;
    const bool slot = body < kConstructSlots;

    InfoPanelContent c;
    c.title = b.name;
    c.subtitle = SystemSubtitle(system);
    c.groups.push_back(Coordinates(system));

    std::vector<InfoLine> data;
    // The one radius value is labelled by kind: inner orbit for a field, circumference for a slot,
    // equatorial radius otherwise. "%f" prints six decimals, so 6371 shows as "6371.000000".
    const std::string radius = Format("%f", b.equatorialRadius);
    if (field)
        data.push_back({"Inner Orbit : ", radius, "(AUs)"});
    else if (slot)
        data.push_back({"Circumference : ", radius, "(10^8 Km)"});
    else
        data.push_back({"Equatorial Radius :", radius, "Km"});
    // Fields skip day length, eccentricity, orbital speed, surface gravity and escape velocity,
    // and their orbit radius is shown as the outer orbit.
    if (!field) data.push_back({"Day and Night :", Format("%f", b.dayLength), "(h)"});
    data.push_back({"Mass :", Format("%.3f", b.mass), "(10^24 Kg)"});
    data.push_back({"Density :", Format("%f", b.meanDensity), "(Kg/m^3)"});
    data.push_back({"Planet Type :", b.type, ""});
    data.push_back(
        {field ? "Outer Orbit :" : "Orbit Radius :", Format("%f", b.orbitRadius), "(AU)"});
    if (!field) data.push_back({"Orbital Eccentricity", Format("%f", b.orbitEccentricity), ""});
    data.push_back({"Orbital Inclination :", Format("%f", b.orbitInclination), "(Deg)"});
    if (!field) {
        data.push_back({"Orbital Speed :", Format("%f", b.orbitSpeed), "(Km/s)"});
        data.push_back({"Surface Gravity :", Format("%f", b.surfaceGravity), "(m/s^2)"});
        data.push_back({"Escape Velocity :", Format("%f", b.escapeVelocity), "(Km/s)"});
    }
    // The heading is added even when no flag below is set, leaving it with no feature lines.
    data.push_back({field ? "Asteroid Field has :" : "Planet has : ", "", ""});
    AddFlags(data, {{b.highVolcanicActivity, "- High Volcanic Activity"},
                    {b.highRadiation, "- High Radiation Levels"},
                    {b.highTectonicActivity, "- High Tectonic Activity"},
                    {b.meteorStorms, "- Meteor Storms"},
                    {b.rings, "- Rings"},
                    {b.noAxialTilt, "- No-Axial Tilit"}});
    c.groups.push_back({kBodyDataGroup, std::move(data)});
    c.groups.push_back(Notes(b.notes));
    c.groups.push_back({kHydrosphereGroup,
                        {{"Standing Water : ", Format("%.2f", b.standingWater), "(%)"},
                         {"Water Vapor : ", Format("%.2f", b.waterVapor), "(%)"}}});
    c.groups.push_back({kClimateGroup,
                        {{"Max Temperature :", Format("%.2f", b.climateMax), "(C)"},
                         {"Min Temperature :", Format("%.2f", b.climateMin), "(C)"},
                         {"Average Temperature :", Format("%.2f", b.climateAverage), "(C)"}}});

    const CAtmosphere& a = b.atmosphere;
    // An atmosphere density of 0 drops the whole Atmosphere group; density 1 adds the thin line, 3
    // the dense line, and any other nonzero value neither.
    if (a.density != 0) {
        std::vector<InfoLine> gases = {
            {"Carbon Dioxide :", Format("%.2f", a.carbonDioxide), "(%)"},
            {"Nitrogen :", Format("%.2f", a.nitrogen), "(%)"},
            {"Oxygen :", Format("%.2f", a.oxygen), "(%)"},
            {"Hydrogen :", Format("%.2f", a.hydrogen), "(%)"},
            {"Helium :", Format("%.2f", a.helium), "(%)"},
            {"Chlorine :", Format("%.2f", a.chlorine), "(%)"},
            {"Ammonia :", Format("%.2f", a.ammonia), "(%)"},
            {"Methane :", Format("%.2f", a.methane), "(%)"},
            {"Special conditions :", "", ""},
        };
        if (a.density == 1) gases.push_back({"- Thin Atmosphere", "", ""});
        if (a.density == 3) gases.push_back({"- Dense Atmosphere", "", ""});
        AddFlags(gases, {{a.toxicTraceMetals, "- Toxic Trace Metals :"},
                         {a.contaminants, "- Contaminants :"},
                         {a.ozone, "- Ozone in Stratosphere"},
                         {a.violentWinds, "- Violent Winds"},
                         {a.permanentCloudCover, "- Permanent Cloud Cover"}});
        c.groups.push_back({kAtmosphereGroup, std::move(gases)});
    }

    const CBiosphere& bio = *b.biosphere;
    // The Biosphere group appears only when present is exactly 1. All three race lines are added
    // even when a race name is empty, so "Intelligent Races :" always has three value-only lines
    // under it.
    if (bio.present == 1) {
        std::vector<InfoLine> life = {{"Contains :", "", ""}};
        AddFlags(life, {{bio.biotoxins, "- Biotoxins :"},
                        {bio.singleCelled, "- Single Celled Organisms"},
                        {bio.simpleInvertebrates, "- Simple Invertebrates"},
                        {bio.advancedInvertebrates, "- Advanced Invertebrates"},
                        {bio.simplePlants, "- Simple Plants"},
                        {bio.advancedPlants, "- Advanced Plants"},
                        {bio.simpleVertebrates, "- Simple Vertebrates"},
                        {bio.advancedVertebrates, "- Advanced Vertebrates"}});
        life.push_back({"Intelligent Races :", "", ""});
        for (const std::string* race : {&bio.race1, &bio.race2, &bio.race3})
            life.push_back({"", *race, ""});
        life.push_back({"Biology Notes :", bio.biologyNotes, ""});
        life.push_back({"Danger :", std::string(WildlifeDangerText(bio.wildlifeDanger)), ""});
        c.groups.push_back({kBiosphereGroup, std::move(life)});
    }
    // Only body content can turn the Civilization buttons on; star and habitat content leaves them
    // false.
    c.civilizationButtons = b.civilization->present == 1;
    return c;
}

InfoPanelContent HabitatInfoText(const CStarSystem& system, int body) {
    // Habitats get no subtitle, owners from the civilization record, and only the average
    // temperature under Climate; no Hydrosphere, Atmosphere or Biosphere group is made.
    const CPlanet& h = system.bodies[body];
    InfoPanelContent c;
    c.title = h.name;
    c.groups.push_back(Coordinates(system));
    std::vector<InfoLine> data = {
        {"Owners : ", h.civilization->name, ""},
        {"Day and Night :", Format("%f", h.dayLength), "(h)"},
        {"Mass :", Format("%.3f", h.mass), "(10^24 Kg)"},
        {"Planet Type :", h.type, ""},
        {"Orbit Radius :", Format("%f", h.orbitRadius), "(AU)"},
        {"Orbital Eccentricity", Format("%f", h.orbitEccentricity), ""},
        {"Orbital Inclination :", Format("%f", h.orbitInclination), "(Deg)"},
        {"Orbital Speed :", Format("%f", h.orbitSpeed), "(Km/s)"},
        {"Gravity :", Format("%f", h.surfaceGravity), "(m/s^2)"},
        {"Density :", Format("%f", h.meanDensity), "(Kg/m^3)"},
        {"Station Has :", "", ""},
    };
    AddFlags(data,
             {{h.highRadiation, "- High Radiation Levels"}, {h.meteorStorms, "- Meteor Storms"}});
    c.groups.push_back({kBodyDataGroup, std::move(data)});
    c.groups.push_back(Notes(h.notes));
    // "%.0f" rounds to a whole number, so a population of 1234.6 shows as "1235".
    c.groups.push_back({kStationInhabitantsGroup,
                        {{"Crew : ", Format("%.0f", h.civilization->populationPlanet), ""},
                         {"Total : ", Format("%.0f", h.civilization->populationSystem), ""}}});
    c.groups.push_back(
        {kClimateGroup, {{"Average Temperature :", Format("%.2f", h.climateAverage), "(C)"}}});
    return c;
}

}  // namespace orvane
