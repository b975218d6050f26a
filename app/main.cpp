// orvane [--workdir DIR] [MAP.str]: the star map editor and viewer.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <cstdlib>

#include "app/about_box.h"
#include "app/main_frame.h"
#include "app/qt_ui.h"
#include "model/working_folder.h"
#include "view/render_scene.h"

using namespace orvane;

int main(int argc, char** argv) {
    KeepRendererWorkingMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvane");
    QApplication::setApplicationDisplayName("Orvane");
    QApplication::setApplicationVersion("2.2");
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("org.orvane.Orvane");
    QApplication::setWindowIcon(QIcon::fromTheme("org.orvane.Orvane"));

    QCommandLineParser parser;
    parser.setApplicationDescription("Orvane: an editor and viewer for star maps.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption workdir(
        "workdir", "Read and write the settings files, textures and sounds in DIR.", "DIR");
    const QCommandLineOption noSplash("nosplash", "Start without the splash window.");
    parser.addOption(workdir);
    parser.addOption(noSplash);
    parser.addPositionalArgument("map", "A star map file (.str) to open.", "[MAP.str]");
    parser.process(app);

    // Paths on the command line mean what they meant where the user started the program.
    const std::filesystem::path startDir = QDir::currentPath().toStdString();
    WorkingFolderRequest request;
    if (parser.isSet(workdir)) request.workdirOption = parser.value(workdir).toStdString();
    request.currentDir = startDir;
    request.perUserDir = DefaultPerUserFolder();
    const DefaultFolders defaults = FindDefaultFolders();
    request.defaultsDir = defaults.settings;
    std::error_code ec;
    const bool perUserFolderIsNew =
        !request.perUserDir.empty() && !std::filesystem::exists(request.perUserDir, ec);
    WorkingFolder folder;
    const FileResult resolved = ResolveWorkingFolder(request, folder);
    const bool firstRun = perUserFolderIsNew && folder.source == WorkingFolder::Source::PerUser;

    QtUi ui(folder.path);
    if (!resolved.ok) {
        ui.Message(resolved.error);
        return 1;
    }
    // The sounds (and anything else made at build time) join the defaults of a fresh
    // per-user folder; a folder the user chose is left as it is.
    if (folder.source == WorkingFolder::Source::PerUser && defaults.generated != defaults.settings)
        CopyMissingDefaults(defaults.generated, folder.path);

    if (!parser.isSet(noSplash)) (new SplashWindow)->show();

    CRandomSource random;
    CTeskDoc doc;
    CMainFrame frame(doc, ui, random, folder.path);
    ui.SetParent(&frame);
    frame.show();

    // Recovery copies live in the per-user data folder whichever folder is the working folder.
    if (!request.perUserDir.empty()) frame.EnableAutosave(request.perUserDir / "recovery");
    const bool recovered = frame.OfferRecovery();

    const QStringList maps = parser.positionalArguments();
    if (!maps.isEmpty() && !recovered) {
        std::filesystem::path map = maps.front().toStdString();
        if (map.is_relative()) map = startDir / map;
        frame.OpenMapFile(map);
    } else if (firstRun && !recovered) {
        // Something to look at on the very first start: the sample map.
        if (const std::filesystem::path sample = SampleMapFile(defaults); !sample.empty())
            frame.OpenMapFile(sample);
    }
    return app.exec();
}
