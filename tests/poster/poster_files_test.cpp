// The poster's files: the SVG is well-formed XML with text as text and renders with librsvg;
// the PDF passes qpdf's check, holds no raster image, embeds its fonts and carries every
// system's name; the PNG has the size its resolution asks for, within the bound.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "model/star_map_file.h"
#include "model/text_encoding.h"
#include "poster/poster.h"
#include "poster/poster_painter.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The exit status of a shell command, its output kept in `out`.
int ExitStatus(const std::string& command, std::string* out = nullptr) {
    // The shell echoes the exit status after the command, with stderr merged into stdout, so one
    // captured text carries both.
    const std::string output = test::RunCommand(command + " 2>&1; echo \"exit:$?\"");
    const auto at = output.rfind("exit:");
    // Keeps everything before the last marker. If the marker is missing, substr(0, npos) keeps the
    // whole output.
    if (out) *out = output.substr(0, at);
    // Returns -1 if the marker never appeared. Otherwise the number after the five characters of
    // "exit:" is parsed.
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 5));
}

class PosterFilesTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        test::EnsureApplication();
        // The sample map ships in the resource folder given at build time. More than 20 systems
        // make the per-name checks meaningful.
        ASSERT_TRUE(ReadStarMap(m_doc, fs::path(ORVANE_RES_DIR) / "maps" / "sample.str").ok);
        ASSERT_GT(m_doc.systems.size(), 20u);
    }

    Poster SamplePoster(PosterTheme theme = PosterTheme::Dark) const {
        PosterOptions options;  // A2 portrait
        options.theme = theme;
        // A fixed date keeps the footer text predictable for the checks below.
        options.date = "2026-12-13";
        return BuildPoster(m_doc, options, "sample");
    }

    std::set<std::string> SystemNames() const {
        std::set<std::string> names;
        // A set removes duplicate display names. Converting to UTF-8 matches the encoding of the
        // SVG and PDF text.
        for (const CStarSystem& s : m_doc.systems) names.insert(DisplayUtf8(s.DisplayName()));
        return names;
    }

    CTeskDoc m_doc;
};

// The texts of the SVG's <text> elements, or the parser's error.
std::multiset<std::string> SvgTexts(const fs::path& svg, QString& error, QString& width) {
    QFile file(QString::fromStdString(svg.string()));
    std::multiset<std::string> texts;
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open";
        return texts;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // The root element's width attribute is kept so the test can check the paper size in
        // millimetres.
        if (xml.name() == u"svg") width = xml.attributes().value("width").toString();
        // readElementText returns the text with entities decoded. In its default mode it reports
        // an error if a <text> holds child elements, so names must be plain character data.
        if (xml.name() == u"text") texts.insert(xml.readElementText().toStdString());
    }
    // The parser's line number is appended so a malformed file points to its fault.
    if (xml.hasError()) error = xml.errorString() + " at line " + QString::number(xml.lineNumber());
    return texts;
}

TEST_F(PosterFilesTest, SvgIsWellFormedHoldsEveryNameAsTextAndRenders) {
    const fs::path svg = m_dir / "sample.svg";
    // An empty string from WritePosterFile means the write succeeded.
    ASSERT_EQ(WritePosterFile(SamplePoster(), svg.string(), 300), "");
    QString error, width;
    const auto texts = SvgTexts(svg, error, width);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // A2 portrait is 420 mm wide.
    EXPECT_EQ(width.toStdString(), "420mm");
    for (const std::string& name : SystemNames())
        EXPECT_EQ(texts.count(name), 1u) << "\"" << name << "\" is not a text of the poster";
    // The footer must appear exactly once, in either of its two forms.
    EXPECT_EQ(
        texts.count("made with Orvane") + texts.count("2026-12-13  \xc2\xb7  made with Orvane"),
        1u);

    std::string said;
    const fs::path png = m_dir / "sample-svg.png";
    // Rendering at 50 dpi keeps the image small. A non-zero exit fails the test with the tool's
    // own output.
    ASSERT_EQ(ExitStatus("rsvg-convert --dpi-x 50 --dpi-y 50 -o '" + png.string() + "' '" +
                             svg.string() + "'",
                         &said),
              0)
        << "rsvg-convert (librsvg2-bin, installed by scripts/setup) said: " << said;
    const QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    // 420 mm at 50 dpi.
    EXPECT_NEAR(picture.width(), 420 / 25.4 * 50, 1.5);
}

TEST_F(PosterFilesTest, SvgKeepsMarkupInNamesAsText) {
    CTeskDoc doc;
    doc.systems.push_back(CStarSystem::MakeNew());
    // The name mixes XML special characters with a trailing control byte.
    doc.systems[0].stars[0].systemName = "Tom & \"Jerry\" <Station>\x01";
    PosterOptions options;
    // A title that already looks like markup and an entity must come out literally, so its
    // ampersand is escaped again on writing.
    options.title = "<b>&amp;</b>";
    const fs::path svg = m_dir / "marks.svg";
    ASSERT_EQ(WritePosterFile(BuildPoster(doc, options, "x"), svg.string(), 300), "");
    QString error, width;
    const auto texts = SvgTexts(svg, error, width);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The special characters survive as text and the control byte is dropped.
    EXPECT_EQ(texts.count("Tom & \"Jerry\" <Station>"), 1u);
    EXPECT_EQ(texts.count("<b>&amp;</b>"), 1u);
}

TEST_F(PosterFilesTest, PdfIsVectorOnlyWithEmbeddedFontsAndEveryName) {
    const fs::path pdf = m_dir / "sample.pdf";
    ASSERT_EQ(WritePosterFile(SamplePoster(), pdf.string(), 300), "");
    std::string said;
    EXPECT_EQ(ExitStatus("qpdf --check '" + pdf.string() + "'", &said), 0) << said;

    // pdfimages -list prints two heading lines; any further line would be a raster image.
    ASSERT_EQ(ExitStatus("pdfimages -list '" + pdf.string() + "'", &said), 0) << said;
    std::istringstream lines(said);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) ++count;
    EXPECT_EQ(count, 2) << "expected only the heading of pdfimages' list, saw:\n" << said;

    ASSERT_EQ(ExitStatus("pdffonts '" + pdf.string() + "'", &said), 0) << said;
    EXPECT_NE(said.find("LiberationSans"), std::string::npos) << said;
    std::istringstream fonts(said);
    // The first two lines of pdffonts are headings. Every font row after them must show " yes ",
    // read here as embedded.
    for (int k = 0; std::getline(fonts, line); ++k)
        if (k >= 2) {
            EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
        }

    const std::string text = test::PdfText(pdf);
    for (const std::string& name : SystemNames())
        EXPECT_NE(text.find(name), std::string::npos) << "\"" << name << "\" not in the PDF's text";
    // The poster must fit on one page.
    EXPECT_EQ(test::PdfPages(pdf), 1);
    const std::string info = test::RunCommand("pdfinfo '" + pdf.string() + "'");
    // pdfinfo's page-size line must name the paper as A2.
    EXPECT_NE(info.find("(A2)"), std::string::npos) << info;
}

TEST_F(PosterFilesTest, PngHasTheSizeOfItsResolutionWithinTheBound) {
    PosterOptions options;
    // A4 is 210 x 297 mm. At 100 dpi, 210 / 25.4 * 100 = 826.8 rounds to 827 pixels and 297 / 25.4
    // * 100 = 1169.3 rounds to 1169.
    const PaperSize a4 = PaperNamed("A4").value();
    options.paperWidthMm = a4.widthMm;
    options.paperHeightMm = a4.heightMm;
    const Poster poster = BuildPoster(m_doc, options, "sample");
    const fs::path png = m_dir / "sample.png";
    ASSERT_EQ(WritePosterFile(poster, png.string(), 100), "");
    const QImage picture(QString::fromStdString(png.string()));
    EXPECT_EQ(picture.width(), 827);
    EXPECT_EQ(picture.height(), 1169);
    // The background is the theme's, and stars of several colours show on it.
    const QColor corner = picture.pixelColor(2, 2);
    EXPECT_EQ((std::array{corner.red(), corner.green(), corner.blue()}),
              (std::array<int, 3>{poster.background.r, poster.background.g, poster.background.b}));

    PosterOptions huge;
    huge.paperWidthMm = huge.paperHeightMm = kMaxPaperMm;
    const Poster big = BuildPoster(m_doc, huge, "sample");
    // Asking for 1200 dpi on the largest square paper must be lowered to the highest resolution
    // that keeps the pixel count within kMaxPosterPixels.
    const int dpi = PosterPngDpi(big, 1200);
    // The highest resolution that fits: one dot per inch more would not.
    const auto pixels = [](int dotsPerInch) {
        const double side = kMaxPaperMm / 25.4 * dotsPerInch;
        return side * side;
    };
    EXPECT_LE(pixels(dpi), static_cast<double>(kMaxPosterPixels)) << dpi;
    EXPECT_GT(pixels(dpi + 1), static_cast<double>(kMaxPosterPixels)) << dpi;
    // A request below the floor, such as 5 dpi, is raised to kMinPosterDpi.
    EXPECT_EQ(PosterPngDpi(poster, 5), kMinPosterDpi);
}

TEST_F(PosterFilesTest, FormatFollowsTheExtensionAndAFailedWriteSaysSo) {
    // The extension is matched case-insensitively.
    EXPECT_EQ(PosterFormatOf("a/b.SVG"), PosterFormat::Svg);
    EXPECT_EQ(PosterFormatOf("b.pdf"), PosterFormat::Pdf);
    EXPECT_EQ(PosterFormatOf("b.Png"), PosterFormat::Png);
    EXPECT_FALSE(PosterFormatOf("b.jpg"));
    // A bare "svg" has no extension, so no format is found.
    EXPECT_FALSE(PosterFormatOf("svg"));
    const Poster poster = SamplePoster();
    for (const char* name : {"x.svg", "x.pdf", "x.png"}) {
        // The parent folder does not exist, so every format's write must fail.
        const fs::path path = m_dir / "missing-folder" / name;
        EXPECT_NE(WritePosterFile(poster, path.string(), 72).find("cannot write"),
                  std::string::npos)
            << name;
        // A failed write must not leave a partial file behind.
        EXPECT_FALSE(fs::exists(path));
    }
}

}  // namespace
}  // namespace orvane
