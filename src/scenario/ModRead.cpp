// A mod's text, read with toml++ as patches are: the [mod] table, then the
// fields through the same walk of kinds, records and fields.
#include <algorithm>

#include "scenario/ErrorList.h"
#include "scenario/ExactValue.h"
#include "scenario/Mod.h"
#include "scenario/TomlRecords.h"
#include "text/PrintableText.h"
#include "text/Utf8.h"

namespace voska {

namespace {

constexpr std::string_view ModKey = "mod";

// Shifts A to F alone, which is enough for hexadecimal digits: "9F86" becomes "9f86".
std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Reads one mod from a parsed table. The walk calls back into field for each field it finds and
// into error for what it refuses; errors are gathered while reading goes on, so one pass can
// report several. An object serves for one read, since read moves its result out.
class ModReader : public TomlFieldSink {
public:
    // The root must hold the mod key, since its node is dereferenced unchecked; readPatchOrMod
    // tests for it first. The table is changed by the reading.
    ModRead read(toml::table& root) {
        readInfo(*root.get(ModKey));
        // Taken out so that the walk meets the record tables alone and does not take mod for one
        // of them.
        root.erase(ModKey);
        walkRecords(root, *this);
        // The text may give its records and fields in another order, while a mod's fields are kept
        // in the image's.
        std::sort(read_.mod.fields.begin(), read_.mod.fields.end(),
                  [](const ModField& a, const ModField& b) { return a.slot < b.slot; });
        read_.errors = errors_.take(read_.moreErrors);
        return std::move(read_);
    }

    void error(TextPosition at, std::string message) override { errors_.add(at, std::move(message)); }

private:
    // A key that is refused leaves its member empty and the loop goes on to the next. An unknown
    // key is reported where the key stands, a bad value where the value stands.
    void readInfo(toml::node& node) {
        toml::table* table = node.as_table();
        if (table == nullptr) {
            error(positionOf(node.source()), "mod takes a table of its name, version, author, description and base, "
                                             "not " + std::string(typeName(node.type())));
            return;
        }
        ModInfo& info = read_.mod.info;
        for (auto&& [key, value] : *table) {
            const ModInfoKey* known = findModInfoKey(key.str());
            if (known == nullptr) {
                error(positionOf(key.source()),
                      "mod has no key " + quotedText(key.str()) + "; its keys are " + modInfoKeyList());
                continue;
            }
            const TextPosition at = positionOf(value.source());
            const auto* text = value.as_string();
            if (text == nullptr) {
                error(at, "mod." + std::string(known->key) + " takes a text in quotes, not " +
                              std::string(typeName(value.type())));
                continue;
            }
            if (std::optional<std::string> problem = modInfoProblem(*known, text->get())) {
                error(at, std::move(*problem));
                continue;
            }
            info.*(known->member) = text->get();
        }
        // Asks whether the key is there, not whether info.name is empty: a name that was given but
        // refused has had its error in the loop and would otherwise get a second one.
        if (!table->contains("name")) {
            error(positionOf(node.source()), "mod has no name: name = \"...\" says what players see it as");
        }
        // The check accepts digits of either case; from here on the digest is in lower case.
        info.baseSha256 = lowercase(std::move(info.baseSha256));
    }

    // Finds both parts before judging them, so a field that lacks value and base gets an error for
    // each. An unknown key beside them is an error too, but does not keep the field from being
    // read.
    void field(std::size_t slot, toml::node& node) override {
        const std::string path = slotPath(slot);
        toml::table* table = node.as_table();
        if (table == nullptr) {
            error(positionOf(node.source()), path + ": a mod's field takes { value = ..., base = ... }, not " +
                                                 std::string(typeName(node.type())));
            return;
        }
        toml::node* value = nullptr;
        toml::node* base = nullptr;
        for (auto&& [key, part] : *table) {
            if (key.str() == "value") {
                value = &part;
            } else if (key.str() == "base") {
                base = &part;
            } else {
                error(positionOf(key.source()),
                      path + " has no key " + quotedText(key.str()) + "; a mod's field has value and base");
            }
        }
        const TextPosition at = positionOf(node.source());
        if (value == nullptr) error(at, path + " has no value: the value the mod sets");
        if (base == nullptr) error(at, path + " has no base: the value the mod was made over");
        if (value == nullptr || base == nullptr) return;
        // Both are converted before either is tested, so a bad value and a bad base are reported
        // together.
        std::optional<FieldValue> modValue = exactOf(slot, "value", *value);
        std::optional<FieldValue> baseValue = exactOf(slot, "base", *base);
        if (!modValue || !baseValue) return;
        // Keeps the position of the value, not of the whole field, so that later messages can
        // point at what the mod sets. The mod numbers stay 0, as for any single mod.
        read_.mod.fields.push_back({slot, std::move(*modValue), std::move(*baseValue), positionOf(value->source())});
    }

    // A value or a base exactly as the image would hold it.
    std::optional<FieldValue> exactOf(std::size_t slot, std::string_view part, toml::node& node) {
        const Field& field = *refOf(slot).field;
        const std::string path = slotPath(slot) + " " + std::string(part);
        const TextPosition at = positionOf(node.source());
        // The field's kind decides which type of TOML value is taken: 160 in quotes is refused for
        // a number, and a bare 160 for a name.
        if (field.isName()) {
            const auto* text = node.as_string();
            if (text == nullptr) {
                error(at, path + " takes a text in quotes, not " + std::string(typeName(node.type())));
                return std::nullopt;
            }
            // Either the name's bytes come back or a reason why it cannot be held in this width;
            // the reason goes after the path in the message.
            ExactName name = exactName(text->get(), field.width);
            if (!name.bytes) {
                error(at, path + ": " + name.error);
                return std::nullopt;
            }
            return std::move(*name.bytes);
        }
        const auto* number = node.as_integer();
        if (number == nullptr) {
            error(at, path + " takes a whole number, not " + std::string(typeName(node.type())));
            return std::nullopt;
        }
        // Tested on the full TOML integer, before anything could cut it to a byte: 0 and 255 pass,
        // -1 and 256 are refused.
        if (number->get() < 0 || number->get() > 255) {
            error(at, path + ": " + std::to_string(number->get()) + " is no byte (0 to 255)");
            return std::nullopt;
        }
        return number->get();
    }

    ModRead read_;
    ErrorList errors_;
};

}  // namespace

// Takes the shared reader's result when the text has a [mod] table. Otherwise the patch reader's
// errors become the mod's; a text that reads as a patch without errors gets one of its own, so a
// text that is no mod never comes back with an empty error list.
ModRead readMod(std::string_view text) {
    PatchOrMod read = readPatchOrMod(text);
    if (read.isMod) return std::move(read.mod);
    ModRead refused;
    refused.errors = std::move(read.patch.errors);
    refused.moreErrors = read.patch.moreErrors;
    if (refused.errors.empty()) {
        refused.errors.push_back({{}, "a mod begins with a [mod] table that names it; this text has none"});
    }
    return refused;
}

PatchOrMod readPatchOrMod(std::string_view text) {
    // Only a TOML text can be a mod; anything else, and TOML that is no mod,
    // the patch reader reads and refuses as it always has.
    if (invalidUtf8At(text) || looksLikeCsv(text)) return {false, readPatch(text), {}};
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error&) {
        // The patch reader gets the whole text again, so the syntax error is reported in its way
        // and not from this exception.
        return {false, readPatch(text), {}};
    }
    // Well-formed TOML without a [mod] table goes on as the table already parsed, with no second
    // parse.
    if (!root.contains(ModKey)) return {false, readTomlPatch(root), {}};
    // The text counts as a mod as soon as it has the key, even if its contents are refused; the
    // errors are then in the mod's read.
    return {true, {}, ModReader().read(root)};
}

}  // namespace voska
