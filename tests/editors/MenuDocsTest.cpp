// The editors the README's keys and the manual page list are the menu's:
// an editor added to the menu and not to them fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "shell/Shell.h"

using namespace voska;

namespace {

std::string readDoc(const std::string& name) {
    std::ifstream in(std::string(VOSKA_SOURCE_DIR) + "/docs/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string menuLetters() {
    std::string letters;
    for (const MenuEntry& entry : MenuEntries) letters.push_back(entry.key);
    return letters;
}

// "(c)  VOSKA Units" is "VOSKA Units".
std::string menuWords(const MenuEntry& entry) {
    std::string words(entry.line.substr(3));
    words.erase(0, words.find_first_not_of(' '));
    return words;
}

}  // namespace

// The main menu's row: "| opens an editor: `a` Aircraft, ...", each editor
// by its letter and the words of its menu line.
TEST(MenuDocs, TheReadmesKeysListTheMenusEditors) {
    const std::string keys = readDoc("readme/keys.md");
    std::smatch row;
    const std::regex menuRow("\\| Main menu \\|[^|\\n]*\\| opens an editor: ([^|\\n]*)\\|");
    ASSERT_TRUE(std::regex_search(keys, row, menuRow));
    const std::string letters = menuLetters();
    const std::string list = row[1].str();
    const std::regex item("`(.)` ([^,`]*)");
    std::string listed;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it) {
        const std::string letter = (*it)[1].str();
        listed += letter;
        const auto entry = std::find_if(MenuEntries.begin(), MenuEntries.end(),
                                         [&](const MenuEntry& e) { return e.key == letter[0]; });
        if (entry == MenuEntries.end()) continue;
        const std::string words = (*it)[2].str();
        EXPECT_EQ(words.rfind(menuWords(*entry), 0), 0u)
            << "keys.md calls " << letter << " \"" << words << "\", the menu \"" << menuWords(*entry) << "\"";
    }
    EXPECT_EQ(listed, letters) << "the editors keys.md lists, and the menu's";
}

// The first tag of its "Main menu" section: "Open an editor:", then ".B a"
// and the editor's words for each letter, up to the next tag.
TEST(MenuDocs, TheManualPageListsTheMenusEditors) {
    const std::string page = readDoc("voska-editor.1");
    const std::size_t section = page.find(".SS Main menu\n");
    ASSERT_NE(section, std::string::npos);
    std::istringstream lines(page.substr(section));
    std::string line;
    while (std::getline(lines, line) && line != "Open an editor:") {
    }
    ASSERT_EQ(line, "Open an editor:");
    const std::string letters = menuLetters();
    std::string listed;
    while (std::getline(lines, line) && line.rfind(".TP", 0) != 0) {
        if (line.size() == 4 && line.rfind(".B ", 0) == 0) listed.push_back(line[3]);
    }
    EXPECT_EQ(listed, letters) << "the editors the manual page lists, and the menu's";
}
