// A system holds its companions and construct slots only where they differ from a new system's;
// the records still behave as values and the file comes back byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/star_map_file.h"

namespace orvane {
namespace {

CStarSystem StarOnly() {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = s.stars[0].starName = "HD 200417";
    s.stars[0].x = 12.5f;
    return s;
}

CStarSystem ReadBack(const std::string& text) {
    std::vector<FileProblem> problems;
    std::vector<CStarSystem> systems = ParseStarMap(text, problems);
    // The message is only built when the check fails, so problems.front() is never reached on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().reason;
    EXPECT_EQ(systems.size(), 1u);
    // An empty result gives a default system, so the caller's checks fail instead of reading past
    // the end.
    return systems.empty() ? CStarSystem{} : std::move(systems[0]);
}

// Returns "stars " when the companions are held and "slots " when the construct slots are, so ""
// means both follow a new system and "stars slots " means both are held.
std::string Held(const CStarSystem& s) {
    return std::string(s.stars.CompanionsHeld() ? "stars " : "") +
           (s.bodies.SlotsHeld() ? "slots " : "");
}

TEST(SlimRecords, StarOnlySystemReadFromAFileHoldsNoCompanionsOrSlots) {
    const std::string text = FormatStarMap({StarOnly()});
    const CStarSystem s = ReadBack(text);
    EXPECT_EQ(Held(s), "");
    // Holding nothing, the read system stays within this size.
    EXPECT_LE(SystemBytes(s), 400u);
    EXPECT_EQ(s, StarOnly());
    // Even with nothing held, the list still reports three bodies, each reading as a giant
    // construct, and each companion reads with no spectral class.
    EXPECT_EQ(s.bodies.size(), 3u);
    EXPECT_EQ(s.bodies[1].type, kGiantConstructType);
    EXPECT_EQ(s.stars[2].spectralClass, kNoSpectralClass);
    EXPECT_EQ(FormatStarMap({s}), text);
}

// What a file holds beyond a new system's parts stays, so that the file comes back unchanged:
// a -0 equals 0 but is written "-0".
TEST(SlimRecords, CompanionsAndSlotsThatDifferFromTheDefaultsAreKept) {
    // Each case changes a star-only system, then checks what its read-back holds, that formatting
    // the read-back gives the same text, and that it equals the changed value.
    struct Case {
        const char* name;
        std::function<void(CStarSystem&)> change;
        const char* held;
    };
    const Case cases[] = {
        {"companion with a -0", [](CStarSystem& s) { s.stars[1].x = -0.0f; }, "stars "},
        {"companion with a name", [](CStarSystem& s) { s.stars[2].starName = "B"; }, "stars "},
        {"companion with a -0 rotation", [](CStarSystem& s) { s.stars[2].rotationZ = -0.0f; },
         "stars "},
        {"standard slot of a ring star", [](CStarSystem& s) { s.stars[0].ring = 1; }, ""},
        {"slot with a -0",
         [](CStarSystem& s) {
             // A Dyson sphere gives star 0 a construct, so slot 0 is written, and its -0 radius is
             // kept as a held slot.
             s.stars[0].dysonSphereI = 1;
             s.bodies[0].orbitRadius = -0.0f;
         },
         "slots "},
        {"slot of a companion with a name",
         [](CStarSystem& s) {
             // Making star 1 a dwarf gets the companion written and held; the ring gives it a
             // construct, so slot 1 and its name are written too.
             s.stars[1].stellarType = kDwarf;
             s.stars[1].spectralClass = 'M';
             s.stars[1].ring = 1;
             s.bodies[1].name = "Halo";
         },
         "stars slots "},
        {"slot with a -0 in its atmosphere",
         [](CStarSystem& s) {
             s.stars[2].stellarType = kNeutron;
             s.stars[2].dysonSphereII = 1;
             s.bodies[2].atmosphere.methane = -0.0f;
         },
         "stars slots "},
        {"slot with a -0 in its climate",
         [](CStarSystem& s) {
             s.stars[0].dysonSphereII = 1;
             s.bodies[0].climateMin = -0.0f;
         },
         "slots "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStarSystem s = StarOnly();
        c.change(s);
        const std::string text = FormatStarMap({s});
        const CStarSystem back = ReadBack(text);
        // Held is checked on the read-back, not on s: the file decides what is held.
        EXPECT_EQ(Held(back), c.held);
        EXPECT_EQ(FormatStarMap({back}), text);
        EXPECT_EQ(back, s);
    }
}

TEST(SlimRecords, SlimKeepsWhatDiffersFromANewSystemOnlyInMemory) {
    CStarSystem s = StarOnly();
    s.stars[1].description = "not written for a companion, still part of the value";
    // s is left holding its own companions and slots; the differing members in memory keep both
    // held after Slim.
    s.stars[2].stellarType = kNoSun;  // written to, yet the default
    s.bodies[0].type = "";            // written only with a construct, yet not the default
    s.bodies[1].type = kGiantConstructType;
    const CStarSystem before = s;
    // Slim drops storage only where a list equals a new system's, and never changes the value.
    s.Slim();
    EXPECT_EQ(Held(s), "stars slots ");
    EXPECT_EQ(s, before);
}

TEST(SlimRecords, ADefaultCompanionReadFromAFileIsEditedAsAValue) {
    const CStarSystem read = ReadBack(FormatStarMap({StarOnly()}));
    CStarSystem edited = read;
    edited.stars[1].stellarType = kDwarf;
    edited.stars[1].spectralClass = 'K';
    edited.bodies[1].name = "Shell";
    // The edit makes only the copy hold its own parts; the system it was copied from still holds
    // none and keeps the old values.
    EXPECT_EQ(Held(edited), "stars slots ");
    EXPECT_EQ(Held(read), "");
    EXPECT_EQ(read.stars[1].stellarType, kNoSun);
    EXPECT_EQ(read.bodies[1].name, "");
    EXPECT_NE(edited, read);

    const CStarSystem back = ReadBack(FormatStarMap({edited}));
    EXPECT_EQ(back.stars[1].stellarType, kDwarf);
    EXPECT_EQ(back.stars[1].spectralClass, 'K');
    // Slot 1 is written only when star 1 has a construct: its name stays in memory only.
    EXPECT_EQ(back.bodies[1].name, "");

    CStarSystem cleared = edited;
    // Reset to defaults, the copy equals the read system while still holding storage; only Slim
    // drops it.
    cleared.stars[1] = CStar{};
    cleared.bodies[1] = StandardConstructSlots()[1];
    EXPECT_EQ(cleared, read);
    cleared.Slim();
    EXPECT_EQ(Held(cleared), "");
}

template <class List>
std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    // Joins type and name so a BodyList and a vector compare element by element, with the slots
    // showing as "GIANT_CONSTRUCT:".
    for (const CPlanet& body : list) names.push_back(body.type + ":" + body.name);
    return names;
}

CPlanet Named(const std::string& name) {
    CPlanet body;
    body.name = name;
    return body;
}

// The body list does what a std::vector<CPlanet> does, whether a change falls among the slots,
// across them or after them.
TEST(SlimRecords, BodyListChangesAsAVectorWould) {
    struct Step {
        const char* name;
        std::function<void(BodyList&)> list;
        std::function<void(std::vector<CPlanet>&)> vector;
    };
    // The one generic lambda fills both members, so each step runs the same code on the list and
    // on the vector.
    const auto both = [](const char* name, auto change) { return Step{name, change, change}; };
    const Step steps[] = {
        both("push after the slots", [](auto& l) { l.push_back(Named("a")); }),
        both("grow past the slots", [](auto& l) { l.resize(5); }),
        both("insert among the slots", [](auto& l) { l.insert(l.begin() + 1, Named("b")); }),
        both("insert after the slots",
             [](auto& l) {
                 l.insert(l.end(), {Named("c"), Named("d")});
             }),
        both("erase across the slots", [](auto& l) { l.erase(l.begin() + 2, l.begin() + 4); }),
        both("erase after the slots", [](auto& l) { l.erase(l.begin() + 4); }),
        both("emplace at the end", [](auto& l) { l.emplace_back(Named("e")).type = "DESERT"; }),
        both("shrink into the slots", [](auto& l) { l.resize(2); }),
        both("pop the last", [](auto& l) { l.pop_back(); }),
        both("write through a reference", [](auto& l) { l[0].name = "f"; }),
        both("clear", [](auto& l) { l.clear(); }),
        both("push into an empty list", [](auto& l) { l.push_back(Named("g")); }),
    };
    BodyList list;
    // Both start from the three standard slots.
    list.ResetToConstructSlots();
    std::vector<CPlanet> vector(StandardConstructSlots().begin(), StandardConstructSlots().end());
    // Steps build on each other: sizes go 3, 4, 5, 6, 8, 6, 5, 6, then 2, 1, 1, 0 and 1, so
    // changes land among, across and after the slots.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.list(list);
        step.vector(vector);
        EXPECT_EQ(Names(list), Names(vector));
        // Also checks that equality holds against a BodyList built from the vector.
        EXPECT_EQ(list, BodyList(vector));
    }
}

TEST(SlimRecords, SortingABodyListMovesTheBodiesAfterTheSlots) {
    CStarSystem s = StarOnly();
    for (const char* name : {"d", "b", "c", "a"}) s.bodies.push_back(Named(name));
    // Only the bodies after kConstructSlots are sorted, so the three slots stay first.
    std::sort(s.bodies.begin() + kConstructSlots, s.bodies.end(),
              [](const CPlanet& a, const CPlanet& b) { return a.name < b.name; });
    EXPECT_EQ(Names(s.bodies), (std::vector<std::string>{
                                   "GIANT_CONSTRUCT:", "GIANT_CONSTRUCT:", "GIANT_CONSTRUCT:", ":a",
                                   ":b", ":c", ":d"}));
    // Bodies past the slots do not make the slots held.
    EXPECT_EQ(Held(s), "");
}

}  // namespace
}  // namespace orvane
