// report of a mod file, through the program: the page `report A B` draws,
// with what the mod says of itself at the top, alone or over its base.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "report/ReportHarness.h"
#include "scenario/ImageToolRun.h"
#include "support/WorkFolder.h"

using namespace voska;
using namespace voska::test;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The page from its first table of changes to its end: what the mod changes.
std::string changes(const std::string& page) {
    // Cuts away the heading and the summary, which name the files and so differ even between pages
    // that list the same changes. A page without such a section gives an empty string, and two of
    // those would compare equal, so a caller has to check for emptiness first.
    const std::size_t start = page.find("<section class=\"kind\"");
    return start == std::string::npos ? std::string() : page.substr(start);
}

// The members are built in the order they stand, so `base` must come before `modded`, which starts
// as its copy. Each test makes its own ModFolder and so finds BASE.IMG, MODDED.IMG and
// escorts.toml newly written.
struct ModFolder {
    WorkFolder folder;
    Bytes base = sampleImage();
    Bytes modded = base;
    ModFolder() {
        // One field changes in each of two records: the speed of aircraft 3 goes from 150 to 160,
        // and target 1 takes a name made of markup. The counts and rows the tests look for come
        // from these two edits.
        modded[AircraftKind.field("speed").offset(3)] = 160;
        putText(modded, TargetKind.field("name").offset(1), MarkupTarget);
        folder.write("BASE.IMG", base);
        folder.write("MODDED.IMG", modded);
        const ProgramResult made =
            runVoskaImageIn(folder.path(), {"mod", "BASE.IMG", "MODDED.IMG", "--name", "Escorts \u202Egnol", "--mod-version", "<b>2</b>",
                           "--author", "A. & B.", "--description", "Faster bombers.\nA name with <s>markup</s>.", "-o",
                           "escorts.toml"});
        // A constructor cannot hold a fatal ASSERT, so a failed run is recorded here and the test
        // goes on.
        EXPECT_EQ(made.status, 0) << made.err;
    }
};

}  // namespace

TEST(ModFileReport, AModAloneIsDrawnWithWhatItSaysOfItself) {
    const ModFolder m;
    const ProgramResult run = runVoskaImageIn(m.folder.path(), {"report", "escorts.toml"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& page = run.out;
    EXPECT_TRUE(contains(page, "<h1>The mod <bdi>Escorts \\u202egnol</bdi></h1>")) << page.substr(0, 2000);
    EXPECT_TRUE(contains(page, "<dt>Version</dt><dd><bdi>&lt;b&gt;2&lt;/b&gt;</bdi></dd>"));
    EXPECT_TRUE(contains(page, "<dt>Author</dt><dd><bdi>A. &amp; B.</bdi></dd>"));
    // The newline in the description becomes a break between two isolates, so the direction of one
    // line cannot reach into the next.
    EXPECT_TRUE(contains(page, "<dd><bdi>Faster bombers.</bdi><br><bdi>A name with &lt;s&gt;markup&lt;/s&gt;.</bdi></dd>"));
    EXPECT_TRUE(contains(page, "<li>2 fields changed, in 2 records</li>"));
    EXPECT_TRUE(contains(page, "<th scope=\"row\">Speed</th><td>150</td><td>160</td>"));
    EXPECT_TRUE(contains(page, "in no mod, which holds fields only"));
    EXPECT_FALSE(contains(page, "<s>")) << "no markup of the mod's own";
    EXPECT_FALSE(contains(page, "\u202E"));
    // One row heading for each changed field: the speed and the target's name.
    EXPECT_EQ(occurrences(page, "<th scope=\"row\">"), 2u);
}

TEST(ModFileReport, OverItsBaseItDrawsWhatReportOfTheTwoImagesDraws) {
    const ModFolder m;
    const ProgramResult over = runVoskaImageIn(m.folder.path(), {"report", "BASE.IMG", "escorts.toml"});
    const ProgramResult images = runVoskaImageIn(m.folder.path(), {"report", "BASE.IMG", "MODDED.IMG"});
    ASSERT_EQ(over.status, 0) << over.err;
    ASSERT_EQ(images.status, 0) << images.err;
    EXPECT_FALSE(changes(over.out).empty());
    EXPECT_EQ(changes(over.out), changes(images.out));
    EXPECT_TRUE(contains(over.out, "<h1>The mod <bdi>Escorts \\u202egnol</bdi> on <bdi>BASE.IMG</bdi></h1>"));
    EXPECT_TRUE(contains(over.out, ", which is <bdi>BASE.IMG</bdi></dd>"));
    // Over another image it says that it was not made on it.
    const ProgramResult other = runVoskaImageIn(m.folder.path(), {"report", "MODDED.IMG", "escorts.toml"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(contains(other.out, "; not <bdi>MODDED.IMG</bdi>, whose SHA-256 is <code>")) << other.out.size();
    // MODDED.IMG already holds both values the mod sets, so nothing is left to change.
    EXPECT_TRUE(contains(other.out, "<p>No field differs.</p>"));
}

TEST(ModFileReport, AModGoesAloneOrLastAndOverAnImage) {
    const ModFolder m;
    m.folder.write("dump.toml", dumpOf(m.base));
    // Each refusal ends with status 2, its reason on the error stream and nothing on the output,
    // where the page would otherwise go.
    for (const auto& [args, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"report", "escorts.toml", "BASE.IMG"}, "escorts.toml is a mod: the image it goes on comes first"},
             {{"report", "dump.toml", "escorts.toml"}, "dump.toml is a text: a mod's page is drawn over an image"}}) {
        const ProgramResult run = runVoskaImageIn(m.folder.path(), args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_TRUE(contains(run.err, message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}
