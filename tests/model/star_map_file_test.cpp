#include "model/star_map_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tests/model/kerrin_map.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

using test::KerrinMap;
using test::LargeMap;
using test::Slurp;
using test::Spit;
using TempDir = test::TempFolderTest;

const fs::path kData = ORVANE_TEST_DATA;

TEST(StarMapFormat, WorkedExampleIsByteExact) {
    EXPECT_EQ(FormatStarMap(KerrinMap().systems), Slurp(kData / "maps/kerrin.str"));
}

TEST(StarMapFormat, WorkedExampleReadsBackIntoTheSameRecords) {
    std::vector<FileProblem> problems;
    const auto systems = ParseStarMap(Slurp(kData / "maps/kerrin.str"), problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(FormatStarMap(systems), FormatStarMap(KerrinMap().systems));
    EXPECT_EQ(systems[0].bodies.size(), 4u);
    EXPECT_EQ(systems[0].bodies[3].biosphere->race1, "Humans");
    EXPECT_FLOAT_EQ(systems[0].bodies[3].escapeVelocity, 11.2f);
}

// Golden cases: tests/data/resave/<case>/input.str (+ .rts) resaves to expected.str (+ .rts).
class ResaveGolden : public TempDir, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResaveGolden, WritesTheExpectedBytes) {
    const fs::path dir = kData / "resave" / GetParam();
    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, dir / "input.str");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.problems.empty());
    const fs::path out = m_dir / "out.str";
    ASSERT_TRUE(WriteStarMap(doc, out).ok);
    EXPECT_EQ(Slurp(out), Slurp(dir / "expected.str"));
    EXPECT_EQ(fs::exists(m_dir / "out.rts"), fs::exists(dir / "expected.rts"));
    if (fs::exists(dir / "expected.rts"))
        EXPECT_EQ(Slurp(m_dir / "out.rts"), Slurp(dir / "expected.rts"));

    // Saving what was saved gives the same bytes again.
    CTeskDoc again;
    ASSERT_TRUE(ReadStarMap(again, out).ok);
    EXPECT_EQ(FormatStarMap(again.systems), Slurp(out));
}

INSTANTIATE_TEST_SUITE_P(Cases, ResaveGolden, ::testing::Values("unordered"));

TEST(StarMapFormat, FieldFormatsCutWhatTheyCannotCarry) {
    CTeskDoc doc = KerrinMap();
    doc.systems[0].stars[0].x = 12.34f;
    doc.systems[0].bodies[3].civilization.Edit().populationPlanet = 1234.6;
    doc.systems[0].bodies[3].civilization.Edit().age = 0.5;  // "%.0f" rounds half to even
    const std::string text = FormatStarMap(doc.systems);
    EXPECT_NE(text.find("S/Lyra/None/12.3/"), std::string::npos);
    EXPECT_NE(text.find("\r\n0/1235/0//"), std::string::npos);
    EXPECT_NE(text.find("\r\n0//0/0//0/0//"), std::string::npos);

    std::vector<FileProblem> problems;
    const auto back = ParseStarMap(text, problems);
    EXPECT_FLOAT_EQ(back[0].stars[0].x, 12.3f);
    EXPECT_EQ(back[0].bodies[3].civilization->populationPlanet, 1235.0);
}

// Each kind of line of the worked example, cut before its last field: the problem names that
// field, on that line.
TEST(StarMapRead, LineCutBeforeItsLastFieldNamesTheField) {
    const struct {
        int line;
        const char* field;
    } cases[] = {{1, "systemName"},  {3, "systemName"},   {5, "type"}, {7, "violentWinds"},
                 {8, "race3"},       {10, "waterVapor"},  {11, "name"}, {14, "xenoTolerance"}};
    const std::string text = Slurp(kData / "maps/kerrin.str");
    for (const auto& c : cases) {
        std::string cut = text;
        std::size_t start = 0;
        for (int k = 1; k < c.line; ++k) start = cut.find('\n', start) + 1;
        const std::size_t end = cut.find("\r\n", start);
        const std::size_t lastField = cut.rfind('/', end - 2) + 1;
        cut.erase(lastField, end - lastField);
        std::vector<FileProblem> problems;
        ParseStarMap(cut, problems);
        const std::string want = std::string("the line ends before the field '") + c.field + "'";
        ASSERT_EQ(problems.size(), 1u) << "line " << c.line << ": " << cut.substr(start, end - start);
        EXPECT_EQ(problems[0].line, c.line) << c.field;
        EXPECT_EQ(problems[0].reason, want) << "line " << c.line;
    }
}

// A text can never break the line structure of the file.
TEST(StarMapFormat, SlashAndLineBreakInTextsKeepTheLayout) {
    CTeskDoc doc = KerrinMap();
    CPlanet& alba = doc.systems[0].bodies[3];
    alba.civilization.Edit().present = 1;
    alba.civilization.Edit().racialOrigin = "Human / Alien Hybrid.";
    alba.civilization.Edit().name = "Two\nLines";
    alba.notes = "first\nsecond";
    const std::string text = FormatStarMap(doc.systems);
    std::vector<FileProblem> problems;
    const auto back = ParseStarMap(text, problems);
    EXPECT_TRUE(problems.empty());
    const CCivilization& civ = *back[0].bodies[3].civilization;
    EXPECT_EQ(civ.racialOrigin, "Human \xE2\x88\x95 Alien Hybrid.");
    EXPECT_EQ(civ.name, "Two Lines");
    EXPECT_EQ(back[0].bodies[3].notes, "first second");
    EXPECT_EQ(civ.religion, 0);  // the fields after the slash kept their places
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
}

TEST(StarMapFormat, EmptyMapIsAnEmptyFile) {
    EXPECT_EQ(FormatStarMap({}), "");
    std::vector<FileProblem> problems;
    EXPECT_TRUE(ParseStarMap("", problems).empty());
    EXPECT_TRUE(problems.empty());
}

TEST(StarMapFormat, ConstructSlotIsWrittenOnlyForAStarWithAConstruct) {
    CTeskDoc doc = KerrinMap();
    doc.systems[0].stars[2].stellarType = kDwarf;
    doc.systems[0].stars[2].spectralClass = 'M';
    doc.systems[0].stars[2].dysonSphereII = 1;
    doc.systems[0].bodies[2].name = "Shell";
    const std::string text = FormatStarMap(doc.systems);
    EXPECT_EQ(text.find("\r\nP0/"), std::string::npos);
    EXPECT_EQ(text.find("\r\nP1/"), std::string::npos);
    const auto p2 = text.find("\r\nP2/");
    ASSERT_NE(p2, std::string::npos);
    EXPECT_LT(p2, text.find("\r\nP3/"));
}

TEST(StarMapRead, CompanionOfClassZeroIsAbsentUnlessNeutronOrBlackHole) {
    const std::string head =
        "S/C/E/0.0/0.0/0.0/0/0/0.000000/1.000000/A/0/0.000000/0.000000/G/3/Sys/\r\n\r\n";
    const std::string text = head +
                             "//0.0/0.0/0.0/0/0/1.000000/1.000000/B/0/0.000000/0.000000/0/3//\r\n"
                             "//0.0/0.0/0.0/0/0/1.000000/1.000000/C/0/0.000000/0.000000/0/9//\r\n";
    std::vector<FileProblem> problems;
    const auto systems = ParseStarMap(text, problems);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0].stars[1].stellarType, 0);
    EXPECT_EQ(systems[0].stars[2].stellarType, 9);
    EXPECT_EQ(systems[0].bodies.size(), 3u);
    EXPECT_TRUE(problems.empty());
}

std::string ZeroBodyBlock(const std::string& index, const std::string& name) {
    return "P" + index + "/0.000000/0.000000/0.000000/0.000000/0/0/0/0.000000/0/0/" + name +
           "/0/0.000000/0.000000/0/0.000000/0.000000/0.000000/0.000000/BARREN/\r\n"
           "\r\n0.000000/0.000000/0.000000/0.000000/0.000000/0.000000/0.000000/0.000000/0/0/0/0/0/"
           "0/"
           "\r\n0/0/0/0/0/0/0/0/0/0/0////\r\n\r\n0.000000/0.000000/0.000000/0.000000/0.000000/"
           "\r\n0//0/0//0/0//\r\n\r\n\r\n0/0/0//0/0/0/0/0.000000/0/0/\r\n";
}

std::string SystemHead(const std::string& name) {
    return "S/C/E/0.0/0.0/0.0/0/0/0.000000/1.000000/A/0/0.000000/0.000000/G/3/" + name +
           "/\r\nDescription\r\n"
           "//0.0/0.0/0.0/0/0/0.000000/0.000000//0/0.000000/0.000000/0/0//\r\n"
           "//0.0/0.0/0.0/0/0/0.000000/0.000000//0/0.000000/0.000000/0/0//\r\n";
}

TEST(StarMapRead, BodyIndexGapIsFilledWithEmptyBodies) {
    std::vector<FileProblem> problems;
    const auto systems =
        ParseStarMap(SystemHead("S") + ZeroBodyBlock("3", "c") + ZeroBodyBlock("5", "e"), problems);
    ASSERT_EQ(systems[0].bodies.size(), 6u);
    // The empty record at 4 has an empty name and sorts first among the planets.
    EXPECT_EQ(systems[0].bodies[3].name, "");
    EXPECT_EQ(systems[0].bodies[4].name, "c");
    EXPECT_EQ(systems[0].bodies[5].name, "e");
}

// Bodies given out of order lose the bodies after the smaller index, as the layout makes them;
// the loss is reported with its line.
TEST(StarMapRead, BodiesOutOfOrderAreReported) {
    struct Case {
        std::vector<const char*> indexes;
        std::size_t bodies;
        int problemLine;  // 0: no problem
        const char* reason;
    };
    const Case cases[] = {
        {{"3", "4", "5"}, 6, 0, ""},
        {{"5", "3"}, 4, 15, "body 3 follows body 5: the bodies after 3 are lost"},
        {{"3", "3"}, 4, 15, "body 3 is given twice: the earlier one is lost"},
        {{"3", "5", "4"}, 5, 25, "body 4 follows body 5: the bodies after 4 are lost"},
        {{"4", "1"}, 5, 0, ""},  // a construct slot never cuts the list
    };
    for (const Case& c : cases) {
        std::string text = SystemHead("S");
        for (const char* k : c.indexes) text += ZeroBodyBlock(k, std::string("b") + k);
        std::vector<FileProblem> problems;
        const auto systems = ParseStarMap(text, problems);
        SCOPED_TRACE(text.substr(300, 40));
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_EQ(systems[0].bodies.size(), c.bodies);
        if (c.problemLine == 0) {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].line, c.problemLine);
            EXPECT_EQ(problems[0].reason, c.reason);
        }
    }
}

// A body index far beyond what the file holds would fill memory with empty bodies: such a
// block is skipped and reported, and reading goes on with the next system.
TEST(StarMapRead, BodyIndexGapBeyondTheFileIsSkipped) {
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += SystemHead("S" + std::to_string(i)) + ZeroBodyBlock("9999", "far");
    std::vector<FileProblem> problems;
    const auto systems = ParseStarMap(text, problems);
    ASSERT_EQ(systems.size(), 20u);
    std::size_t bodies = 0;
    for (const CStarSystem& s : systems) bodies += s.bodies.size();
    EXPECT_LT(bodies * sizeof(CPlanet), 64 * text.size());
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].line, 5);
    EXPECT_NE(problems[0].reason.find("9999"), std::string::npos) << problems[0].reason;
    EXPECT_EQ(systems[0].bodies.size(), 3u);
}

TEST(StarMapRead, EmptyLineBetweenSystemsEndsTheMapAndIsReported) {
    std::vector<FileProblem> problems;
    const auto systems = ParseStarMap(SystemHead("A") + "\r\n" + SystemHead("B"), problems);
    ASSERT_EQ(systems.size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 5);
}

TEST(StarMapRead, UnorderedSystemsLoadInNameOrder) {
    std::vector<FileProblem> problems;
    const auto systems =
        ParseStarMap(SystemHead("Gamma") + SystemHead("Alpha") + SystemHead("Beta"), problems);
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[0].DisplayName(), "Alpha");
    EXPECT_EQ(systems[1].DisplayName(), "Beta");
    EXPECT_EQ(systems[2].DisplayName(), "Gamma");
}

// Malformed input: never a crash, never a read past a line's end, every system keeps its
// three construct slots, and each problem names its line.
struct MalformedCase {
    const char* label;
    std::string text;
    int problemLine;  // the line of the first problem reported
    std::size_t systems;
};

class MalformedMap : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedMap, IsReportedAndStaysConsistent) {
    const MalformedCase& c = GetParam();
    std::vector<FileProblem> problems;
    const auto systems = ParseStarMap(c.text, problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].line, c.problemLine) << problems[0].reason;
    EXPECT_EQ(systems.size(), c.systems);
    for (const CStarSystem& s : systems) EXPECT_GE(s.bodies.size(), 3u);
    // Whatever was read saves and reads back to the same bytes.
    std::vector<FileProblem> again;
    const std::string saved = FormatStarMap(systems);
    EXPECT_EQ(FormatStarMap(ParseStarMap(saved, again)), saved);
    EXPECT_TRUE(again.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedMap,
    ::testing::Values(
        MalformedCase{"ShortMainLine", "S/Lyra/None/1.0\r\nd\r\n\r\n\r\n", 1, 1},
        MalformedCase{"NoSystemPrefix", "Lyra\r\nd\r\n\r\n\r\n", 1, 1},
        MalformedCase{"FieldWithoutSlash", SystemHead("A").substr(0, 60) + "\r\nd\r\n\r\n\r\n", 1,
                      1},
        MalformedCase{"BoolNotOneByte",
                      "S/C/E/0.0/0.0/0.0/10/0/0.000000/1.000000/A/0/0.000000/0.000000/G/3/S/\r\n"
                      "d\r\n\r\n\r\n",
                      1, 1},
        MalformedCase{"NumberIsGarbage",
                      "S/C/E/abc/0.0/0.0/0/0/0.000000/1.000000/A/0/0.000000/0.000000/G/3/S/\r\n"
                      "d\r\n\r\n\r\n",
                      1, 1},
        MalformedCase{"HugeBodyIndex", SystemHead("A") + ZeroBodyBlock("2147483647", "x"), 5, 1},
        MalformedCase{"NegativeBodyIndex", SystemHead("A") + ZeroBodyBlock("-1", "x"), 5, 1},
        MalformedCase{"BodyIndexNotANumber", SystemHead("A") + ZeroBodyBlock("x", "x"), 5, 1},
        MalformedCase{"TruncatedBodyBlock",
                      SystemHead("A") + ZeroBodyBlock("3", "x").substr(0, 200), 7, 1},
        MalformedCase{"TruncatedSystemHead", "S/C/E/0.0/0.0/0.0/0/0/0/1/A/0/0/0/G/3/S/\r\nd\r\n", 3,
                      1},
        MalformedCase{"GarbageBytes", std::string("\x01\xff/\x00/\xfe\r\n", 8) + "x\r\n", 1, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// A file that ends inside a system or body says so once, where the first missing line would
// be, and nothing more about the lines it lacks.
TEST(StarMapRead, FileEndingInsideABlockIsReportedOnce) {
    const struct {
        const char* label;
        std::string text;
        std::vector<std::string> problems;  // "line: reason"
    } cases[] = {
        {"only_a_cut_system_line",
         "S/short\r\n",
         {"1: the field 'constellation' has no '/' after it",
          "2: the file ends where the system description should be"}},
        {"no_companion_lines",
         "S/C/E/0.0/0.0/0.0/0/0/0/1/A/0/0/0/G/3/S/\r\nd\r\n",
         {"3: the file ends where a companion star line should be"}},
        {"a_body_without_its_blocks",
         SystemHead("A") + ZeroBodyBlock("3", "x").substr(0, 200),
         {"7: the field 'oxygen' has no '/' after it",
          "8: the file ends where the biosphere line should be"}},
    };
    for (const auto& c : cases) {
        std::vector<FileProblem> problems;
        ParseStarMap(c.text, problems);
        std::vector<std::string> told;
        for (const FileProblem& p : problems)
            told.push_back(std::to_string(p.line) + ": " + p.reason);
        EXPECT_EQ(told, c.problems) << c.label;
    }
}

TEST(StarMapRead, LineFeedOnlyFilesReadAsCrLfFiles) {
    std::string lf = SystemHead("A") + ZeroBodyBlock("3", "x");
    std::string crlf = lf;
    std::erase(lf, '\r');
    std::vector<FileProblem> problems;
    EXPECT_EQ(FormatStarMap(ParseStarMap(lf, problems)),
              FormatStarMap(ParseStarMap(crlf, problems)));
    EXPECT_TRUE(problems.empty());
}

// Bodies whose civilization or biosphere lines hold only defaults keep no block; equal blocks of
// neighbouring bodies are read once and shared; either way the bytes come back unchanged.
TEST(StarMapRead, DefaultBlocksStayAbsentAndRepeatedBlocksAreShared) {
    CTeskDoc doc = KerrinMap();
    CStarSystem& s = doc.systems[0];
    CPlanet plain = s.bodies[3];
    plain.name = "B-plain";  // names in the order the bodies are sorted in
    plain.biosphere = CBiosphere{};
    plain.civilization = CCivilization{};
    CPlanet settled = plain;
    settled.name = "C-settled";
    settled.civilization.Edit().name = "Folk";
    settled.civilization.Edit().founderRace = "Unknown";
    CPlanet negative = plain;  // a -0 equals 0 but is written as "-0"
    negative.name = "D-negative";
    negative.civilization.Edit().populationSystem = -0.0;
    // Atmospheres too: at their defaults, with a -0, and the same as an earlier body's.
    plain.atmosphere = settled.atmosphere = CAtmosphere{};
    CPlanet airless = plain;
    airless.name = "E-airless";
    airless.atmosphere.ammonia = -0.0f;
    s.bodies.insert(s.bodies.end(), {plain, settled, settled, negative, airless});
    const std::string text = FormatStarMap(doc.systems);

    std::vector<FileProblem> problems;
    const auto back = ParseStarMap(text, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(FormatStarMap(back), text);
    const auto& bodies = back[0].bodies;
    ASSERT_EQ(bodies.size(), 9u);
    EXPECT_TRUE(bodies[3].biosphere.Held());
    EXPECT_FALSE(bodies[3].civilization.Held());
    EXPECT_FALSE(bodies[4].biosphere.Held());
    EXPECT_FALSE(bodies[4].civilization.Held());
    EXPECT_EQ(bodies[5].civilization->name, "Folk");
    EXPECT_EQ(&*bodies[5].civilization, &*bodies[6].civilization);
    EXPECT_TRUE(bodies[7].civilization.Held());
    EXPECT_EQ(bodies[7].atmosphere.oxygen, s.bodies[3].atmosphere.oxygen);
    EXPECT_TRUE(std::signbit(bodies[8].atmosphere.ammonia));

    // A block written by hand in another layout of the same defaults is absent too.
    std::string loose = text;
    const std::string zeros = "0/0/0//0/0/0/0/0.000000/0/0/";
    ASSERT_NE(loose.find(zeros), std::string::npos);
    loose.replace(loose.find(zeros), zeros.size(), "0/0/00//0/0/0/0/0.0/0/0/");
    const auto looseBack = ParseStarMap(loose, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(looseBack[0].bodies[3].civilization.Held());
}

// Repeated lines with a fault are reported at each body, not only at the first: a block's lines
// and an atmosphere line.
TEST(StarMapRead, RepeatedFaultyLinesAreReportedEachTime) {
    struct Fault {
        const char* written;
        const char* spoilt;
        const char* field;
    };
    const Fault faults[] = {{"/Tall/7/", "/Tall/7x/", "language"},
                            {"\n1.250000/", "\n1.25x/", "ammonia"}};
    CTeskDoc doc = KerrinMap();
    CPlanet& alba = doc.systems[0].bodies[3];
    alba.civilization.Edit().appearance = "Tall";
    alba.civilization.Edit().language = 7;
    alba.atmosphere.ammonia = 1.25f;
    doc.systems[0].bodies.push_back(alba);
    const std::string written = FormatStarMap(doc.systems);
    for (const Fault& fault : faults) {
        std::string text = written;
        const std::string from = fault.written, to = fault.spoilt;
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        std::vector<FileProblem> problems;
        ParseStarMap(text, problems);
        ASSERT_EQ(problems.size(), 2u) << fault.field;
        EXPECT_NE(problems[0].line, problems[1].line) << fault.field;
        EXPECT_NE(problems[1].reason.find(fault.field), std::string::npos) << problems[1].reason;
    }
}

// Copies of a block share it until one of them is changed.
TEST(SparseBlock, CopiesAreIndependentValues) {
    Sparse<CCivilization> a;
    EXPECT_FALSE(a.Held());
    EXPECT_EQ(a->founderRace, "");
    a.Edit().name = "Folk";
    Sparse<CCivilization> b = a;
    EXPECT_EQ(&*a, &*b);
    b.Edit().name = "Others";
    EXPECT_EQ(a->name, "Folk");
    EXPECT_EQ(b->name, "Others");
    EXPECT_FALSE(a == b);
    b = *a;
    EXPECT_TRUE(a == b);
    b = CCivilization{};
    EXPECT_FALSE(b.Held());
    EXPECT_TRUE(b == Sparse<CCivilization>());
}

TEST(Routes, LineLayoutAndColour) {
    CRoute r;
    r.name = "Alpha - Beta";
    r.fromX = 1.25f;
    r.toZ = -4;
    r.color = 2;
    EXPECT_EQ(FormatRoutes({r}), "Alpha - Beta/1.2/0.0/0.0/0.0/0.0/-4.0/2\r\n");
    std::vector<FileProblem> problems;
    const auto back = ParseRoutes(FormatRoutes({r, r}), problems);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].color, 2);
    EXPECT_FLOAT_EQ(back[1].toZ, -4);
    EXPECT_TRUE(problems.empty());
}

struct RoutesPathCase {
    const char* map;
    const char* routes;
};

TEST(Routes, PathSitsBesideItsOwnMap) {
    const RoutesPathCase cases[] = {
        {"/home/u/maps/sector.str", "/home/u/maps/sector.rts"},
        {"/home/u/.local/share/orvane/deep.space/sector.str",
         "/home/u/.local/share/orvane/deep.space/sector.rts"},
        {"maps/a.b.str", "maps/a.b.rts"},
        {"maps/noextension", "maps/noextension.rts"},
        {"maps/strange.rts", "maps/strange.rts.rts"},  // never the map itself
        {"plain.str", "plain.rts"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoutesPathFor(c.map), fs::path(c.routes)) << c.map;
}

class StarMapFiles : public TempDir {};

TEST_F(StarMapFiles, SavingWithoutRoutesRemovesTheOldRoutesFile) {
    CTeskDoc doc = KerrinMap();
    doc.routes.push_back(CRoute{});
    const fs::path map = m_dir / "kerrin.str";
    ASSERT_TRUE(WriteStarMap(doc, map).ok);
    ASSERT_TRUE(fs::exists(m_dir / "kerrin.rts"));
    doc.routes.clear();
    ASSERT_TRUE(WriteStarMap(doc, map).ok);
    EXPECT_FALSE(fs::exists(m_dir / "kerrin.rts"));
    CTeskDoc loaded;
    loaded.routes.push_back(CRoute{});
    ASSERT_TRUE(ReadStarMap(loaded, map).ok);
    EXPECT_TRUE(loaded.routes.empty());
}

// What the view draws from the map is rebuilt when its revision changes (see CTeskDoc).
TEST_F(StarMapFiles, ReadingAMapOrItsRoutesIntoADocumentChangesItsRevision) {
    CTeskDoc doc = KerrinMap();
    const fs::path map = m_dir / "kerrin.str";
    ASSERT_TRUE(WriteStarMap(doc, map).ok);
    const std::uint64_t before = doc.Revision();
    ASSERT_TRUE(ReadStarMap(doc, map).ok);
    const std::uint64_t read = doc.Revision();
    EXPECT_NE(read, before) << "reading a map";
    ASSERT_TRUE(ReadRoutes(doc, map).ok);
    EXPECT_NE(doc.Revision(), read) << "reading the routes";
}

TEST_F(StarMapFiles, EmptyMapStillReadsItsRoutes) {
    Spit(m_dir / "empty.str", "");
    Spit(m_dir / "empty.rts", "A - B/1.0/2.0/3.0/4.0/5.0/6.0/3\r\n");
    CTeskDoc doc = KerrinMap();
    ASSERT_TRUE(ReadStarMap(doc, m_dir / "empty.str").ok);
    EXPECT_TRUE(doc.systems.empty());
    ASSERT_EQ(doc.routes.size(), 1u);
    EXPECT_EQ(doc.routes[0].color, 3);
}

TEST_F(StarMapFiles, UnreadableMapLeavesTheDocumentAsItWas) {
    CTeskDoc doc = KerrinMap();
    const FileResult result = ReadStarMap(doc, m_dir / "missing.str");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("missing.str"), std::string::npos);
    EXPECT_EQ(doc.systems.size(), 1u);
    EXPECT_FALSE(ReadStarMap(doc, m_dir).ok);  // a folder is no map
    EXPECT_EQ(doc.systems.size(), 1u);
}

// The file is read through a small buffer: lines that straddle its chunks, a line longer than
// a chunk and a last line without its line end read as the text itself does.
TEST_F(StarMapFiles, FileReadInChunksReadsAsItsText) {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += SystemHead("S" + std::to_string(i)) + ZeroBodyBlock("3", "b" + std::to_string(i));
        if (i == 200) text += ZeroBodyBlock("4", std::string(300000, 'n'));  // one long line
    }
    text += SystemHead("Last");
    text.resize(text.size() - 2);  // no line end after the last line
    ASSERT_GT(text.size(), 3u * 64 * 1024);
    Spit(m_dir / "big.str", text);
    Spit(m_dir / "big.rts", "R/1.0/2.0/3.0/4.0/5.0/6.0/1\r\nS/1.0/2.0/3.0/4.0/5.0/6.0/2");
    CTeskDoc doc;
    const FileResult result = ReadStarMap(doc, m_dir / "big.str");
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<FileProblem> problems;
    EXPECT_EQ(FormatStarMap(doc.systems), FormatStarMap(ParseStarMap(text, problems)));
    EXPECT_EQ(result.problems.size(), problems.size());
    EXPECT_EQ(doc.systems.size(), 401u);
    ASSERT_EQ(doc.routes.size(), 2u);
    EXPECT_EQ(doc.routes[1].color, 2);
}

TEST_F(StarMapFiles, FailedSaveKeepsTheOldFile) {
    const fs::path map = m_dir / "kept.str";
    Spit(map, "old bytes");
    FileResult result;
    {
        const test::FileSizeLimit limit(16);
        result = WriteStarMap(KerrinMap(), map);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("kept.str"), std::string::npos);
    EXPECT_EQ(Slurp(map), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
        << "the temporary file was left behind";
}

// Reading tells the bytes read of the file's size, rising to the whole; stopped half-way, the
// read is cancelled with nothing to tell and the document keeps its map and routes.
TEST_F(StarMapFiles, ReadTellsItsProgressAndCanBeStopped) {
    const fs::path map = m_dir / "large.str";
    const CTeskDoc large = LargeMap(3000);
    ASSERT_TRUE(WriteStarMap(large, map).ok);
    const std::uint64_t size = fs::file_size(map);
    ASSERT_GT(size, 8u * 64 * 1024);

    std::uint64_t lastDone = 0;
    int reports = 0;
    const FileProgress watch = [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, size);
        EXPECT_GT(done, lastDone);
        lastDone = done;
        ++reports;
        return true;
    };
    CTeskDoc whole;
    ASSERT_TRUE(ReadStarMap(whole, map, watch).ok);
    EXPECT_EQ(FormatStarMap(whole.systems), FormatStarMap(large.systems));
    EXPECT_EQ(lastDone, size);
    EXPECT_GE(reports, 8);

    CTeskDoc doc = KerrinMap();
    doc.routes.push_back(CRoute{});
    doc.routes.back().name = "Kept";
    // The later half may be read on a thread of its own, all of it before the stop comes: what
    // counts is that the read stops there, so no report follows the stop.
    bool stopped = false;
    int reportsAfterStop = 0;
    const FileResult result = ReadStarMap(doc, map, [&](std::uint64_t done, std::uint64_t total) {
        if (stopped) ++reportsAfterStop;
        stopped = done >= total / 2;
        return !stopped;
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(reportsAfterStop, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(FormatStarMap(doc.systems), FormatStarMap(KerrinMap().systems));
    ASSERT_EQ(doc.routes.size(), 1u);
    EXPECT_EQ(doc.routes[0].name, "Kept");
}

// Writing tells its progress rising to the whole and writes the map's text; stopped early or late,
// with pieces of the text already written, the save is cancelled, the old map and routes keep their
// bytes and no temporary file is left.
TEST_F(StarMapFiles, WriteTellsItsProgressAndCanBeStopped) {
    const CTeskDoc large = LargeMap(6000);
    ASSERT_GT(FormatStarMap(large.systems).size(), 3u * 1024 * 1024);
    const fs::path map = m_dir / "kept.str";
    std::uint64_t lastDone = 0, lastTotal = 0;
    ASSERT_TRUE(WriteStarMap(large, map, [&](std::uint64_t done, std::uint64_t total) {
                    EXPECT_GE(done, lastDone);
                    lastDone = done;
                    lastTotal = total;
                    return true;
                }).ok);
    EXPECT_GT(lastTotal, 0u);
    EXPECT_EQ(lastDone, lastTotal);
    // Made and written in pieces, the text is still the one made in one go.
    EXPECT_TRUE(Slurp(map) == FormatStarMap(large.systems));

    ASSERT_TRUE(WriteStarMap(KerrinMap(), map).ok);
    Spit(m_dir / "kept.rts", "old routes");
    const std::string oldMap = Slurp(map);
    // The stop comes a quarter of the way in, or three quarters.
    for (const int quarters : {1, 3}) {
        bool stopped = false;
        const FileResult result =
            WriteStarMap(large, map, [&](std::uint64_t done, std::uint64_t total) {
                stopped = done * 4 >= total * quarters;
                return !stopped;
            });
        EXPECT_TRUE(stopped) << quarters;
        EXPECT_FALSE(result.ok) << quarters;
        EXPECT_TRUE(result.cancelled) << quarters;
        EXPECT_EQ(Slurp(map), oldMap) << quarters;
        EXPECT_EQ(Slurp(m_dir / "kept.rts"), "old routes") << quarters;
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2)
            << "a temporary file was left behind, stopped at " << quarters << " quarters";
    }
}

// A write that fails half-way (here the file size limit; a full disk alike) fails the save with
// a message, after pieces of the map were already written: the old map and routes keep their
// bytes and no temporary file is left.
TEST_F(StarMapFiles, WriteFailingHalfWayLeavesTheOldMap) {
    const CTeskDoc large = LargeMap(6000);
    const std::size_t size = FormatStarMap(large.systems).size();
    ASSERT_GT(size, 3u * 1024 * 1024);
    const fs::path map = m_dir / "kept.str";
    ASSERT_TRUE(WriteStarMap(KerrinMap(), map).ok);
    Spit(m_dir / "kept.rts", "old routes");
    const std::string oldMap = Slurp(map);

    FileResult result;
    {
        const test::FileSizeLimit limit(size / 2);
        result = WriteStarMap(large, map);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.cancelled);
    EXPECT_NE(result.error.find("kept.str"), std::string::npos) << result.error;
    EXPECT_EQ(Slurp(map), oldMap);
    EXPECT_EQ(Slurp(m_dir / "kept.rts"), "old routes");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2)
        << "a temporary file was left behind";
}

TEST_F(StarMapFiles, SaveIntoAMissingFolderFailsWithAMessage) {
    const FileResult result = WriteStarMap(KerrinMap(), m_dir / "no" / "such" / "map.str");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("map.str"), std::string::npos);
}

}  // namespace
}  // namespace orvane
