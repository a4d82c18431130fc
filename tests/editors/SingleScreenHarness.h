#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "shell/Shell.h"
#include "support/TempImage.h"

namespace voska::test {

// A scripted keyboard and the console it feeds, for the single-screen value
// editors. Keys are queued first, then the editor runs until Esc.
struct SingleScreenSession {
    ScriptedTerminal terminal;
    Console console{terminal};
    EntryHistory history;

    void press(std::uint8_t code) { terminal.press(PcKey{code, false}); }
    void pressExtended(std::uint8_t scanCode) { terminal.pressExtended(scanCode); }
    // A row's key, then a typed line ended by Enter.
    void entry(std::string_view key, std::string_view line) {
        terminal.type(key);
        terminal.type(line);
        terminal.type("\r");
    }
    // Ends the script with Esc so that the editor returns normally.
    void runToEsc(Editor editor, const std::string& fileName) {
        press(keys::Esc);
        editor(console, fileName, history);
    }
    const Screen& screen() const { return console.screen(); }
};

inline std::uint8_t attrAt(const Screen& screen, int row, int column) { return screen.at(row, column).attr; }

// Every cell of the text on the row carries the attribute.
inline void expectColored(const Screen& screen, int row, int column, std::size_t length, std::uint8_t attr) {
    for (std::size_t i = 0; i < length; ++i) {
        EXPECT_EQ(attrAt(screen, row, column + static_cast<int>(i)), attr)
            << "row " << row << " column " << column + static_cast<int>(i);
    }
}

// The layout both kinds of value screen share: title on row 2, twelve labels
// on rows 4 to 15 with their values right-aligned in columns 25 to 30, the
// value column wiped to column 75, "ESC to quit" on row 18, nothing else.
inline void expectValueScreen(const Screen& screen, std::string_view title,
                              const std::array<std::string, 12>& labels,
                              const std::array<int, 12>& values) {
    EXPECT_EQ(trimmedRow(screen, 2), title);
    expectColored(screen, 2, 0, title.size(), 15);
    for (int i = 0; i < 12; ++i) {
        const int row = 4 + i;
        const auto& label = labels[static_cast<std::size_t>(i)];
        EXPECT_EQ(textAt(screen, row, 0, static_cast<int>(label.size())), label) << "row " << row;
        expectColored(screen, row, 0, label.size(), 11);
        EXPECT_EQ(textAt(screen, row, 25, 6), Console::formatInteger(static_cast<std::int16_t>(values[static_cast<std::size_t>(i)])))
            << "row " << row;
        EXPECT_EQ(trimmedRow(screen, row).size(), 31u) << "row " << row;
        expectColored(screen, row, 25, 51, 15);
        EXPECT_EQ(attrAt(screen, row, 76), 7) << "row " << row;
    }
    EXPECT_EQ(trimmedRow(screen, 18), "ESC to quit");
    expectColored(screen, 18, 0, 11, 14);
    for (int row : {0, 1, 3, 16, 17, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(trimmedRow(screen, row), "") << "row " << row;
}

}  // namespace voska::test
