#pragma once

#include <string>
#include <vector>

namespace voska::bench {

// One thing a script does: keys whose cost is measured (one update each),
// or keys that only bring the program to where measuring goes on.
// MeasureWhileShown sends its keys again and again, each measured, as long
// as the screen shows its text before them (a list's pause).
struct Step {
    enum Kind { Measure, MeasureDrawing, MeasureWhileShown, Navigate } kind;
    std::string keys;
    std::string expect;  // text the screen shows afterwards (Navigate), or before (MeasureWhileShown)
};

// A scripted session in one editor.
struct Scenario {
    std::string name;
    char menuKey;
    std::string title;
    // The fields one drawing reads and writes, one system call each at best.
    int fieldsPerDrawing;
    std::vector<Step> steps;
};

// The measured sessions, with the cursor key Right as the terminal sends it.
std::vector<Scenario> scenarios(const std::string& right, int repeat);

}  // namespace voska::bench
