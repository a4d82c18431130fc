#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voska::charts {

// Charts drawn as inline SVG. Each has its title as text above it and as
// the image's accessible name; values are written beside their marks and
// series differ by pattern as well as by tone, so that a chart reads in
// print and without colour. Labels are UTF-8 text, escaped here.

// One bar: its label, its value, and the value the full length stands for.
// A bar without a value draws no mark, only its text.
struct Bar {
    std::string label;
    std::optional<long long> value;
    long long full;
    std::string text = {};  // beside the bar; the value when empty
};

// Horizontal bars, one row each, in the order given. `id` names the chart
// in the page (letters, digits and dashes).
std::string barChart(std::string_view id, std::string_view title, const std::vector<Bar>& bars);

// Counts per column of a shared axis, one panel per series.
struct Series {
    std::string name;
    std::string style;  // the pattern class: "solid", "hatched" or "dotted"
    std::vector<int> counts;  // one per column; none: the panel has no axis, only its name and note
    std::string note = {};    // under the name
};

// Columns left to right, each with a label shown where it is not empty.
std::string columnChart(std::string_view id, std::string_view title, const std::vector<std::string>& columns,
                        const std::vector<Series>& series);

// A chart that has no values to draw: its title and the reason, in words,
// where empty axes would look like values of nothing.
std::string noValues(std::string_view id, std::string_view title, std::string_view why);

// A change of one value: the old and the new mark on the same scale.
std::string changeBar(long long from, long long to, long long full);

// The patterns the charts fill with, once per page.
std::string patternDefinitions();

}  // namespace voska::charts
