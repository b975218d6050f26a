/*
 * Tests how ResolveWorkingFolder chooses the folder the program works in and fills it from the
 * installed defaults. An explicitly given folder wins; otherwise the start directory is used if it
 * already holds the settings file; otherwise the per-user folder is used. The fixture builds a
 * temporary tree for this: a defaults folder with six files, one of them nested, an empty start
 * directory, and a per-user path that does not exist yet. Each test edits m_request before
 * resolving. The free tests cover DefaultPerUserFolder's choice between XDG_DATA_HOME and HOME.
 * They also cover how FindDefaultFolders and SampleMapFile locate the shipped files.
 */
#include "model/working_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "model/settings_files.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A temporary tree: installed defaults, the directory the user started in, the per-user folder.
class WorkingFolderTest : public test::TempFolderTest {
protected:
    // Only the defaults and start folders are created. The per-user folder is left absent so tests
    // can check whether resolving makes it.
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(m_dir / "defaults/help");
        fs::create_directories(m_dir / "start");
        Put(m_dir / "defaults/setting.ini", "shipped setting");
        Put(m_dir / "defaults/special.ini", "shipped special");
        Put(m_dir / "defaults/civ.ini", "shipped civ");
        Put(m_dir / "defaults/mars.bmp", "BM shipped");
        Put(m_dir / "defaults/click.wav", "RIFF shipped");
        // The help page sits one level down so the first-run test can see that subfolders are
        // copied, not only top-level files.
        Put(m_dir / "defaults/help/index.html", "<p>help</p>");

        m_request.currentDir = m_dir / "start";
        // The per-user path lies inside the temporary tree, laid out like a home folder's data
        // directory, so no real home folder is touched.
        m_request.perUserDir = m_dir / "user/.local/share/orvane";
        m_request.defaultsDir = m_dir / "defaults";
    }

    static void Put(const fs::path& path, const std::string& bytes) { test::Spit(path, bytes); }
    static std::string Get(const fs::path& path) { return test::Slurp(path); }

    // Shared input for ResolveWorkingFolder. Tests that never set workdirOption fall through to
    // the start directory or the per-user folder.
    WorkingFolderRequest m_request;
};

// A chosen folder gets only the civilization prototype it lacks: "Saved Civ." reads it.
TEST_F(WorkingFolderTest, WorkdirOptionWinsAndGetsOnlyTheCivPrototype) {
    fs::create_directories(m_dir / "chosen");
    // A portable settings file in the start directory must not outrank the explicit option.
    Put(m_request.currentDir / "setting.ini", "portable");
    // The option is tried absolute and relative. "../chosen" is expected to resolve against
    // currentDir (m_dir/start), giving m_dir/chosen.
    for (const fs::path& given : {m_dir / "chosen", fs::path("../chosen")}) {
        m_request.workdirOption = given;
        WorkingFolder folder;
        const FileResult result = ResolveWorkingFolder(m_request, folder);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(folder.source, WorkingFolder::Source::Option);
        EXPECT_EQ(folder.path, m_dir / "chosen") << given;
        EXPECT_EQ(Get(m_dir / "chosen/civ.ini"), "shipped civ");
        // Exactly one entry, even on the second pass: civ.ini is copied, but the settings, image,
        // sound and help files are not.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "chosen"), {}), 1);
    }
    // Giving an option must not create the per-user folder as a side effect.
    EXPECT_FALSE(fs::exists(m_request.perUserDir));
}

TEST_F(WorkingFolderTest, ChosenFoldersKeepTheirOwnCivPrototype) {
    fs::create_directories(m_dir / "chosen");
    // A prototype the user already has must survive resolving, not be replaced by the shipped
    // copy.
    Put(m_dir / "chosen/civ.ini", "the user's prototype");
    m_request.workdirOption = m_dir / "chosen";
    WorkingFolder folder;
    ASSERT_TRUE(ResolveWorkingFolder(m_request, folder).ok);
    EXPECT_EQ(Get(m_dir / "chosen/civ.ini"), "the user's prototype");

    // Defaults that cannot be read leave the folder usable; the lack is listed.
    fs::remove(m_dir / "chosen/civ.ini");
    // With civ.ini gone and the defaults path unreadable, the copy cannot happen. Resolving must
    // still succeed and record exactly one problem.
    m_request.defaultsDir = m_dir / "not installed";
    const FileResult result = ResolveWorkingFolder(m_request, folder);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.problems.size(), 1u);
    EXPECT_FALSE(fs::exists(m_dir / "chosen/civ.ini"));
}

// A working folder named for the first time is made; one that cannot be made fails, naming it.
TEST_F(WorkingFolderTest, AWorkdirThatDoesNotExistYetIsMade) {
    // Two levels that do not exist yet: resolving has to create the parent as well.
    m_request.workdirOption = m_dir / "new/deeper";
    WorkingFolder folder;
    const FileResult made = ResolveWorkingFolder(m_request, folder);
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_EQ(folder.path, m_dir / "new/deeper");
    EXPECT_EQ(Get(m_dir / "new/deeper/civ.ini"), "shipped civ");

    // A regular file occupies the path's parent, so the folder cannot be created below it.
    Put(m_dir / "a file", "in the way");
    m_request.workdirOption = m_dir / "a file/below";
    const FileResult failed = ResolveWorkingFolder(m_request, folder);
    EXPECT_FALSE(failed.ok);
    // The error text must name the requested path so the user can tell which folder failed.
    EXPECT_NE(failed.error.find("a file/below"), std::string::npos) << failed.error;
    // The blocking file must be left untouched by the failed attempt.
    EXPECT_EQ(Get(m_dir / "a file"), "in the way");
}

// The sample map lies beside the defaults folder, installed and in the sources alike.
TEST_F(WorkingFolderTest, TheSampleMapIsFoundBesideTheDefaults) {
    // Mimics an installed layout: share/orvane holds both a defaults folder and a maps folder
    // beside it.
    const fs::path installed = m_dir / "share/orvane";
    fs::create_directories(installed / "defaults");
    // Both members point at the defaults folder. With no maps/sample.str beside it, the result is
    // an empty path rather than a guess.
    EXPECT_EQ(SampleMapFile({installed / "defaults", installed / "defaults"}), fs::path());
    fs::create_directories(installed / "maps");
    Put(installed / "maps/sample.str", "S//");
    EXPECT_EQ(SampleMapFile({installed / "defaults", installed / "defaults"}),
              installed / "maps/sample.str");
    // An empty program folder is expected to lead to the source tree's defaults, whose sibling
    // maps folder ships sample.str.
    const DefaultFolders sources = FindDefaultFolders(fs::path());
    EXPECT_EQ(SampleMapFile(sources).filename(), "sample.str") << "no sample beside " << sources.settings;
}

TEST_F(WorkingFolderTest, CurrentDirectoryWithSettingsIsAPortableFolder) {
    // The settings file alone is what makes the start directory count as portable; compare
    // special.ini below.
    Put(m_request.currentDir / "setting.ini", "portable");
    WorkingFolder folder;
    ASSERT_TRUE(ResolveWorkingFolder(m_request, folder).ok);
    EXPECT_EQ(folder.source, WorkingFolder::Source::Current);
    EXPECT_EQ(folder.path, m_request.currentDir);
    // File joins a name onto the chosen folder's path. It is checked here even though mars.bmp
    // does not exist there.
    EXPECT_EQ(folder.File("mars.bmp"), m_request.currentDir / "mars.bmp");
    EXPECT_FALSE(fs::exists(m_request.perUserDir));
    // A portable folder gains only the civilization prototype; shipped images such as mars.bmp are
    // not copied in.
    EXPECT_EQ(Get(m_request.currentDir / "civ.ini"), "shipped civ");
    EXPECT_FALSE(fs::exists(m_request.currentDir / "mars.bmp"));
}

TEST_F(WorkingFolderTest, FirstRunMakesThePerUserFolderWithEveryDefault) {
    // special.ini alone does not make the start directory portable, so the per-user folder is
    // chosen.
    Put(m_request.currentDir / "special.ini", "not enough to be portable");
    WorkingFolder folder;
    const FileResult result = ResolveWorkingFolder(m_request, folder);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(folder.source, WorkingFolder::Source::PerUser);
    EXPECT_EQ(folder.path, m_request.perUserDir);
    // Every default, the nested help page included, must arrive byte-for-byte equal to its source.
    for (const char* name :
         {"setting.ini", "special.ini", "civ.ini", "mars.bmp", "click.wav", "help/index.html"})
        EXPECT_EQ(Get(folder.path / name), Get(m_request.defaultsDir / name)) << name;
    EXPECT_EQ(folder.File("civ.ini"), m_request.perUserDir / "civ.ini");
}

TEST_F(WorkingFolderTest, LaterRunsAddOnlyWhatIsMissing) {
    // A per-user folder from an earlier run already holds two of the user's own files.
    fs::create_directories(m_request.perUserDir);
    Put(m_request.perUserDir / "setting.ini", "the user's own");
    Put(m_request.perUserDir / "civ.ini", "the user's prototype");
    WorkingFolder folder;
    ASSERT_TRUE(ResolveWorkingFolder(m_request, folder).ok);
    // Existing files keep the user's contents; only the absent special.ini and mars.bmp are copied
    // from the defaults.
    EXPECT_EQ(Get(folder.path / "setting.ini"), "the user's own");
    EXPECT_EQ(Get(folder.path / "civ.ini"), "the user's prototype");
    EXPECT_EQ(Get(folder.path / "special.ini"), "shipped special");
    EXPECT_EQ(Get(folder.path / "mars.bmp"), "BM shipped");
}

TEST_F(WorkingFolderTest, MissingDefaultsStillGiveAUsableFolder) {
    // No defaults are installed at this path, so copying has nothing to read.
    m_request.defaultsDir = m_dir / "not installed";
    WorkingFolder folder;
    const FileResult result = ResolveWorkingFolder(m_request, folder);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.problems.size(), 1u);
    // The single recorded problem must name the missing defaults path.
    EXPECT_NE(result.problems[0].reason.find("not installed"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder.path));

    // The settings files come back from the built-in defaults when first read.
    DisplaySettings settings;
    // ReadSettings is expected to write setting.ini from built-in values when the folder lacks it.
    ASSERT_TRUE(ReadSettings(folder.path, settings).ok);
    EXPECT_TRUE(fs::exists(folder.path / "setting.ini"));
}

TEST_F(WorkingFolderTest, NoPerUserFolderKnownFails) {
    // With no option, no portable settings and no per-user path, nothing can be chosen, so
    // resolving fails.
    m_request.perUserDir.clear();
    WorkingFolder folder;
    EXPECT_FALSE(ResolveWorkingFolder(m_request, folder).ok);
}

TEST_F(WorkingFolderTest, FileInTheWayOfThePerUserFolderFails) {
    fs::create_directories(m_request.perUserDir.parent_path());
    // A regular file sits exactly where the per-user folder should go.
    Put(m_request.perUserDir, "a file");
    WorkingFolder folder;
    const FileResult result = ResolveWorkingFolder(m_request, folder);
    EXPECT_FALSE(result.ok);
    // The failure must leave the blocking file's contents intact.
    EXPECT_EQ(Get(m_request.perUserDir), "a file");
}

TEST(DefaultPerUserFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // XDG_DATA_HOME is used only when set, non-empty and absolute. Otherwise HOME plus
    // .local/share/orvane is used when HOME is absolute. Otherwise the result is an empty path.
    const Case cases[] = {
        {"/data", "/home/u", "/data/orvane"},
        {nullptr, "/home/u", "/home/u/.local/share/orvane"},
        {"", "/home/u", "/home/u/.local/share/orvane"},
        {"relative/data", "/home/u", "/home/u/.local/share/orvane"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    // The failure message prints "(unset)" for null pointers, because streaming a null char
    // pointer is not allowed.
    for (const Case& c : cases)
        EXPECT_EQ(DefaultPerUserFolder(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(FindDefaultFolders, TheBuildTreeHoldsTheSettingsAndPrototypeFiles) {
    // Called with no argument, the search is expected to find the build tree's defaults holding
    // all three named files.
    const fs::path dir = FindDefaultFolders().settings;
    for (const char* name : {kSettingsFileName, kSpecialFileName, kCivPrototypeFileName})
        EXPECT_TRUE(fs::is_regular_file(dir / name)) << dir / name;
}

TEST(FindDefaultFolders, AnInstalledTreeIsFoundFromTheProgramsFolderWhereverItWasMoved) {
    // The process id keeps concurrent runs from sharing one prefix; this test has no fixture
    // folder to use.
    const fs::path prefix =
        fs::temp_directory_path() / ("orvane-prefix-" + std::to_string(getpid()));
    const fs::path bin = prefix / "bin";
    const fs::path defaults = prefix / "share/orvane/defaults";
    fs::create_directories(bin);
    // Before any defaults exist under the prefix, the search from bin must not settle on
    // prefix/share/orvane/defaults.
    const DefaultFolders buildTree = FindDefaultFolders(bin);
    EXPECT_NE(buildTree.settings.lexically_normal(), defaults.lexically_normal());

    fs::create_directories(defaults);
    // One settings file is enough for the search to accept the installed defaults folder.
    std::ofstream(defaults / kSettingsFileName) << "1\n";
    const DefaultFolders installed = FindDefaultFolders(bin);
    // Both members are expected in lexically normal form, with no bin/.. segments left in them.
    EXPECT_EQ(installed.settings, defaults.lexically_normal());
    EXPECT_EQ(installed.generated, defaults.lexically_normal());
    // Removed by hand because the prefix lies outside any fixture-managed folder.
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace orvane
