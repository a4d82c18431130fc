#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "editors/EditorFrame.h"
#include "editors/EntryHistory.h"
#include "editors/FieldRow.h"

namespace voska {

// One screen that shows every value of a kind with one record: what the
// history calls it ("defense rating" for "defense rating Oil"), its title,
// and its rows, whose fields are bytes.
struct SingleScreen {
    std::string_view entryLabel;
    std::string_view title;
    std::span<const FieldRow> rows;
};

// The single-screen frame of the industry value editors (FD, FO, FR) and the
// date and weather editor (MISC): draws the title, the labels and every
// value read afresh from the file, and retypes a value on its row's key
// until Esc. Leaves its screen showing for the caller to clear. One object
// serves one call of an editor.
class SingleScreenEditor : public EditorFrame {
public:
    SingleScreenEditor(Console& console, const std::string& fileName, EntryHistory& history,
                       const SingleScreen& screen)
        : EditorFrame(console, fileName, history, screen.entryLabel), screen_(screen) {}

    void run();

private:
    void redraw();
    // The row whose key was pressed, or nothing for Esc; undo and redo are
    // done here.
    const FieldRow* waitForField();

    const SingleScreen& screen_;
};

}  // namespace voska
