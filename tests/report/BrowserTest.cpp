// The report as a browser shows it: the real program writes the page, and
// Debian's Chromium, headless, renders it; the tests read the document it
// built (after the page's script ran) and its log, what a script measured
// in a window 1280 pixels wide, and the text of the page printed to PDF
// (read back with poppler's pdftotext).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report/ReportHarness.h"
#include "support/ProgramRun.h"

using namespace voska;
using namespace voska::test;

namespace {

// The first program of those names on PATH.
std::optional<std::string> findOnPath(std::initializer_list<const char*> names) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        for (const char* name : names) {
            const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Chromium as VOSKA_CHROMIUM names it, or the first on PATH.
std::optional<std::string> findChromium() {
    if (const char* named = std::getenv("VOSKA_CHROMIUM"); named != nullptr && *named != '\0') return named;
    return findOnPath({"chromium", "chromium-browser"});
}

bool underCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

struct Rendered {
    std::string document;  // the DOM as the browser holds it after loading
    std::string log;       // the browser's log, the page's console messages among it
};

// The page in a fresh profile, with nothing of the network; by default its
// document as built, else what `what` asks for (a window size, a PDF).
Rendered render(const std::string& chromium, const std::string& page, const std::string& profile,
                const std::vector<std::string>& what = {"--dump-dom"}) {
    std::vector<std::string> args = {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "--user-data-dir=" + profile, "--enable-logging=stderr",
                                     "--v=0"};
    args.insert(args.end(), what.begin(), what.end());
    args.push_back("file://" + page);
    // Chromium will not start as root with its sandbox; CI runs as root.
    if (::geteuid() == 0) args.insert(args.begin(), "--no-sandbox");
    const ProgramResult run = runProgram(chromium, args);
    return {run.out, run.err};
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> found = findChromium();
        if (!found) {
            if (underCi()) FAIL() << "no chromium on PATH (scripts/test installs it)";
            GTEST_SKIP() << "no chromium on PATH";
        }
        chromium_ = *found;
        folder_ = makeTempFolder("voska-report-");
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // The page voska-image writes for the images, as the browser renders it.
    Rendered reportOf(const std::vector<Bytes>& images) {
        return render(chromium_, writeReport(images), folder_ + "/profile");
    }

    // The report's file.
    std::string writeReport(const std::vector<Bytes>& images) {
        std::vector<std::string> args = {"report"};
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::string path = folder_ + "/image" + std::to_string(i) + ".img";
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(images[i].data()), static_cast<std::streamsize>(images[i].size()));
            args.push_back(path);
        }
        const std::string page = folder_ + "/report.html";
        args.insert(args.end(), {"-o", page});
        const ProgramResult written = runProgram(VOSKA_IMAGE_TOOL, args);
        EXPECT_EQ(written.status, 0) << written.err;
        return page;
    }

    // The page in a window 1280 pixels wide, measured by a script added to
    // a copy of it.
    std::string measuredAt1280(const std::string& page) {
        std::ifstream in(page, std::ios::binary);
        std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t end = html.rfind("</body>");
        EXPECT_NE(end, std::string::npos);
        html.insert(end, MeasuringScript);
        const std::string copy = folder_ + "/measured.html";
        std::ofstream(copy, std::ios::binary) << html;
        return render(chromium_, copy, folder_ + "/profile", {"--window-size=1280,1000", "--dump-dom"}).document;
    }

    // The page printed as the browser prints it (its default paper), read
    // back in the order it was drawn.
    std::string printedText(const std::string& page, const std::string& pdftotext) {
        const std::string pdf = folder_ + "/report.pdf";
        render(chromium_, page, folder_ + "/profile", {"--no-pdf-header-footer", "--print-to-pdf=" + pdf});
        const ProgramResult text = runProgram(pdftotext, {"-raw", "-enc", "UTF-8", pdf, "-"});
        EXPECT_EQ(text.status, 0) << text.err;
        return text.out;
    }

    // Writes, under the page, a line for the window (its width, the width
    // the page may use, the page's own), one for each table (its right
    // edge, the width of its scrolling box and of what the box holds), and
    // one for each row of each table, its cells' text after a tab each.
    static constexpr std::string_view MeasuringScript = R"(<script>
(function () {
  var root = document.documentElement;
  var lines = ["window " + window.innerWidth + " " + root.clientWidth + " " + root.scrollWidth];
  document.querySelectorAll("table").forEach(function (table) {
    var box = table.parentElement.classList.contains("scroll") ? table.parentElement : table;
    lines.push(["table", table.id, Math.ceil(table.getBoundingClientRect().right), box.clientWidth, box.scrollWidth].join(" "));
    Array.prototype.forEach.call(table.rows, function (row) {
      var cells = Array.prototype.map.call(row.cells, function (cell) { return cell.textContent; });
      lines.push(["row " + table.id].concat(cells).join("\t"));
    });
  });
  var out = document.createElement("pre");
  out.id = "measured";
  out.textContent = lines.join("\n");
  document.body.appendChild(out);
})();
</script>)";

    std::string chromium_;
    std::string folder_;
};

// What the measuring script wrote: the window's widths, and per table its
// widths and its rows (the heading first), each row its cells' text.
struct Measured {
    int window = 0;
    int usable = 0;
    int page = 0;
    struct Table {
        int right = 0;
        int box = 0;
        int boxContent = 0;
        std::vector<std::vector<std::string>> rows;
    };
    std::map<std::string, Table> tables;
};

Measured readMeasured(const std::string& document) {
    Measured m;
    const std::size_t start = document.find("<pre id=\"measured\">");
    if (start == std::string::npos) return m;
    std::string text = document.substr(start + 19, document.find("</pre>", start) - start - 19);
    // The document's text as it was serialized: &, < and > as entities.
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\u00a0"}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::string_view(entity).size(), character);
        }
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "window") {
            words >> m.window >> m.usable >> m.page;
        } else if (kind == "table") {
            std::string id;
            words >> id;
            Measured::Table& table = m.tables[id];
            words >> table.right >> table.box >> table.boxContent;
        } else if (kind == "row") {
            std::vector<std::string> cells;
            std::istringstream fields(line.substr(4));
            for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
            if (cells.empty()) continue;
            const std::string id = cells.front();
            cells.erase(cells.begin());
            m.tables[id].rows.push_back(cells);
        }
    }
    return m;
}

// Text without its white space: the PDF's line breaks and gaps fall where
// the page's layout put them, a heading may wrap, and a cell's text stays
// whole and in its row's order.
std::string squeezed(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != '\f') out += c;
    }
    return out;
}

// The body rows of the table with that id, as the browser built them.
std::size_t bodyRows(const std::string& document, const std::string& id) {
    const std::size_t start = document.find("id=\"" + id + "\"");
    if (start == std::string::npos) return 0;
    const std::size_t body = document.find("<tbody>", start);
    const std::size_t end = document.find("</tbody>", body);
    return occurrences(std::string_view(document).substr(body, end - body), "<tr>");
}

void expectNoScriptErrors(const Rendered& page) {
    EXPECT_NE(page.document.find("<html lang=\"en\" class=\"sorting\">"), std::string::npos)
        << "the page's script did not run to its end";
    for (const char* trouble : {"Uncaught", "ERROR:CONSOLE", "SyntaxError", "TypeError", "ReferenceError"}) {
        EXPECT_EQ(page.log.find(trouble), std::string::npos) << page.log;
    }
}

}  // namespace

TEST_F(Browser, TheScenarioPageRendersItsTablesChartsAndNamesAsText) {
    const Rendered page = reportOf({imageWithMarkupNames()});
    ASSERT_FALSE(page.document.empty()) << page.log;
    expectNoScriptErrors(page);
    EXPECT_EQ(bodyRows(page.document, "aircraft-table"), 24u);
    EXPECT_EQ(bodyRows(page.document, "luftwaffe-table"), 115u);
    EXPECT_EQ(bodyRows(page.document, "us-table"), 107u);
    EXPECT_EQ(bodyRows(page.document, "target-table"), 92u);
    EXPECT_EQ(bodyRows(page.document, "industry-table"), 12u);
    for (const char* chart : {"weather", "aircraft-speed", "arrivals-chart", "industry-rebuild"}) {
        const std::size_t at = page.document.find(std::string("<svg id=\"") + chart + "\"");
        ASSERT_NE(at, std::string::npos) << chart;
        EXPECT_NE(page.document.find("<title id=\"" + std::string(chart) + "-title\">", at), std::string::npos)
            << chart;
    }
    // The names are text in the document the browser built, never elements.
    EXPECT_EQ(page.document.find("<s>"), std::string::npos);
    EXPECT_NE(page.document.find("<td>&lt;s&gt;XSS&lt;/s&gt;</td>"), std::string::npos);
    EXPECT_NE(page.document.find("<td>\"'&amp;&lt;&gt;\"</td>"), std::string::npos);
}

TEST_F(Browser, TheModPageRendersOnlyTheChanges) {
    const Bytes from = sampleImage();
    Bytes to = imageWithMarkupNames();
    to[AircraftKind.field("speed").offset(3)] = 160;
    const Rendered page = reportOf({from, to});
    ASSERT_FALSE(page.document.empty()) << page.log;
    expectNoScriptErrors(page);
    EXPECT_EQ(occurrences(page.document, "<th scope=\"row\">"), 3u) << "two names and a speed";
    EXPECT_NE(page.document.find("&lt;s&gt;XSS&lt;/s&gt;"), std::string::npos);
    EXPECT_EQ(page.document.find("<s>"), std::string::npos);
}

// Every column of every record table, and every record, on the printed
// page and in a window 1280 pixels wide with no table wider than it.
TEST_F(Browser, EveryColumnAndRecordIsPrintedAndFitsAWindow1280PixelsWide) {
    const std::optional<std::string> pdftotext = findOnPath({"pdftotext"});
    if (!pdftotext) {
        if (underCi()) FAIL() << "no pdftotext on PATH (scripts/test installs poppler-utils)";
        GTEST_SKIP() << "no pdftotext on PATH";
    }
    const std::string page = writeReport({imageWithMarkupNames()});

    const Measured seen = readMeasured(measuredAt1280(page));
    ASSERT_EQ(seen.window, 1280) << "the window is as asked";
    EXPECT_LE(seen.page, seen.usable) << "the page scrolls sideways";
    const std::map<std::string, std::size_t> records = {{"aircraft-table", 24}, {"luftwaffe-table", 115},
                                                        {"us-table", 107}, {"target-table", 92},
                                                        {"industry-table", 12}};
    for (const auto& [id, count] : records) {
        const auto found = seen.tables.find(id);
        ASSERT_NE(found, seen.tables.end()) << id;
        const Measured::Table& table = found->second;
        EXPECT_LE(table.right, seen.usable) << id << " reaches past the window";
        EXPECT_LE(table.boxContent, table.box) << id << " scrolls sideways";
        EXPECT_EQ(table.rows.size(), count + 1) << id;
    }

    const std::string printed = squeezed(printedText(page, *pdftotext));
    ASSERT_FALSE(printed.empty());
    for (const auto& [id, count] : records) {
        // The heading, then each record: its cells in their order.
        const std::vector<std::vector<std::string>>& rows = seen.tables.at(id).rows;
        std::size_t missing = 0;
        std::string first;
        for (const std::vector<std::string>& cells : rows) {
            std::string row;
            for (const std::string& cell : cells) row += cell + " ";
            if (printed.find(squeezed(row)) != std::string::npos) continue;
            if (missing++ == 0) first = row;
        }
        EXPECT_EQ(missing, 0u) << id << ": " << missing << " of its " << rows.size()
                               << " rows are not printed whole, the first: " << first;
    }
}
