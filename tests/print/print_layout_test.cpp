// The print rules without a printer: which systems and companions the listings take, how the
// blocks read, and how the lines fall onto pages of any size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <map>

#include "forms/field_tables.h"
#include "model/selection.h"
#include "print/page_layout.h"

namespace orvane {
namespace {

// Every code point 5 points wide, bold 6: enough to test fitting without a font.
double FixedWidth(std::string_view text, bool bold) {
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes, so only lead bytes are counted and
    // a two-byte letter counts once; "Alpha" measures 25 plain and 30 bold.
    double n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n * (bold ? 6 : 5);
}
// Passed to every layout call as the TextWidth, so widths and positions in these tests come in
// steps of 5 or 6 points.
const TextWidth kMeasure = FixedWidth;

CStarSystem Star(const std::string& name, int type, char spectralClass, float x = 0) {
    // Only star 0 is filled in; other star slots keep what MakeNew gives them, and the star name
    // is the system name with " A" appended.
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].starName = name + " A";
    s.stars[0].stellarType = type;
    s.stars[0].spectralClass = spectralClass;
    s.stars[0].x = x;
    return s;
}

CStarSystem Outstation(const std::string& name, int code) {
    // The system gets no name of its own, class '0' and the outstation code as its stellar type;
    // the name goes on body 0, whose shape is looked up by the code's offset from kOutstationBase,
    // so the code must lie at or above that base and within kHabitatShapes.
    CStarSystem s = Star("", code, '0');
    s.bodies[0].name = name;
    s.bodies[0].type = std::string(kHabitatShapes[code - kOutstationBase]);
    return s;
}

void AddCompanion(CStarSystem& s, int star, const std::string& name, int type, char cls) {
    // Only the name, type and class of the given star slot are written; the slot's other fields
    // stay as they were.
    s.stars[star].starName = name;
    s.stars[star].stellarType = type;
    s.stars[star].spectralClass = cls;
}

std::vector<std::string> Names(const std::vector<SimpleRow>& rows) {
    std::vector<std::string> out;
    for (const SimpleRow& r : rows) out.push_back(r.name);
    return out;
}

// Texts of a page, top to bottom, left to right.
std::vector<std::string> Texts(const PrintPage& page) {
    // Rules and other non-text items are dropped; the stable sort orders by y, then x, and keeps
    // page order for items at the same spot.
    std::vector<const PrintItem*> items;
    for (const PrintItem& i : page.items)
        if (i.kind == PrintItem::Kind::Text) items.push_back(&i);
    std::stable_sort(items.begin(), items.end(), [](const PrintItem* a, const PrintItem* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::vector<std::string> out;
    for (const PrintItem* i : items) out.push_back(i->text);
    return out;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(PrintFilter, EveryRuleOnItsOwn) {
    CStarSystem g = Star("Gee", kMainSequence, 'G', 5);
    CStarSystem none = Star("Nosun", kNoSun, '0', 5);
    CStarSystem odd = Star("Odd", 42, 'Q', 5);
    CStarSystem station = Outstation("Dock", kOutstationBase + 2);
    CStarSystem ringed = Star("Ringed", kGiant, 'K', 5);
    ringed.stars[0].ring = 1;
    CStarSystem companionDyson = Star("Pair", kMainSequence, 'M', 5);
    AddCompanion(companionDyson, 2, "Pair C", kDwarf, 'A');
    companionDyson.stars[2].dysonSphereII = 1;
    CStarSystem absentDyson = Star("Ghost", kMainSequence, 'M', 5);
    absentDyson.stars[1].dysonSphereI = 1;  // on a companion that is not there

    // Each row names a rule, a function that switches it on in fresh settings, a system, and
    // whether SystemPasses keeps that system.
    struct Row {
        const char* what;
        void (*set)(PrintSettings&);
        const CStarSystem* system;
        bool passes;
    };
    // Class index 4 is paired with class G and 5 with K; type index 3 drops main sequence stars
    // and 0 the no-sun type. Excluding every class keeps a system with no class letter and an
    // outstation; filling the first ten type flags keeps an outstation, which only
    // kOutstationExclusion removes. A type of 42 and class 'Q' survive every flag.
    const Row rows[] = {
        {"nothing set", [](PrintSettings&) {}, &g, true},
        {"class G out", [](PrintSettings& s) { s.classExcluded[4] = true; }, &g, false},
        {"class K out", [](PrintSettings& s) { s.classExcluded[5] = true; }, &g, true},
        {"main sequence out", [](PrintSettings& s) { s.typeExcluded[3] = true; }, &g, false},
        {"every class out keeps no-class",
         [](PrintSettings& s) {
             // Filling the whole array excludes every class index, whatever the array's size.
             std::fill(std::begin(s.classExcluded), std::end(s.classExcluded), true);
         },
         &none, true},
        {"every class out keeps outstations",
         [](PrintSettings& s) {
             std::fill(std::begin(s.classExcluded), std::end(s.classExcluded), true);
         },
         &station, true},
        {"no-sun type out", [](PrintSettings& s) { s.typeExcluded[0] = true; }, &none, false},
        {"outstations out", [](PrintSettings& s) { s.typeExcluded[kOutstationExclusion] = true; },
         &station, false},
        {"every star type out keeps outstations",
         [](PrintSettings& s) { std::fill(s.typeExcluded, s.typeExcluded + 10, true); }, &station,
         true},
        {"unknown type and class never excluded",
         [](PrintSettings& s) {
             std::fill(std::begin(s.typeExcluded), std::end(s.typeExcluded), true);
             std::fill(std::begin(s.classExcluded), std::end(s.classExcluded), true);
         },
         &odd, true},
        {"box holds x = 5 on its bound",
         [](PrintSettings& s) {
             // The star sits at x = 5 with y and z 0, on the zero-width y and z ranges, so the x
             // bounds decide; they are inclusive, while a minimum of 5.5 below leaves the star
             // out.
             s.m_bPrintBoxOnly = true;
             s.box = {5, 10, 0, 0, 0, 0};
         },
         &g, true},
        {"box beside x = 5",
         [](PrintSettings& s) {
             s.m_bPrintBoxOnly = true;
             s.box = {5.5f, 10, 0, 0, 0, 0};
         },
         &g, false},
        {"box not switched on", [](PrintSettings& s) { s.box = {5.5f, 10, 0, 0, 0, 0}; }, &g, true},
        {"constructs only, none", [](PrintSettings& s) { s.m_bDysonOnly = true; }, &g, false},
        {"constructs only, main ring", [](PrintSettings& s) { s.m_bDysonOnly = true; }, &ringed,
         true},
        {"constructs only, companion's sphere", [](PrintSettings& s) { s.m_bDysonOnly = true; },
         &companionDyson, true},
        {"constructs only, absent companion's flag",
         [](PrintSettings& s) { s.m_bDysonOnly = true; }, &absentDyson, false},
    };
    // Constructs-only mode keeps a system with a ring on its main star or a sphere on a companion
    // that was added, but not one whose sphere flag sits on star slot 1 where no companion was set
    // up.
    for (const Row& row : rows) {
        PrintSettings settings;
        // Settings are rebuilt for each row so no rule carries into the next; the row's text
        // labels any failure.
        row.set(settings);
        EXPECT_EQ(SystemPasses(settings, *row.system), row.passes) << row.what;
    }
}

TEST(PrintFilter, CompanionsHaveTheirOwnRulesAndOnlyFollowAListedSystem) {
    CTeskDoc doc;
    CStarSystem a = Star("Alpha", kMainSequence, 'G');
    AddCompanion(a, 1, "Alpha B", kMainSequence, 'K');
    AddCompanion(a, 2, "Alpha C", kDwarf, 'M');
    CStarSystem b = Star("Beta", kGiant, 'K');
    AddCompanion(b, 1, "Beta B", kMainSequence, 'G');
    doc.systems = {a, b};

    // With default settings every companion is listed right after its own system, its name
    // prefixed with "Companion ".
    PrintSettings all;
    EXPECT_EQ(Names(SimpleRows(doc, all)),
              (std::vector<std::string>{"Alpha", "Companion Alpha B", "Companion Alpha C", "Beta",
                                        "Companion Beta B"}));
    PrintSettings noM = all;
    // Index 6 drops class M: Alpha C goes while the K and G companions stay.
    noM.classExcluded[6] = true;
    EXPECT_EQ(Names(SimpleRows(doc, noM)),
              (std::vector<std::string>{"Alpha", "Companion Alpha B", "Beta", "Companion Beta B"}));
    // Beta (K) is out: its G companion, which passes on its own, goes with it.
    PrintSettings noK = all;
    // Alpha B is class K as well, so only Alpha and its M companion remain.
    noK.classExcluded[5] = true;
    EXPECT_EQ(Names(SimpleRows(doc, noK)),
              (std::vector<std::string>{"Alpha", "Companion Alpha C"}));
    PrintSettings none = all;
    // m_bNoCompanions drops every companion row and keeps the systems themselves.
    none.m_bNoCompanions = true;
    EXPECT_EQ(Names(SimpleRows(doc, none)), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST(SimpleRows, ValuesAsTheListingShowsThem) {
    CTeskDoc doc;
    CStarSystem s = Star("Hole", kBlackHole, 'B', -12.25f);
    s.stars[0].y = 3;
    s.stars[0].z = 1e30f;
    doc.systems = {s, Outstation("Dock", kOutstationBase), Star("Dwarf", kDwarf, 'A')};
    const std::vector<SimpleRow> rows = SimpleRows(doc, {});
    ASSERT_EQ(rows.size(), 3u);
    // Coordinates print with one decimal: -12.25 shows as "-12.2".
    EXPECT_EQ(rows[0].x, "-12.2");
    EXPECT_EQ(rows[0].y, "3.0");
    // 1e30f is held as the nearest float, and that float's whole value is printed with one decimal
    // rather than in exponent form.
    EXPECT_EQ(rows[0].z, "1000000015047466219876688855040.0");
    EXPECT_EQ(rows[0].spectralClass, "");  // no class letter for neutron stars and holes
    EXPECT_EQ(rows[0].type, "Black Hole");
    // The outstation row takes its name from body 0, as its system name is empty, and its type
    // reads "Outstation".
    EXPECT_EQ(rows[1].name, "Dock");
    EXPECT_EQ(rows[1].type, "Outstation");
    // The dwarf keeps its class letter, and its type reads "White Dwarf".
    EXPECT_EQ(rows[2].spectralClass, "A");
    EXPECT_EQ(rows[2].type, "White Dwarf");
}

std::vector<std::string> BlockLabels(const PrintBlock& block) {
    // Collects a block's labels in order, leaving out the values.
    std::vector<std::string> out;
    for (const PrintLine& line : block) out.push_back(line.label);
    return out;
}

TEST(PrintBlocks, SystemCompanionAndOutstationLabelsInOrder) {
    CStarSystem s = Star("Sun", kMainSequence, 'G');
    s.stars[0].dysonSphereI = 1;
    s.stars[0].ring = 1;
    AddCompanion(s, 1, "Sun B", kDwarf, 'K');
    s.stars[1].distanceAU = 12.5f;
    EXPECT_EQ(BlockLabels(SystemBlock(s)),
              (std::vector<std::string>{
                  "SYSTEM :", "COORDINATES :", "NAME :", "CLASS :", "TYPE :", "CONSTELLATION :",
                  "ENTITY :", "MASS :", "ORBITAL OBJECTS :", "NOTES :",
                  "Surrounded by a Dyson Sphere.", "Surrounded by a Ring World."}));
    // Companion block for star slot 1: its first label ends with a space, and the distance, with
    // three decimals, is its last line.
    const PrintBlock companion = CompanionBlock(s, 1);
    EXPECT_EQ(companion.front(), (PrintLine{"COMPANION : ", "Sun B"}));
    EXPECT_EQ(companion.back(), (PrintLine{"DISTANCE FROM MAIN : ", "12.500 AU"}));
    CStarSystem o = Outstation("Dock", kOutstationBase + 1);
    // The station's civilization gets a system population of 1e308; index 4 of the station block
    // is its POP line.
    o.bodies[0].civilization.Edit().populationSystem = 1e308;
    const PrintBlock station = SystemBlock(o);
    EXPECT_EQ(BlockLabels(station),
              (std::vector<std::string>{"OUTSTATION :", "COORDINATES :", "Owners :", "CREW :",
                                        "POP :", "GRAVITY :", "TEMPERATURE :", "NOTES :"}));
    // A non-empty description adds a DESCRIPTION line at the end; without one, as in the list
    // above, there is none.
    o.stars[0].description = "A lone refuelling stop.";
    EXPECT_EQ(SystemBlock(o).back(), (PrintLine{"DESCRIPTION :", "A lone refuelling stop."}));
    // No fixed buffer: the largest double prints whole, all 309 digits.
    EXPECT_EQ(station[4].value.size(), 309u);
}

TEST(PrintBlocks, BodyWithAtmosphereLifeAndCivilization) {
    CStarSystem s = Star("Sun", kMainSequence, 'G');
    CPlanet b;
    b.name = "Terra";
    b.type = "EARTHLIKE";
    // A radius of 1.00004 prints with four decimals, "1.0000 AU".
    b.orbitRadius = 1.00004f;
    b.rings = 1;
    b.atmosphere.density = 1;
    b.atmosphere.oxygen = 21;
    b.atmosphere.contaminants = 1;
    b.biosphere.Edit().present = 1;
    b.biosphere.Edit().simplePlants = 1;
    // The danger and religion values below are read through their lists into the sentences checked
    // further down.
    b.biosphere.Edit().wildlifeDanger = 9;
    b.civilization.Edit().present = 1;
    b.civilization.Edit().name = "Terrans";
    b.civilization.Edit().religion = 6;
    b.civilization.Edit().xenoTolerance =
        99;  // not in the list: shown empty, not read out of bounds
    s.bodies.push_back(b);
    // Asked for body 3, the planet pushed just above, as its orbital radius line shows.
    const PrintBlock block = BodyBlock(s, 3);
    const std::vector<std::string> labels = BlockLabels(block);
    const std::vector<std::string> inOrder = {"NAME :",
                                              "TYPE :",
                                              "ORB. RADIUS :",
                                              "ORB. INC. :",
                                              "ORB. ECC. :",
                                              "ORB. SPEED :",
                                              "DAY :",
                                              "MASS :",
                                              "DENSITY :",
                                              "GRAVITY :",
                                              "ESC VEL :",
                                              "EQUATORIAL RADIUS :",
                                              "CLIMATE, AVG :",
                                              "MAX :",
                                              "MIN :",
                                              "STANDING WATER :",
                                              "WATER VAPOR :",
                                              "NOTES :",
                                              "Planet has rings.",
                                              "THIN ATMOSPHERE",
                                              "CARBON DIOXIDE :",
                                              "OXYGEN :",
                                              "METHANE :",
                                              "Contaminants in atmopshere.",
                                              "BIOSPHERE",
                                              "Simple plants.",
                                              "DANGER :",
                                              "CIVILIZATION",
                                              "FOUNDERS :",
                                              "APPEARANCE :",
                                              "RACIAL ORIGIN :",
                                              "AGE :",
                                              "LIFE SPAN :",
                                              "POP PLANET :",
                                              "POP SYSTEM :",
                                              "S.T. SPEED :",
                                              "RELIGION :",
                                              "SOCIAL :",
                                              "MILITARY :",
                                              "POLITICS :",
                                              "VALUES :",
                                              "XENO TOLERANCE :"};
    // Each label is searched from where the one before was found, so the list must appear in this
    // order while other lines may sit between; a missing or swapped label stops the test.
    auto at = labels.begin();
    for (const std::string& label : inOrder) {
        at = std::find(at, labels.end(), label);
        ASSERT_NE(at, labels.end()) << label << " missing or out of order";
    }
    // Only used for labels the loop above has already found, so find_if never reaches the end
    // here.
    auto value = [&](const char* label) {
        return std::find_if(block.begin(), block.end(),
                            [&](const PrintLine& l) { return l.label == label; })
            ->value;
    };
    EXPECT_EQ(value("ORB. RADIUS :"), "1.0000 AU");
    EXPECT_EQ(value("DANGER :"), "Predators so dangerous that humans cannot survive here.");
    EXPECT_EQ(value("RELIGION :"),
              "Monotheism; all regarded as work of one god or creative force.");
    EXPECT_EQ(value("XENO TOLERANCE :"), "");
    // Lines for flags left unset, such as radiation, are left out rather than printed empty.
    EXPECT_FALSE(Contains(labels, "High Radiation Levels."));
}

TEST(PrintBlocks, SelectedObjectByLevelAndSelection) {
    CTeskDoc doc;
    CStarSystem s = Star("Sun", kMainSequence, 'G');
    AddCompanion(s, 1, "Sun B", kDwarf, 'K');
    CPlanet planet;
    planet.name = "Rock";
    planet.type = "BARREN";
    CPlanet habitat;
    habitat.name = "Wheel";
    habitat.type = "TORUS";
    s.bodies.push_back(planet);   // 3
    s.bodies.push_back(habitat);  // 4
    doc.systems = {s};
    struct Row {
        Selection where;
        const char* first;  // the block's first label, or nullptr for no block
    };
    // On the map a selection picks a system by index; inside a system 0 and 1 pick star slots,
    // BodyPickName(n) a body and PICK_NONE nothing. Any index beyond what exists gives no block,
    // and body 0, the construct slot, has a block only when its star has a construct.
    const Row rows[] = {
        {Selection::OnMap(0), "SYSTEM :"},
        {Selection::OnMap(-1), nullptr},
        {Selection::OnMap(1), nullptr},  // a system index that no longer exists
        {Selection::InSystem(0, 0), "SYSTEM :"},
        {Selection::InSystem(0, 1), "COMPANION : "},
        {Selection::InSystem(0, 2), nullptr},                // star 3 is not there
        {Selection::InSystem(0, BodyPickName(0)), nullptr},  // its star has no construct
        {Selection::InSystem(0, BodyPickName(3)), "NAME :"},
        {Selection::InSystem(0, BodyPickName(4)), "NAME :"},
        {Selection::InSystem(0, BodyPickName(5)), nullptr},  // a body that was removed
        {Selection::InSystem(3, 0), nullptr},                // a system that was removed
        {Selection::InSystem(0, PICK_NONE), nullptr},
    };
    for (const Row& row : rows) {
        // The block is optional; an empty one means nothing to print.
        const auto block = SelectedObjectBlock(doc, row.where);
        if (!row.first) {
            EXPECT_FALSE(block) << row.where.Code();
            continue;
        }
        ASSERT_TRUE(block) << row.where.Code();
        EXPECT_EQ(block->front().label, row.first) << row.where.Code();
    }
    // The habitat at body 4 carries an OWNER line third in its block.
    EXPECT_EQ(SelectedObjectBlock(doc, Selection::InSystem(0, BodyPickName(4)))->at(2).label,
              "OWNER :");
    // With nothing selected the selected-object report gives kNothingToPrintMessage; the
    // current-system report gives kNoSystemToPrintMessage for a selection made only on the map,
    // even of a system that exists.
    EXPECT_EQ(
        LayoutReport(doc, {PrintMode::SelectedObject}, Selection::OnMap(-1), {500, 700}, kMeasure)
            .message,
        kNothingToPrintMessage);
    EXPECT_EQ(
        LayoutReport(doc, {PrintMode::CurrentSystem}, Selection::OnMap(0), {500, 700}, kMeasure)
            .message,
        kNoSystemToPrintMessage);
}

// An outstation prints as one inside and on the map; its station, selected as body 0, prints as
// the habitat it is; a construct prints once its star has one.
TEST(PrintBlocks, OutstationStationAndConstructSlot) {
    CTeskDoc doc;
    CStarSystem ringed = Star("Ringed", kMainSequence, 'G');
    ringed.stars[0].ring = 1;
    doc.systems = {Outstation("Port", kOutstationBase + 1), ringed};
    // An outstation gives its OUTSTATION block from the map and from inside; its body 0 is the
    // station, printed with OWNER, while body 0 of the ringed system is the construct, printed
    // with an orbital radius like a body.
    const std::pair<Selection, const char*> rows[] = {
        {Selection::OnMap(0), "OUTSTATION :"},
        {Selection::InSystem(0, 0), "OUTSTATION :"},
        {Selection::InSystem(0, BodyPickName(0)), "OWNER :"},
        {Selection::InSystem(1, BodyPickName(0)), "ORB. RADIUS :"},
    };
    for (const auto& [where, label] : rows) {
        const auto block = SelectedObjectBlock(doc, where);
        // Failures print the system index and the selection's code.
        ASSERT_TRUE(block) << where.system << " " << where.Code();
        EXPECT_TRUE(Contains(BlockLabels(*block), label))
            << where.system << " " << where.Code() << " lacks " << label;
    }
}

CTeskDoc Systems(int n) {
    CTeskDoc doc;
    for (int i = 0; i < n; ++i) {
        char name[16];
        // Zero-padded five-digit names let page p's first row be rebuilt as S%05d of p times the
        // rows a page; every system is a main-sequence G star, so the default filter keeps all of
        // them.
        std::snprintf(name, sizeof name, "S%05d", i);
        doc.systems.push_back(Star(name, kMainSequence, 'G'));
    }
    return doc;
}

// 65 rows a page and rows / 65 + 1 pages where 67 lines fit; on a smaller page (10 lines:
// the header and its rule, then 8 rows) as many rows as fit, with the same page count rule.
TEST(PrintPages, SimpleListingPagesHoldTheRowsTheCountPromises) {
    // Points per millimetre: 72 points and 25.4 mm to the inch; A4 and Letter each lose 30 mm from
    // width and height.
    constexpr double kMm = 72 / 25.4;
    const PageGeometry a4{(210 - 30) * kMm, (297 - 30) * kMm};
    const PageGeometry letter{612 - 30 * kMm, 792 - 30 * kMm};
    const PageGeometry small{400, 10 * kPrintLineHeight + 3};
    // Ten line heights plus 3 points hold ten whole lines; the extra 3 points are not enough for
    // an eleventh.
    ASSERT_EQ(LinesPerPage(small), 10);
    const struct {
        const char* paper;
        PageGeometry page;
        int rowsPerPage;
        int systems;
        std::size_t pages;
    } cases[] = {
        {"A4", a4, 65, 0, 1},          {"A4", a4, 65, 1, 1},       {"A4", a4, 65, 62, 1},
        {"A4", a4, 65, 64, 1},         {"A4", a4, 65, 65, 2},      {"A4", a4, 65, 66, 2},
        {"A4", a4, 65, 129, 2},        {"A4", a4, 65, 130, 3},     {"Letter", letter, 65, 62, 1},
        {"Letter", letter, 65, 65, 2}, {"small", small, 8, 7, 1},  {"small", small, 8, 8, 2},
        {"small", small, 8, 9, 2},     {"small", small, 8, 17, 3},
    };
    // The count is rows / per-page + 1, so an exact multiple ends with a header-only page: 65
    // systems on A4 give 2 pages, 8 on the small page give 2 with no row on the second, and 17
    // give 17 / 8 + 1 = 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + ", " + std::to_string(c.systems) + " systems");
        const PrintLayout layout =
            LayoutSimple(SimpleRows(Systems(c.systems), {}), c.page, kMeasure);
        ASSERT_EQ(layout.size(), c.pages);
        // Each page starts with the header and holds its own systems, in order; every line
        // stays on the page.
        for (std::size_t p = 0; p < layout.size(); ++p) {
            const std::vector<std::string> texts = Texts(layout[p]);
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front(), "System");
            char first[16];
            // The first system expected on page p is number p times rowsPerPage; it is found only
            // when that many systems exist, so a header-only last page finds none.
            std::snprintf(first, sizeof first, "S%05d", static_cast<int>(p) * c.rowsPerPage);
            EXPECT_EQ(Contains(texts, first), static_cast<int>(p) * c.rowsPerPage < c.systems)
                << "page " << p << ", " << first;
            for (const PrintItem& item : layout[p].items)
                EXPECT_LE(item.y + layout[p].lineHeight, c.page.height + 1e-6) << item.text;
            // Lines may shrink to fit, but never below kPrintMinLineHeight.
            EXPECT_GE(layout[p].lineHeight, kPrintMinLineHeight);
        }
    }
}

TEST(PrintPages, BlocksCountTheLinesTheyReallyTake) {
    CTeskDoc doc = Systems(3);
    PrintSettings complete;
    complete.m_nPrintMode = PrintMode::CompleteStarmap;
    // Thirty lines high, two short of what the three blocks and their blank lines need together.
    const PageGeometry page{400, 30 * kPrintLineHeight};
    // 10 lines a block and a blank line between: three fit on one page of 32 lines.
    EXPECT_EQ(LayoutReport(doc, complete, {}, {400, 32 * kPrintLineHeight}, kMeasure).pages.size(),
              1u);
    // Long notes wrap into more lines; the blocks no longer fit together.
    doc.systems[1].stars[0].description = std::string(2000, 'x');
    // The 2000-character note at 5 points a character on a 400-point line wraps into many lines,
    // so each block ends up on a page of its own: three pages.
    const PrintLayout wrapped = LayoutReport(doc, complete, {}, page, kMeasure).pages;
    EXPECT_EQ(wrapped.size(), 3u);
    std::string notes;
    for (const PrintPage& p : wrapped)
        for (const std::string& t : Texts(p))
            if (t.find('x') == 0) notes += t;
    EXPECT_EQ(notes, std::string(2000, 'x'));  // nothing lost, nothing cut
    // Pages are laid out once and do not depend on how often they are asked for.
    const PrintLayout again = LayoutReport(doc, complete, {}, page, kMeasure).pages;
    ASSERT_EQ(again.size(), wrapped.size());
    for (std::size_t p = 0; p < again.size(); ++p) EXPECT_EQ(Texts(again[p]), Texts(wrapped[p]));
}

// Every item inside the printable area, on A4 and Letter at three type sizes' worth of widths.
// The sheet's columns are as wide as what they hold and together as wide as the page; when the
// page is too narrow, cells wrap: no text is cut short.
TEST(PrintPages, SystemSheetCutsNoCell) {
    CStarSystem s = Star("Kerrin", kMainSequence, 'G');
    AddCompanion(s, 1, "Kerrin B with a long name", kDwarf, 'K');
    CPlanet field;
    field.name = "The Scatter";
    field.type = "ASTEROIDS";
    field.equatorialRadius = 1000.25f;  // a field's inner orbit
    field.orbitRadius = 14000.5f;
    s.bodies.push_back(field);
    CPlanet world;
    world.name = "Alba";
    world.type = "EARTHLIKE";
    world.orbitRadius = 1;
    world.civilization.Edit().present = 1;
    world.civilization.Edit().name = "The Grand Concordance of Free Worlds";
    s.bodies.push_back(world);
    // The same three bytes Elide appends when it cuts text, as the Elide test below shows.
    const std::string ellipsis = "\xE2\x80\xA6";
    // A 600-point page and a 250-point one; the narrow one forces cells to wrap.
    for (const PageGeometry& page : {PageGeometry{600, 770}, PageGeometry{250, 770}}) {
        SCOPED_TRACE(page.width);
        for (const PrintPage& pg : LayoutSystemSheet(s, page, kMeasure))
            for (const PrintItem& item : pg.items) {
                if (item.kind != PrintItem::Kind::Text) continue;
                EXPECT_EQ(item.text.find(ellipsis), std::string::npos) << item.text;
                // Measured with the FixedWidth the layout itself used, so each text's right edge
                // must sit within the page width.
                EXPECT_LE(item.x + FixedWidth(item.text, item.bold), page.width + 1e-6)
                    << item.text;
            }
    }
    // Where the page is wide enough every cell keeps one line.
    const std::vector<std::string> texts = Texts(LayoutSystemSheet(s, {600, 770}, kMeasure)[0]);
    // The asteroid field shows its inner and outer orbit as one range, each with two decimals.
    for (const char* shown : {"1000.25-14000.50", "Distance (AU)", "Civilization",
                              "The Grand Concordance of Free Worlds", "Kerrin B with a long name"})
        EXPECT_TRUE(Contains(texts, shown)) << shown;
}

TEST(PrintPages, NothingFallsOffThePage) {
    // Forty systems, with system 3 loaded past any page: a 300-character name, x at FLT_MAX, a
    // 500-character word in its description, a 200-character companion name and a body with a
    // population of 1e308.
    CTeskDoc doc = Systems(40);
    CStarSystem& big = doc.systems[3];
    big.stars[0].systemName = std::string(300, 'W');
    big.stars[0].x = FLT_MAX;
    big.stars[0].description = "word " + std::string(500, 'y') + " and more words";
    AddCompanion(big, 1, std::string(200, 'C'), kDwarf, 'K');
    CPlanet p;
    p.name = std::string(100, 'P');
    p.type = "BARREN";
    p.civilization.Edit().present = 1;
    p.civilization.Edit().populationPlanet = 1e308;
    big.bodies.push_back(p);
    // A4 and Letter in points less a 72-point margin, and a tiny 150 by 200 page.
    const PageGeometry pages[] = {{595 - 72, 842 - 72}, {612 - 72, 792 - 72}, {150, 200}};
    for (const PageGeometry& page : pages) {
        // Modes 0 to 3 by cast; modes 2 and 3 get selections inside system 3 and the others a map
        // pick of it, so every report has something to print.
        for (int mode = 0; mode < 4; ++mode) {
            PrintSettings settings;
            settings.m_nPrintMode = static_cast<PrintMode>(mode);
            const Selection where = mode == 2   ? Selection::InSystem(3, BodyPickName(3))
                                    : mode == 3 ? Selection::InSystem(3, 3)
                                                : Selection::OnMap(3);
            const ReportLayout layout = LayoutReport(doc, settings, where, page, kMeasure);
            // An empty message means a report was produced.
            ASSERT_TRUE(layout.message.empty()) << mode;
            for (const PrintPage& pg : layout.pages) {
                for (const PrintItem& item : pg.items) {
                    const double tolerance = 1e-6;
                    if (item.kind == PrintItem::Kind::Text) {
                        EXPECT_GE(item.x, 0) << mode << " " << item.text;
                        EXPECT_LE(item.x + FixedWidth(item.text, item.bold), page.width + tolerance)
                            << mode << " " << page.width << " " << item.text;
                        EXPECT_LE(item.y + pg.lineHeight, page.height + tolerance) << mode;
                    } else if (item.kind == PrintItem::Kind::Rule) {
                        EXPECT_LE(std::max(item.x, item.x2), page.width + tolerance) << mode;
                        EXPECT_LE(std::max(item.y, item.y2), page.height + tolerance) << mode;
                    } else {
                        EXPECT_LE(item.x + item.x2, page.width + tolerance) << mode;
                    }
                }
            }
        }
    }
}

// The running head names the map and the mode, and says what the star map listings leave out.
TEST(PrintHead, TitleAndFilters) {
    EXPECT_EQ(ReportTitle("frontier", PrintMode::CompleteStarmap),
              "frontier - Complete Starmap Data");
    // With an empty map name the title drops the name and the separator and reads "Print Current
    // System".
    EXPECT_EQ(ReportTitle("", PrintMode::CurrentSystem), "Print Current System");
    EXPECT_EQ(ReportTitle("\xC9toile", PrintMode::SimpleStarmap),
              "\xC3\x89toile - Simple Starmap Data");  // a Windows-1252 file name
    // Page numbers read as "Page n of total".
    EXPECT_EQ(PageNumberText(2, 5), "Page 2 of 5");

    const struct {
        const char* what;
        std::function<void(PrintSettings&)> set;
        const char* text;
    } cases[] = {
        {"nothing", [](PrintSettings&) {}, ""},
        {"box",
         [](PrintSettings& p) {
             p.m_bPrintBoxOnly = true;
             p.box = {0, 20, -5, 10, -5.5f, 5};
         },
         "inside x 0.0 to 20.0, y -5.0 to 10.0, z -5.5 to 5.0"},
        {"classes", [](PrintSettings& p) { p.classExcluded[4] = p.classExcluded[6] = true; },
         "without classes G, M"},
        {"types",
         [](PrintSettings& p) { p.typeExcluded[3] = p.typeExcluded[kOutstationExclusion] = true; },
         "without Main Sequence, Outstations"},
        {"all the rest", [](PrintSettings& p) { p.m_bNoCompanions = p.m_bDysonOnly = true; },
         "without companion stars; only systems with Dyson spheres or ringworlds"},
        {"not a listing",
         [](PrintSettings& p) {
             p.m_bNoCompanions = true;
             p.m_nPrintMode = PrintMode::CurrentSystem;
         },
         ""},
    };
    // Settings are fresh for each case; box values print with one decimal, excluded classes and
    // types are joined by ", ", and the text is empty for a non-listing mode even when a filter is
    // set.
    for (const auto& c : cases) {
        PrintSettings settings;
        c.set(settings);
        EXPECT_EQ(ReportFilterText(settings), c.text) << c.what;
    }
}

// Numbers stand right-aligned in their columns; a label whose value is empty keeps the weight
// of the other labels.
TEST(PrintPages, NumbersAlignRightAndEmptyValuesKeepTheirLabels) {
    CTeskDoc doc;
    doc.systems = {Star("Near", kMainSequence, 'G', 1.5f),
                   Star("Far", kMainSequence, 'G', -1234.5f)};
    const PrintLayout simple = LayoutSimple(SimpleRows(doc, {}), {400, 770}, kMeasure);
    std::vector<double> rightEdges;
    // Picks the "X" header and the two x values; equal right edges show the column is
    // right-aligned.
    for (const PrintItem& item : simple[0].items)
        if (item.kind == PrintItem::Kind::Text &&
            (item.text == "X" || item.text == "1.5" || item.text == "-1234.5"))
            rightEdges.push_back(item.x + FixedWidth(item.text, item.bold));
    ASSERT_EQ(rightEdges.size(), 3u);
    EXPECT_NEAR(rightEdges[0], rightEdges[1], 1e-6);
    EXPECT_NEAR(rightEdges[1], rightEdges[2], 1e-6);

    // One block of three lines: a label with a value, a label with an empty value, and a note line
    // with no value.
    const PrintLayout block =
        LayoutBlocks({{{"NAME :", "Kerrin"}, {"NOTES :", ""}, {"Surrounded by a Ring World.", ""}}},
                     {400, 770}, kMeasure);
    std::map<std::string, bool> bold;
    // Keyed by text, so each text's weight is recorded; a label missing from the page leaves no
    // key.
    for (const PrintItem& item : block[0].items) bold[item.text] = item.bold;
    EXPECT_TRUE(bold.at("NAME :"));
    ASSERT_TRUE(bold.count("NOTES :")) << "the label of an empty value is missing";
    EXPECT_TRUE(bold.at("NOTES :"));
    // The note line is set in regular weight, while labels are bold with or without a value.
    EXPECT_FALSE(bold.at("Surrounded by a Ring World."));
}

TEST(PrintText, ElideAndWrap) {
    EXPECT_EQ(Elide("Alpha", 25, false, kMeasure), "Alpha");
    // 25 points hold five 5-point characters: "Alphabet" keeps four letters plus the one-character
    // ellipsis.
    EXPECT_EQ(Elide("Alphabet", 25, false, kMeasure), "Alph\xE2\x80\xA6");
    // 15 points hold three characters: two letters and the ellipsis, the two-byte first letter
    // counting once.
    EXPECT_EQ(Elide("\xC3\x89psilon", 15, false, kMeasure), "\xC3\x89p\xE2\x80\xA6");
    EXPECT_EQ(Elide("Alphabet", 4, false, kMeasure), "");  // not even the ellipsis fits
    // 40 points hold eight characters: "one two" is seven and adding " three" would go past, so
    // the break falls at the space.
    EXPECT_EQ(Wrap("one two three", 40, kMeasure), (std::vector<std::string>{"one two", "three"}));
    // A word wider than the line is cut every four characters, 20 points each.
    EXPECT_EQ(Wrap("abcdefghij", 20, kMeasure), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // Empty text gives one empty line rather than none.
    EXPECT_EQ(Wrap("", 20, kMeasure), (std::vector<std::string>{""}));
    // Narrower than one character: one character a line, never an endless loop.
    EXPECT_EQ(Wrap("ab", 1, kMeasure), (std::vector<std::string>{"a", "b"}));
}

TEST(PrintBox, FieldRulesAndOrder) {
    struct Row {
        std::vector<std::string> texts;
        const char* message;  // nullptr: accepted
    };
    // Texts follow the order of PrintBoxFields, which matches PrintBox here, as the accepted row
    // shows {-5, 5, -5, 5, 0, 0}; in row two the fifth field, 1, is above the sixth, 0, giving the
    // order message.
    const Row rows[] = {
        {{"-5", "5", "-5", "5", "0", "0"}, nullptr},
        {{"-5", "5", "-5", "5", "1", "0"}, kPrintBoxOrderMessage},
        {{"-5", "5", "x", "5", "0", "0"}, "Error in a coordinate field. Use only decimal values."},
        {{"-5", "5", "", "5", "0", "0"}, "Error in a coordinate field. Use only decimal values."},
        {{"-5", "5.1.1", "-5", "5", "0", "0"},
         "Error in a coordinate field. Too many '.' were used."},
    };
    for (const Row& row : rows) {
        // CheckPrintBox asks for each field by id; the lambda finds that id's position in
        // PrintBoxFields and returns the row's text there, or an empty string for an id it does
        // not know.
        const PrintBoxCheck check = CheckPrintBox([&](std::string_view id) {
            const auto fields = PrintBoxFields();
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (fields[i].id == id) return row.texts[i];
            return std::string();
        });
        if (!row.message) {
            // On acceptance box holds the parsed numbers; on refusal it is empty and message says
            // what was wrong.
            ASSERT_TRUE(check.box);
            EXPECT_EQ(*check.box, (PrintBox{-5, 5, -5, 5, 0, 0}));
        } else {
            EXPECT_FALSE(check.box);
            EXPECT_EQ(check.message, row.message);
        }
    }
}

}  // namespace
}  // namespace orvane
