#include "Scenario.h"

#include <algorithm>

namespace voska::bench {

namespace {

constexpr const char* ListPause = "Press (s) to select a Unit, (q) to Quit or any other key to continue";
// The end of every list's pause.
constexpr const char* AnyListPause = "or any other key to continue";
constexpr const char* Menu = "Select Editing Option";
constexpr const char* Esc = "\x1b";

struct Editor {
    char key;
    const char* name;
    const char* title;
    bool list;
};
constexpr Editor Editors[] = {
    {'a', "AC", "VOSKA Aircraft Editor", true},
    {'b', "LWAG", "VOSKA Luftwaffe Unit Editor", true},
    {'c', "USAG", "VOSKA US Air Unit Editor", true},
    {'d', "TARGET", "VOSKA Target Editor", true},
    {'e', "FD", "VOSKA Industry Defense Rating Editor", false},
    {'f', "FO", "VOSKA Industry Optimum Level Editor", false},
    {'g', "FR", "VOSKA Industry Rebuild Rate Editor", false},
    {'h', "MISC", "VOSKA Date and Weather Editor", false},
};

// A field entry: its letter, the digits one by one, Enter. Values alternate
// so that every entry changes the screen.
void addEntries(std::vector<Step>& steps, char letter, const std::string& first, const std::string& second,
                int repeat) {
    for (int i = 0; i < repeat; ++i) {
        const std::string& value = i % 2 == 0 ? first : second;
        steps.push_back({Step::Measure, std::string(1, letter), ""});
        for (char digit : value) steps.push_back({Step::Measure, std::string(1, digit), ""});
        steps.push_back({Step::MeasureDrawing, "\r", ""});
    }
}

}  // namespace

std::vector<Scenario> scenarios(const std::string& right, int repeat) {
    std::vector<Scenario> list;

    // Next aircraft: the name, nine ratings, rate, arrival and pool.
    Scenario ac{"AC Right", 'a', "VOSKA Aircraft Editor", 13, {}};
    for (int i = 0; i < repeat; ++i) ac.steps.push_back({Step::MeasureDrawing, right, ""});
    list.push_back(ac);

    // Next unit: ten bytes and the aircraft name.
    Scenario usag{"USAG Right", 'c', "VOSKA US Air Unit Editor", 11, {}};
    for (int i = 0; i < repeat; ++i) usag.steps.push_back({Step::MeasureDrawing, right, ""});
    list.push_back(usag);

    // A full list page: 22 units of ten bytes and an aircraft name. Pages 2
    // to 5 are measured; the short last page and the way back are not.
    Scenario lwag{"LWAG list page", 'b', "VOSKA Luftwaffe Unit Editor", 22 * 11, {}};
    for (int pages = 0; pages < repeat;) {
        lwag.steps.push_back({Step::Navigate, "v", ListPause});
        for (int page = 0; page < 4; ++page, ++pages) lwag.steps.push_back({Step::MeasureDrawing, "x", ""});
        lwag.steps.push_back({Step::Navigate, "x", ListPause});
        lwag.steps.push_back({Step::Navigate, "x", "VOSKA Luftwaffe Unit Editor"});
    }
    list.push_back(lwag);

    // An entry writes one byte; the drawing after it reads the name, 17 bytes
    // and three aircraft names.
    Scenario target{"TARGET field entry", 'd', "VOSKA Target Editor", 1 + 21, {}};
    addEntries(target.steps, 'b', "123", "45", repeat / 5);
    list.push_back(target);

    // One byte written, the twelve values read back.
    Scenario fd{"FD field entry", 'e', "VOSKA Industry Defense Rating Editor", 1 + 12, {}};
    addEntries(fd.steps, 'a', "77", "12", repeat / 4);
    list.push_back(fd);

    Scenario misc{"MISC field entry", 'h', "VOSKA Date and Weather Editor", 1 + 12, {}};
    addEntries(misc.steps, 'f', "150", "90", repeat / 5);
    list.push_back(misc);

    // Full pages: the menu to each of the eight editors, and each editor
    // back to the menu, in rounds.
    const int rounds = std::max(1, repeat / 25);
    Scenario toEditor{"menu to editor", 'h', "VOSKA Date and Weather Editor", 0, {}};
    Scenario toMenu{"editor to menu", 'h', "VOSKA Date and Weather Editor", 0, {}};
    toMenu.steps.push_back({Step::Navigate, Esc, Menu});
    for (int i = 0; i < rounds; ++i) {
        for (const Editor& e : Editors) {
            toEditor.steps.push_back({Step::Navigate, Esc, Menu});
            toEditor.steps.push_back({Step::Measure, std::string(1, e.key), ""});
            toMenu.steps.push_back({Step::Navigate, std::string(1, e.key), e.title});
            toMenu.steps.push_back({Step::Measure, Esc, ""});
        }
    }
    list.push_back(toEditor);
    list.push_back(toMenu);

    // Every page of each list, from the editor's screen to the first page
    // and on to the editor again.
    for (const Editor& e : Editors) {
        if (!e.list) continue;
        Scenario pages{std::string(e.name) + " list pages", e.key, e.title, 0, {}};
        for (int i = 0; i < rounds; ++i) {
            pages.steps.push_back({Step::Measure, "v", ""});
            pages.steps.push_back({Step::MeasureWhileShown, "x", AnyListPause});
        }
        list.push_back(pages);
    }

    return list;
}

}  // namespace voska::bench
