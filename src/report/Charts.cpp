/*
 * Builds report charts as strings of inline SVG, keeping no state between calls. The bar and
 * column charts start with opening, which leaves its figure and svg elements open, then add marks
 * from top to bottom as a running y moves down, and finish with Closing. The height is fixed
 * before the first mark is written, so the steps of that running y have to add up to it. Mark
 * lengths come from lengthOf, and the charts' marks carry class names instead of colours, which
 * the page's styles have to supply.
 */
#include "report/Charts.h"

#include <algorithm>

#include "report/Html.h"
#include "text/Markup.h"

namespace voska::charts {

namespace {

using html::number;

constexpr int LabelWidth = 96;
constexpr int BarLength = 160;
constexpr int RowHeight = 16;
constexpr int TitleHeight = 22;

// The length of a mark for value out of full, at least a hair for a value
// above 0 so that it never looks like nothing.
double lengthOf(long long value, long long full, int length) {
    // Keeps a zero out of the division and a negative out of the width; callers that test for a
    // length above 0 then draw no mark.
    if (full <= 0 || value <= 0) return 0;
    // A value above full fills the length but does not run past it. With full 1000 and length 160,
    // 500 gives 80, while 3 gives 0.48 and is raised to 1.
    const double share = std::min<double>(1.0, static_cast<double>(value) / static_cast<double>(full));
    return std::max(1.0, share * length);
}

// The id goes in unescaped and has to be unique in the page, since aria-labelledby finds the title
// element through it. The title is written twice, once for screen readers and once as visible
// text.
std::string opening(std::string_view id, std::string_view title, int width, int height) {
    const std::string titleId = std::string(id) + "-title";
    return "<figure class=\"chart\"><svg id=\"" + std::string(id) + "\" role=\"img\" aria-labelledby=\"" + titleId +
           "\" width=\"" + number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) +
           " " + number(height) + "\"><title id=\"" + titleId + "\">" + escapeMarkup(title) + "</title><text class=\"title\" x=\"0\" y=\"15\">" +
           escapeMarkup(title) + "</text>";
}

const std::string Closing = "</svg></figure>";

// A bar's own text wins over its value; with neither, the result is empty.
std::string valueText(const Bar& bar) {
    if (!bar.text.empty() || !bar.value) return bar.text;
    return number(*bar.value);
}

}  // namespace

// An svg of no size that only holds the patterns. Fills can refer to them by id from other svg
// elements of the same page, so one copy per page is enough.
std::string patternDefinitions() {
    return "<svg class=\"defs\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>"
           "<pattern id=\"hatched\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"4\" height=\"4\" fill=\"#fff\"/>"
           "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"4\" stroke=\"#345\" stroke-width=\"2\"/></pattern>"
           "<pattern id=\"dotted\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\">"
           "<rect width=\"4\" height=\"4\" fill=\"#fff\"/><circle cx=\"2\" cy=\"2\" r=\"1.2\" fill=\"#345\"/></pattern>"
           "</defs></svg>";
}

std::string barChart(std::string_view id, std::string_view title, const std::vector<Bar>& bars) {
    // Wide enough for the values beside the bars, at about 7 pixels a
    // character, and for the title, at about 8 pixels a bold one.
    std::size_t longest = 3;
    for (const Bar& bar : bars) longest = std::max(longest, valueText(bar).size());
    // With values of up to 3 characters the bars need 96 + 160 + 8 + 21 = 285 pixels; a title of
    // 40 characters needs 320 and decides the width.
    const int width = std::max(LabelWidth + BarLength + 8 + 7 * static_cast<int>(longest), static_cast<int>(title.size()) * 8);
    const int height = TitleHeight + RowHeight * static_cast<int>(bars.size()) + 4;
    std::string out = opening(id, title, width, height);
    int y = TitleHeight;
    for (const Bar& bar : bars) {
        const double length = bar.value ? lengthOf(*bar.value, bar.full, BarLength) : 0;
        out += "<text class=\"label\" x=\"" + number(LabelWidth - 4) + "\" y=\"" + number(y + 12) + "\">" +
               escapeMarkup(bar.label) + "</text>";
        // The track shows the full length, so a value of 0 appears as an empty track and differs
        // from a missing value.
        if (bar.value) {
            out += "<rect class=\"track\" x=\"" + number(LabelWidth) + "\" y=\"" + number(y + 3) + "\" width=\"" +
                   number(BarLength) + "\" height=\"10\"/>";
        }
        if (length > 0) {
            out += "<rect class=\"solid\" x=\"" + number(LabelWidth) + "\" y=\"" + number(y + 3) + "\" width=\"" +
                   html::decimal(length) + "\" height=\"10\"/>";
        }
        // A bar without a value has its words where the bar would be.
        const int textAt = bar.value ? LabelWidth + BarLength + 4 : LabelWidth;
        out += "<text class=\"value\" x=\"" + number(textAt) + "\" y=\"" + number(y + 12) + "\">" +
               escapeMarkup(valueText(bar)) + "</text>";
        y += RowHeight;
    }
    return out + Closing;
}

std::string columnChart(std::string_view id, std::string_view title, const std::vector<std::string>& columns,
                        const std::vector<Series>& series) {
    constexpr int ColumnWidth = 15;
    constexpr int PanelHeight = 64;
    constexpr int NameWidth = 120;
    // One scale for all series, so that columns can be compared between panels; starting at 1
    // keeps it above zero when every count is 0.
    int most = 1;
    for (const Series& s : series) {
        for (int count : s.counts) most = std::max(most, count);
    }
    const int width = NameWidth + ColumnWidth * static_cast<int>(columns.size()) + 8;
    const int height = TitleHeight + PanelHeight * static_cast<int>(series.size()) + 20;
    std::string out = opening(id, title, width, height);
    int top = TitleHeight;
    for (const Series& s : series) {
        const int base = top + PanelHeight - 6;
        out += "<text class=\"label\" x=\"" + number(NameWidth - 6) + "\" y=\"" + number(base - 24) + "\">" +
               escapeMarkup(s.name) + "</text>";
        if (!s.note.empty()) {
            out += "<text class=\"label note\" x=\"" + number(NameWidth - 6) + "\" y=\"" + number(base - 10) + "\">" +
                   escapeMarkup(s.note) + "</text>";
        }
        // A series without counts keeps its name and note but gets no axis. Its panel still takes
        // up its height, as the total height includes it.
        if (s.counts.empty()) {
            top += PanelHeight;
            continue;
        }
        out += "<line class=\"axis\" x1=\"" + number(NameWidth) + "\" y1=\"" + number(base) + "\" x2=\"" +
               number(width - 8) + "\" y2=\"" + number(base) + "\"/>";
        for (std::size_t c = 0; c < s.counts.size() && c < columns.size(); ++c) {
            const int count = s.counts[c];
            if (count == 0) continue;
            // The tallest column is 44 pixels, which leaves room above it in the 64-pixel panel
            // for its count.
            const double tall = lengthOf(count, most, PanelHeight - 20);
            const int x = NameWidth + ColumnWidth * static_cast<int>(c);
            out += "<rect class=\"" + s.style + "\" x=\"" + number(x + 2) + "\" y=\"" + html::decimal(base - tall) +
                   "\" width=\"" + number(ColumnWidth - 4) + "\" height=\"" + html::decimal(tall) + "\"/>";
            out += "<text class=\"count\" x=\"" + number(x + ColumnWidth / 2) + "\" y=\"" +
                   html::decimal(base - tall - 2) + "\">" + number(count) + "</text>";
        }
        top += PanelHeight;
    }
    // By now top lies below the last panel, in the 20 pixels added to the height for these labels.
    // An empty label is skipped without moving the others.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].empty()) continue;
        out += "<text class=\"tick\" x=\"" + number(NameWidth + ColumnWidth * static_cast<int>(c)) + "\" y=\"" +
               number(top + 12) + "\">" + escapeMarkup(columns[c]) + "</text>";
    }
    return out + Closing;
}

// Stands in for a chart with nothing to draw; the id sits on the figure here, as there is no svg
// to carry it.
std::string noValues(std::string_view id, std::string_view title, std::string_view why) {
    return "<figure class=\"chart\" id=\"" + std::string(id) + "\"><figcaption class=\"title\">" + escapeMarkup(title) +
           "</figcaption><p class=\"note\">" + escapeMarkup(why) + "</p></figure>";
}

// Two bars on the same scale, from above to: 50 to 75 of 100 gives 80 and 120 pixels. The title
// states the numbers as given, even where a bar is capped at full.
std::string changeBar(long long from, long long to, long long full) {
    constexpr int Length = 160;
    const double old = lengthOf(from, full, Length);
    const double now = lengthOf(to, full, Length);
    std::string out = "<svg class=\"change\" role=\"img\" width=\"" + number(Length + 2) +
                      "\" height=\"18\" viewBox=\"0 0 " + number(Length + 2) + " 18\"><title>" + number(from) +
                      " to " + number(to) + " of " + number(full) + "</title>";
    out += "<rect class=\"track\" x=\"0\" y=\"1\" width=\"" + number(Length) + "\" height=\"7\"/>";
    out += "<rect class=\"track\" x=\"0\" y=\"10\" width=\"" + number(Length) + "\" height=\"7\"/>";
    if (old > 0) out += "<rect class=\"hatched\" x=\"0\" y=\"1\" width=\"" + html::decimal(old) + "\" height=\"7\"/>";
    if (now > 0) out += "<rect class=\"solid\" x=\"0\" y=\"10\" width=\"" + html::decimal(now) + "\" height=\"7\"/>";
    return out + "</svg>";
}

}  // namespace voska::charts
