// The TOML form of a patch, read with toml++; its error positions are the
// parser's, and the checks of the model's kinds, records and fields follow.
#include <cctype>
#include <optional>

#include "scenario/Patch.h"
#include "scenario/TomlRecords.h"
#include "text/PrintableText.h"

namespace voska {

namespace {

// The longest part of the parser's own words kept in a message.
constexpr std::size_t ParserMessageLength = 200;

// Where a key written before `end` starts, as TOML writes keys on one
// line: bare, "basic" or 'literal' parts joined by dots, spaces around them
// allowed. `end` itself when no key ends there.
std::size_t keyStart(std::string_view text, std::size_t end) {
    const std::size_t newline = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1);
    text = text.substr(0, end);
    const std::size_t line = newline == std::string_view::npos ? 0 : newline + 1;
    std::size_t i = end;
    for (;;) {
        const std::size_t partEnd = i;
        if (i > line && (text[i - 1] == '"' || text[i - 1] == '\'')) {
            const char quote = text[i - 1];
            std::size_t open = i - 1;
            for (;;) {
                open = open == line ? std::string_view::npos : text.rfind(quote, open - 1);
                if (open == std::string_view::npos || open < line) return end;
                // In a basic string a quote after an odd run of backslashes is escaped.
                std::size_t slashes = 0;
                while (quote == '"' && open - line > slashes && text[open - 1 - slashes] == '\\') ++slashes;
                if (slashes % 2 == 0) break;
            }
            i = open;
        } else {
            while (i > line && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_' ||
                                text[i - 1] == '-')) {
                --i;
            }
            if (i == partEnd) return end;
        }
        std::size_t before = i;
        while (before > line && (text[before - 1] == ' ' || text[before - 1] == '\t')) --before;
        if (before == line || text[before - 1] != '.') return i;
        i = before - 1;
        while (i > line && (text[i - 1] == ' ' || text[i - 1] == '\t')) --i;
    }
}

// The key toml++ found defined twice, as the text writes it: its own
// echo of a quoted key is garbled ('"spspeed" ' for "speed").
std::optional<std::string> redefinedKey(std::string_view text, const toml::source_region& region) {
    std::size_t at = offsetOf(text, positionOf(region));
    if (at >= text.size()) return std::nullopt;
    if (text[at] == '[') {
        // A table's heading: from its bracket to the one that closes it.
        const bool array = text.substr(at).starts_with("[[");
        const std::size_t open = at + (array ? 2 : 1);
        std::size_t close = open;
        while (close < text.size() && text[close] != ']' && text[close] != '\n') {
            if (text[close] == '"' || text[close] == '\'') {
                const std::size_t end = text.find(text[close], close + 1);
                if (end == std::string_view::npos) return std::nullopt;
                close = end;
            }
            ++close;
        }
        if (close >= text.size() || text[close] != ']') return std::nullopt;
        std::string_view key = text.substr(open, close - open);
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
        return std::string(key);
    }
    // A key and its value: the error stands at the value, after "key = ".
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    if (at == 0 || text[at - 1] != '=') return std::nullopt;
    --at;
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    const std::size_t start = keyStart(text, at);
    if (start == at) return std::nullopt;
    return std::string(text.substr(start, at - start));
}

// The parser's description, printable and bounded, the key of a
// redefinition as the text has it.
std::string parserMessage(std::string_view text, const toml::parse_error& e) {
    std::string description(e.description());
    const std::size_t named = description.find("cannot redefine existing ");
    const std::size_t open = named == std::string::npos ? named : description.find('\'', named);
    const std::size_t close = description.rfind('\'');
    if (open != std::string::npos && close > open) {
        if (const std::optional<std::string> key = redefinedKey(text, e.source())) {
            return printableText(description.substr(0, open + 1)) + printableExcerpt(*key, ExcerptLength) +
                   printableExcerpt(description.substr(close), ParserMessageLength);
        }
    }
    return printableExcerpt(description, ParserMessageLength);
}

class TomlReader : public TomlFieldSink {
public:
    PatchRead read(std::string_view text) {
        toml::table root;
        try {
            root = toml::parse(text);
        } catch (const toml::parse_error& e) {
            out_.error(positionOf(e.source()), "not TOML: " + parserMessage(text, e));
            return out_.finish();
        }
        return read(root);
    }

    PatchRead read(toml::table& root) {
        walkRecords(root, *this);
        return out_.finish();
    }

private:
    void field(std::size_t slot, toml::node& node) override {
        const TextPosition at = positionOf(node.source());
        if (const auto* number = node.as_integer()) {
            out_.number(slot, number->get(), at);
        } else if (const auto* text = node.as_string()) {
            out_.name(slot, text->get(), at);
        } else {
            const bool name = refOf(slot).field->isName();
            out_.error(at, slotPath(slot) + " takes " + (name ? "a text in quotes" : "a whole number") + ", not " +
                               std::string(typeName(node.type())));
        }
    }

    void error(TextPosition at, std::string message) override { out_.error(at, std::move(message)); }

    PatchBuilder out_;
};

}  // namespace

PatchRead readTomlPatch(std::string_view text) { return TomlReader().read(text); }

PatchRead readTomlPatch(toml::table& root) { return TomlReader().read(root); }

}  // namespace voska
