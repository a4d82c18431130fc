// The report as a browser shows it: the real program writes the page, and
// Debian's Chromium, headless, renders it; the tests read the document it
// built (after the page's script ran) and its log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "report/ReportHarness.h"
#include "support/ProgramRun.h"

using namespace voska;
using namespace voska::test;

namespace {

// Chromium as VOSKA_CHROMIUM names it, or the first on PATH.
std::optional<std::string> findChromium() {
    if (const char* named = std::getenv("VOSKA_CHROMIUM"); named != nullptr && *named != '\0') return named;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        start = end + 1;
    }
    return std::nullopt;
}

struct Rendered {
    std::string document;  // the DOM as the browser holds it after loading
    std::string log;       // the browser's log, the page's console messages among it
};

// The page in a fresh profile, with nothing of the network.
Rendered render(const std::string& chromium, const std::string& page, const std::string& profile) {
    std::vector<std::string> args = {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "--user-data-dir=" + profile, "--enable-logging=stderr",
                                     "--v=0", "--dump-dom", "file://" + page};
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
            if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") {
                FAIL() << "no chromium on PATH (scripts/test installs it)";
            }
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
        return render(chromium_, page, folder_ + "/profile");
    }

    std::string chromium_;
    std::string folder_;
};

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
