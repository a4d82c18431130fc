// A value typed into an editor and the same value applied through a patch
// leave the same bytes in the file: every field of every kind, at the ends
// of its range and one past them, and names one shorter than, as long as
// and one longer than their field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/Commands.h"
#include "editors/EditorHarness.h"
#include "editors/Editors.h"
#include "image/ImageModel.h"
#include "shell/Shell.h"

using namespace voska;
using namespace voska::test;

namespace {

// The menu's editor whose screen shows the kind, or nothing.
const EditorScreen* editorOf(const RecordKind& kind) {
    for (const MenuEntry& entry : MenuEntries) {
        if (entry.editor->kind == &kind) return entry.editor;
    }
    return nullptr;
}

// The row of the screen that shows the field, or nothing.
const FieldRow* rowOf(const EditorScreen& screen, const Field& field) {
    for (const FieldRow& row : screen.rows) {
        if (row.field == &field) return &row;
    }
    return nullptr;
}

Bytes typedIntoEditor(const Bytes& image, const EditorScreen& screen, int record, char letter,
                      const std::string& typed) {
    EditorHarness h(image);
    if (record != 1) h.type("s" + std::to_string(record) + "\r");
    h.type(std::string(1, letter));
    h.type(typed + "\r");
    h.type(Esc);
    EXPECT_TRUE(h.run(screen.run));
    return h.after();
}

Bytes appliedAsPatch(const Bytes& image, const RecordKind& kind, int record, const Field& field, const std::string& value) {
    const TempImage target(image);
    const std::string patchPath = target.path() + ".patch";
    {
        std::ofstream patch(patchPath, std::ios::binary);
        patch << "[" << kind.key << (kind.single() ? "" : "." + std::to_string(record)) << "]\n"
              << field.key << " = " << value << "\n";
    }
    std::ostringstream out, err;
    cli::Output io{out, err};
    cli::ApplyArguments args;
    args.patches = {patchPath};
    args.image = target.path();
    EXPECT_EQ(cli::apply(args, io), 0) << err.str();
    std::remove(patchPath.c_str());
    return target.read();
}

// Values at and past both ends of the field's range; names around its width.
std::vector<std::string> probes(const Field& field) {
    if (field.isName()) {
        const std::string letters = "Qwertyuiopasdf";
        return {letters.substr(0, field.width - 1), letters.substr(0, field.width), letters.substr(0, field.width + 1)};
    }
    const int low = field.range.low;
    const int high = field.range.high;
    return {std::to_string(low - 1), std::to_string(low), std::to_string(high), std::to_string(high + 1)};
}

}  // namespace

// Every kind of the model, each field by the letter of its row on the
// screen of the menu's editor for that kind: a kind or a field that no
// screen shows fails here.
TEST(PatchEquivalence, EditorAndPatchStoreTheSameBytesForEveryField) {
    // Bytes of every value around the fields, names without NULs among them.
    const Bytes image = patternedImage();
    for (const RecordKind* kind : ImageKinds) {
        const EditorScreen* screen = editorOf(*kind);
        ASSERT_NE(screen, nullptr) << "no editor of the menu shows " << kind->key;
        for (const int record : {1, kind->count}) {
            for (const Field& field : kind->fields) {
                const FieldRow* row = rowOf(*screen, field);
                ASSERT_NE(row, nullptr) << kind->key << "." << field.key << " has no row on its editor's screen";
                for (const std::string& probe : probes(field)) {
                    const Bytes edited = typedIntoEditor(image, *screen, record, row->letter, probe);
                    const std::string value = field.isName() ? "\"" + probe + "\"" : probe;
                    const Bytes patched = appliedAsPatch(image, *kind, record, field, value);
                    EXPECT_EQ(changedOffsets(edited, patched), std::vector<std::size_t>{})
                        << kind->key << "." << record << "." << field.key << " = " << probe;
                    // And the value reached the field.
                    if (!field.isName()) {
                        EXPECT_EQ(edited[field.offset(record)], field.range.clamp(std::stoll(probe))) << field.key;
                    }
                }
            }
        }
    }
}

TEST(PatchEquivalence, AValueAppliedShowsInTheEditor) {
    const Bytes image = patternedImage();
    const Bytes patched =
        appliedAsPatch(image, AircraftKind, 3, AircraftKind.field("speed"), "160");
    EditorHarness h(patched);
    h.press(keys::Right);
    h.press(keys::Right);
    h.snapshot();
    h.type(Esc);
    ASSERT_TRUE(h.run(AC));
    EXPECT_EQ(row(h.snap(0), 2), placed({{0, "Aircraft Number"}, {20, fmt(3)}}));
    EXPECT_EQ(textAt(h.snap(0).screen, 8, 20, 6), fmt(160));
}
