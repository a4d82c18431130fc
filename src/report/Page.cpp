/*
 * Wraps a report's body into one self-contained HTML page. pageStart writes the head with the
 * Style text, the chart patterns and the heading, and leaves the body open; pageEnd adds
 * SortScript and closes it, so a caller puts its sections between the two. Class names, ids and
 * data-v attributes are the contract with the code that writes the body: a table sorts only with
 * the class sortable and a button in the heading that is clicked, and hatched and dotted shapes
 * get their fill from the pattern ids the style names.
 */
#include "report/Page.h"

#include "report/Charts.h"
#include "report/Html.h"
#include "text/Markup.h"

namespace voska::report {

namespace {

// Tones and patterns that survive printing in black and white.
constexpr std::string_view Style = R"(
:root { color-scheme: light; }
body { font: 14px/1.4 system-ui, sans-serif; margin: 1.5em auto; max-width: 96em; padding: 0 1em; color: #111; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { border-bottom: 2px solid #345; padding-bottom: 0.1em; margin-top: 2em; }
h3 { margin-bottom: 0.3em; }
nav a { margin-right: 1em; }
.summary dt { font-weight: 600; float: left; clear: left; width: 11em; }
.summary dd { margin: 0 0 0.2em 12em; }
.charts { display: flex; flex-wrap: wrap; gap: 0.5em 2em; }
figure.chart { margin: 0.5em 0; }
figure.chart figcaption.title { font-size: 13px; font-weight: 600; }
svg text { font: 11px system-ui, sans-serif; fill: #111; }
svg text.title { font-size: 13px; font-weight: 600; }
svg text.label { text-anchor: end; }
svg text.count, svg text.tick { font-size: 9px; }
svg text.count { text-anchor: middle; }
svg text.note { fill: #444; font-size: 10px; }
svg .track { fill: #fff; stroke: #999; stroke-width: 0.5; }
svg .solid { fill: #345; stroke: #000; stroke-width: 0.5; }
svg .hatched { fill: url(#hatched); stroke: #000; stroke-width: 0.5; }
svg .dotted { fill: url(#dotted); stroke: #000; stroke-width: 0.5; }
svg .axis { stroke: #555; stroke-width: 1; }
svg.defs { position: absolute; }
table.changes th[scope=row] { width: 11em; }
dl.mod { display: grid; grid-template-columns: max-content auto; gap: 0.2em 1em; }
dl.mod dt { font-weight: 600; }
dl.mod dd { margin: 0; overflow-wrap: anywhere; }
table.changes td:nth-child(2), table.changes td:nth-child(3) { min-width: 7em; }
table { border-collapse: collapse; margin: 0.5em 0 1em; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid #bbb; padding: 0.1em 0.25em; }
td { white-space: nowrap; }
.scroll { overflow-x: auto; max-width: 100%; }
table { font-size: 12px; }
th { background: #eef; text-align: left; vertical-align: bottom; font-size: 0.92em; }
th button { font: inherit; font-weight: 600; border: 0; background: none; padding: 0; text-align: left; color: inherit; }
.sorting th button { cursor: pointer; }
.sorting th button:hover { text-decoration: underline; }
th[aria-sort=ascending] button::after { content: " \25B2"; }
th[aria-sort=descending] button::after { content: " \25BC"; }
td.n { text-align: right; }
td .code { color: #555; font-size: 0.85em; }
td.heat { text-align: right; }
td.absent { color: #444; text-align: center; }
.legend span { display: inline-block; width: 1.2em; height: 0.8em; border: 1px solid #000; vertical-align: middle; }
.legend .solid { background: #345; }
.legend .hatched { background: repeating-linear-gradient(45deg, #fff 0 2px, #345 2px 4px); }
.legend .dotted { background: radial-gradient(#345 30%, #fff 35%) 0 0 / 4px 4px; }
.legend .old { background: repeating-linear-gradient(45deg, #fff 0 2px, #345 2px 4px); }
.legend .new { background: #345; }
.removed { text-decoration: line-through; }
.note { color: #444; }
/* Printed, every column of the widest table (the targets') fits a landscape
   Letter or A4 page: a smaller font, headings that wrap, no scrolling box
   to clip what is wider, and rows that do not split across pages. */
@page { size: landscape; margin: 10mm; }
@media print {
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  body { font-size: 11px; margin: 0; max-width: none; padding: 0; }
  table { font-size: 8pt; }
  th, td { padding: 0 0.2em; }
  .scroll { overflow: visible; }
  th button::after { content: none !important; }
  /* A heading repeated on the next page paints no button's text: the
     heading is printed as text of its cell. */
  th button { display: contents; }
  h2 { break-before: auto; break-after: avoid; }
  tr, figure { break-inside: avoid-page; }
  svg { max-width: 100%; height: auto; }
}
)";

// Marks the page as sorting (the headings then look like buttons), then any
// column sorts: a cell's data-v when it has one (its number), its text
// otherwise; a second click reverses the order.
constexpr std::string_view SortScript = R"(
document.documentElement.classList.add("sorting");
document.querySelectorAll("table.sortable").forEach(function (table) {
  var heads = table.tHead.rows[0].cells;
  Array.prototype.forEach.call(heads, function (th, column) {
    var button = th.querySelector("button");
    if (!button) return;
    button.addEventListener("click", function () {
      var descending = th.getAttribute("aria-sort") === "ascending";
      Array.prototype.forEach.call(heads, function (other) { other.removeAttribute("aria-sort"); });
      th.setAttribute("aria-sort", descending ? "descending" : "ascending");
      var body = table.tBodies[0];
      var rows = Array.prototype.slice.call(body.rows);
      var key = function (row) {
        var cell = row.cells[column];
        var v = cell.getAttribute("data-v");
        return v === null ? cell.textContent.trim().toLowerCase() : Number(v);
      };
      rows.sort(function (a, b) {
        var x = key(a), y = key(b);
        var order = x < y ? -1 : (x > y ? 1 : 0);
        return descending ? -order : order;
      });
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });
});
)";

}  // namespace

// Builds the title twice from the same parts: once as plain text for the browser's tab and once as
// markup for the page. Parts are joined in order with nothing between them, so the program's words
// carry their own spaces, as in "Changes from " and " to ". The views are copied during the call
// and need not outlive it.
std::string pageStart(std::initializer_list<TitlePart> title) {
    std::string text;
    std::string heading;
    for (const TitlePart& part : title) {
        // The title element holds no tags but does decode character references, so a name gets its
        // isolating marks first and the result is escaped after.
        text += escapeMarkup(part.fileName ? html::isolatedNameText(part.text) : std::string(part.text));
        // isolatedName already returns escaped markup; escaping it again would print its bdi tags
        // as text.
        heading += part.fileName ? html::isolatedName(part.text) : escapeMarkup(part.text);
    }
    // The charset stands before the title, so the browser decodes the title's non-ASCII
    // characters, such as the isolating marks, as UTF-8.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<meta name=\"generator\" content=\"voska-image report\">\n";
    // Style goes in as it is, because a browser does not decode entities inside a style element;
    // the constant must therefore not contain that element's closing tag.
    out += "<title>" + text + "</title>\n<style>" + std::string(Style) + "</style>\n</head>\n<body>\n";
    // The style fills hatched and dotted shapes through url(#hatched) and url(#dotted), which are
    // looked up within the page, so the definitions are written once here, ahead of the charts.
    out += charts::patternDefinitions() + "\n";
    out += "<h1>" + heading + "</h1>\n";
    return out;
}

// The script stands last because it looks for the tables as soon as it is read, and by then they
// are in the document. A first click on a heading sorts upwards and a second downwards. Cells with
// data-v compare as numbers, so 9 comes before 10, where their text would put 10 first.
std::string pageEnd() { return "<script>" + std::string(SortScript) + "</script>\n</body>\n</html>\n"; }

}  // namespace voska::report
