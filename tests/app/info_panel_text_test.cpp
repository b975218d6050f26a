/*
 * Checks the text model behind the information panel. StarInfoText and BodyInfoText take a star
 * system and an index and return an InfoPanelContent: a title, a subtitle, named groups of label,
 * value and unit lines, and a flag for the civilization buttons. Small builders make a system at
 * fixed coordinates and bodies by name, type and moon flag. Find and Labels read the result back
 * by group and label. Labels are compared exactly, trailing spaces included, and values as the
 * formatted strings the panel shows.
 */
#include "app/info_panel_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane {
namespace {

CPlanet Body(const std::string& name, const std::string& type, int isMoon = 0) {
    CPlanet b;
    b.name = name;
    b.type = type;
    b.isMoon = isMoon;
    return b;
}

// The coordinates check rounding to one decimal: 1.25 shows as 1.2 and 30.04 as 30.0.
CStarSystem System() {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Tau";
    s.stars[0].starName = "Tau A";
    s.stars[0].x = 1.25f;
    s.stars[0].y = -2;
    s.stars[0].z = 30.04f;
    return s;
}

// The lines of a group by label, or nothing.
const InfoLine* Find(const InfoPanelContent& c, const char* group, const std::string& label) {
    const InfoGroup* g = c.Group(group);
    if (!g) return nullptr;
    auto it = std::find_if(g->lines.begin(), g->lines.end(),
                           [&](const InfoLine& l) { return l.label == label; });
    return it == g->lines.end() ? nullptr : &*it;
}

// Empty when the group is missing.
std::vector<std::string> Labels(const InfoPanelContent& c, const char* group) {
    std::vector<std::string> out;
    if (const InfoGroup* g = c.Group(group))
        for (const InfoLine& l : g->lines) out.push_back(l.label);
    return out;
}

TEST(StarInfoText, SystemHeaderCoordinatesAndCountOfPlanetBodies) {
    CStarSystem s = System();
    s.stars[0].spectralClass = 'K';
    s.stars[0].stellarType = 3;
    s.stars[0].mass = 1.98765f;
    s.bodies.push_back(Body("Rock", "BARREN"));
    s.bodies.push_back(Body("Luna", "BARREN", 1));
    s.bodies.push_back(Body("Belt", "ASTEROIDS"));
    s.bodies.push_back(Body("Ring", "TORUS"));
    s.bodies.push_back(Body("Jove", "GAS-GIANT"));
    const InfoPanelContent c = StarInfoText(s, 0);
    EXPECT_EQ(c.title, "Tau A");
    EXPECT_EQ(c.subtitle, "Tau - system");
    EXPECT_EQ(c.Group(kCoordinatesGroup)->lines[0].value, "1.2, -2.0, 30.0");
    EXPECT_EQ(Find(c, kBodyDataGroup, "Spectral Class :")->value, "K");
    EXPECT_EQ(Find(c, kBodyDataGroup, "Stellar Type :")->value, "Main Sequence");
    // Mass keeps three decimals, so 1.98765 gives 1.988, with the unit apart.
    EXPECT_EQ(*Find(c, kBodyDataGroup, "Mass :"), (InfoLine{"Mass :", "1.988", "(10^30 Kg)"}));
    // Of the five bodies pushed, only Rock and Jove count; the moon, the asteroid field and the
    // torus do not.
    EXPECT_EQ(Find(c, kBodyDataGroup, "Planet Bodies :")->value, "2");
    EXPECT_FALSE(c.civilizationButtons);
    // With no bodies pushed, the sixth Body Data line shows 0, so MakeNew's own bodies are not
    // counted.
    EXPECT_EQ(StarInfoText(System(), 0).Group(kBodyDataGroup)->lines[5].value, "0");
}

TEST(StarInfoText, CompanionLinesNameTheOtherStars) {
    CStarSystem s = System();
    s.stars[1].stellarType = 1;
    s.stars[1].starName = "Tau B";
    // Star 3 absent.
    auto companions = [](const InfoPanelContent& c) {
        std::vector<std::string> names;
        for (const InfoLine& l : c.Group(kBodyDataGroup)->lines)
            if (l.label == "Companion Star : ") names.push_back(l.value);
        return names;
    };
    // Each star names the other and never itself, and the absent third star appears nowhere.
    EXPECT_EQ(companions(StarInfoText(s, 0)), std::vector<std::string>{"Tau B"});
    const InfoPanelContent second = StarInfoText(s, 1);
    EXPECT_EQ(second.title, "Tau B");
    EXPECT_EQ(companions(second), std::vector<std::string>{"Tau A"});
}

TEST(StarInfoText, ConstructLineFollowsPrecedence) {
    struct Case {
        int sphereI, sphereII, ring;
        const char* line;  // nullptr: no construct line
    };
    const Case cases[] = {
        {1, 1, 1, "Surrounded by a Dyson sphere."},
        {0, 1, 1, "Enclosed by a solid Dyson sphere."},
        {0, 0, 1, "Surrounded by Velan Ring."},
        {0, 0, 0, nullptr},
    };
    for (const Case& k : cases) {
        CStarSystem s = System();
        s.stars[0].dysonSphereI = k.sphereI;
        s.stars[0].dysonSphereII = k.sphereII;
        s.stars[0].ring = k.ring;
        const auto labels = Labels(StarInfoText(s, 0), kBodyDataGroup);
        const std::string last = labels.back();
        if (k.line)
            EXPECT_EQ(last, k.line);
        else
            EXPECT_EQ(last, "Planet Bodies :");
    }
}

TEST(StarInfoText, OutstationShowsItsStation) {
    CStarSystem s = System();
    // A stellar type one past kOutstationBase is also shown as an outstation. It is titled by
    // bodies[0] and its owner is that body's civilization name.
    s.stars[0].stellarType = kOutstationBase + 1;
    s.bodies[0] = Body("Deep Port", "TORUS");
    s.bodies[0].civilization.Edit().name = "Guild";
    const InfoPanelContent c = StarInfoText(s, 0);
    EXPECT_EQ(c.title, "Deep Port");
    EXPECT_EQ(Find(c, kBodyDataGroup, "Owners : ")->value, "Guild");
}

TEST(BodyInfoText, PlanetLinesAndAtmosphereOnlyWhenThere) {
    CStarSystem s = System();
    CPlanet p = Body("Terra", "EARTHLIKE");
    p.equatorialRadius = 6378.1f;
    p.rings = 1;
    p.noAxialTilt = 1;
    p.standingWater = 71.005f;
    s.bodies.push_back(p);
    InfoPanelContent c = BodyInfoText(s, 3);
    EXPECT_EQ(c.title, "Terra");
    EXPECT_EQ(c.Group(kBodyDataGroup)->lines[0],
              (InfoLine{"Equatorial Radius :", "6378.100098", "Km"}));
    const auto labels = Labels(c, kBodyDataGroup);
    const std::vector<std::string> tail(labels.end() - 3, labels.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Planet has : ", "- Rings", "- No-Axial Tilit"}));
    // 71.005f is stored a little under 71.005, so two decimals give 71.00.
    EXPECT_EQ(Find(c, kHydrosphereGroup, "Standing Water : ")->value, "71.00");
    EXPECT_EQ(c.Group(kAtmosphereGroup), nullptr);
    EXPECT_EQ(c.Group(kBiosphereGroup), nullptr);

    // Setting density brings in the atmosphere group, where density 1 is listed as a thin
    // atmosphere among the special conditions.
    s.bodies[3].atmosphere.density = 1;
    s.bodies[3].atmosphere.nitrogen = 78.084f;
    s.bodies[3].atmosphere.violentWinds = 1;
    c = BodyInfoText(s, 3);
    ASSERT_NE(c.Group(kAtmosphereGroup), nullptr);
    EXPECT_EQ(Find(c, kAtmosphereGroup, "Nitrogen :")->value, "78.08");
    const auto gases = Labels(c, kAtmosphereGroup);
    const std::vector<std::string> conditions(gases.end() - 3, gases.end());
    EXPECT_EQ(conditions, (std::vector<std::string>{"Special conditions :", "- Thin Atmosphere",
                                                    "- Violent Winds"}));
}

TEST(BodyInfoText, FirstLineAndHiddenLinesByKind) {
    CStarSystem s = System();
    s.bodies.push_back(Body("Belt", "ASTEROIDS"));
    const InfoPanelContent field = BodyInfoText(s, 3);
    EXPECT_EQ(field.Group(kBodyDataGroup)->lines[0].label, "Inner Orbit : ");
    EXPECT_EQ(field.Group(kBodyDataGroup)->lines[0].unit, "(AUs)");
    EXPECT_NE(Find(field, kBodyDataGroup, "Outer Orbit :"), nullptr);
    EXPECT_NE(Find(field, kBodyDataGroup, "Asteroid Field has :"), nullptr);
    // None of these lines appear for an asteroid field.
    for (const char* hidden : {"Day and Night :", "Orbital Eccentricity", "Orbital Speed :",
                               "Surface Gravity :", "Escape Velocity :", "Orbit Radius :"})
        EXPECT_EQ(Find(field, kBodyDataGroup, hidden), nullptr) << hidden;

    // Index 1 is one of MakeNew's bodies, a construct slot, which is measured by circumference.
    const InfoPanelContent slot = BodyInfoText(s, 1);
    EXPECT_EQ(slot.Group(kBodyDataGroup)->lines[0].label, "Circumference : ");
    EXPECT_EQ(slot.Group(kBodyDataGroup)->lines[0].unit, "(10^8 Km)");
}

TEST(BodyInfoText, BiosphereAndCivilizationButtons) {
    CStarSystem s = System();
    CPlanet p = Body("Eden", "FOREST");
    p.biosphere.Edit().present = 1;
    p.biosphere.Edit().simplePlants = 1;
    p.biosphere.Edit().race2 = "Elves";
    p.biosphere.Edit().wildlifeDanger = 3;
    p.civilization.Edit().present = 1;
    s.bodies.push_back(p);
    const InfoPanelContent c = BodyInfoText(s, 3);
    // civilization.present turns the buttons on.
    EXPECT_TRUE(c.civilizationButtons);
    const InfoGroup* bio = c.Group(kBiosphereGroup);
    ASSERT_NE(bio, nullptr);
    EXPECT_EQ(bio->lines[0].label, "Contains :");
    EXPECT_EQ(bio->lines[1].label, "- Simple Plants");
    EXPECT_EQ(bio->lines[2].label, "Intelligent Races :");
    // race2 is shown two lines after the Intelligent Races heading.
    EXPECT_EQ(bio->lines[4].value, "Elves");
    EXPECT_EQ(Find(c, kBiosphereGroup, "Danger :")->value, "Predators are fast, agile and deadly.");
}

TEST(HabitatInfoText, InhabitantsAndClimateOnlyAverage) {
    CStarSystem s = System();
    // A CYLINDER flagged as a moon is shown as a habitat: no civilization buttons, no hydrosphere,
    // and its inhabitants in their own group.
    CPlanet h = Body("Ring One", "CYLINDER", 1);
    h.civilization.Edit().populationPlanet = 1234.5;
    h.civilization.Edit().populationSystem = 99999.4;
    h.climateAverage = 21.456f;
    h.highRadiation = 1;
    h.rings = 1;  // not a station feature
    s.bodies.push_back(h);
    const InfoPanelContent c = BodyInfoText(s, 3);
    EXPECT_EQ(c.title, "Ring One");
    EXPECT_FALSE(c.civilizationButtons);
    EXPECT_EQ(c.Group(kHydrosphereGroup), nullptr);
    // Populations are shown as whole numbers: 1234.5 gives 1234 and 99999.4 gives 99999.
    EXPECT_EQ(Find(c, kStationInhabitantsGroup, "Crew : ")->value, "1234");
    EXPECT_EQ(Find(c, kStationInhabitantsGroup, "Total : ")->value, "99999");
    // Climate holds only the average, 21.456 shown as 21.46.
    ASSERT_EQ(c.Group(kClimateGroup)->lines.size(), 1u);
    EXPECT_EQ(c.Group(kClimateGroup)->lines[0].value, "21.46");
    const auto labels = Labels(c, kBodyDataGroup);
    // The habitat's rings are not listed, and High Radiation closes Body Data.
    EXPECT_EQ(labels.back(), "- High Radiation Levels");
}

}  // namespace
}  // namespace orvane
