#pragma once

// Reading printed PDFs back with poppler's tools (pdftotext, pdfinfo, pdftoppm).

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvane::test {

// The standard output of a shell command.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

// The text of a PDF (of one page when `page` > 0), laid out as on the page.
inline std::string PdfText(const std::filesystem::path& pdf, int page = 0) {
    std::string range;
    if (page > 0) range = " -f " + std::to_string(page) + " -l " + std::to_string(page);
    return RunCommand("pdftotext -layout" + range + " '" + pdf.string() + "' - 2>/dev/null");
}

inline int PdfPages(const std::filesystem::path& pdf) {
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The first page as an image of `dpi` dots per inch.
inline QImage PdfPageImage(const std::filesystem::path& pdf, int dpi) {
    const std::filesystem::path png = pdf.parent_path() / (pdf.stem().string() + "-page");
    RunCommand("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + pdf.string() + "' '" +
               png.string() + "'");
    return QImage(QString::fromStdString(png.string() + ".png"));
}

// The box around the words of a PDF's first page, in points from the page's top left corner,
// and the page's size.
struct PdfWordBox {
    double pageWidth = 0, pageHeight = 0;
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
};

inline PdfWordBox PdfWordBounds(const std::filesystem::path& pdf) {
    const std::string html =
        RunCommand("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' - 2>/dev/null");
    auto number = [&html](std::size_t from, const std::string& name) {
        const std::size_t at = html.find(name + "=\"", from);
        return at == std::string::npos ? 0.0 : std::stod(html.substr(at + name.size() + 2));
    };
    PdfWordBox box;
    const std::size_t page = html.find("<page ");
    if (page == std::string::npos) return box;
    box.pageWidth = number(page, "width");
    box.pageHeight = number(page, "height");
    for (std::size_t at = html.find("<word ", page); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        box.left = std::min(box.left, number(at, "xMin"));
        box.top = std::min(box.top, number(at, "yMin"));
        box.right = std::max(box.right, number(at, "xMax"));
        box.bottom = std::max(box.bottom, number(at, "yMax"));
    }
    return box;
}

// The texts appear in this order; returns the first that does not (empty when all do).
inline std::string MissingInOrder(const std::string& text, const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& w : wanted) {
        at = text.find(w, at);
        if (at == std::string::npos) return w;
        at += w.size();
    }
    return {};
}

}  // namespace orvane::test
