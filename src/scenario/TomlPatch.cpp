// The TOML form of a patch, read with toml++; its error positions are the
// parser's, and the checks of the model's kinds, records and fields follow.
#include <charconv>

#include <toml++/toml.h>

#include "image/ImageModel.h"
#include "scenario/Patch.h"

namespace voska {

namespace {

TextPosition positionOf(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

std::string_view typeName(toml::node_type type) {
    switch (type) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a text";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a fraction";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time: return "a date or time";
    case toml::node_type::none: break;
    }
    return "nothing";
}

std::string keysOf(const RecordKind& kind) {
    std::string keys;
    for (const Field& field : kind.fields) keys += (keys.empty() ? "" : ", ") + std::string(field.key);
    return keys;
}

std::string kindKeys() {
    std::string keys;
    for (const RecordKind* kind : ImageKinds) keys += (keys.empty() ? "" : ", ") + std::string(kind->key);
    return keys;
}

// A record number as a key: digits without a leading zero.
std::optional<int> recordNumber(std::string_view key) {
    int number = 0;
    if (key.empty() || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

class TomlReader {
public:
    PatchRead read(std::string_view text) {
        toml::table root;
        try {
            root = toml::parse(text);
        } catch (const toml::parse_error& e) {
            out_.error(positionOf(e.source()), "not TOML: " + std::string(e.description()));
            return out_.finish();
        }
        for (auto&& [key, node] : root) readKind(key, node);
        return out_.finish();
    }

private:
    void readKind(const toml::key& key, toml::node& node) {
        const RecordKind* kind = findKind(key.str());
        if (kind == nullptr) {
            out_.error(positionOf(key.source()),
                       "the image has no table \"" + std::string(key.str()) + "\"; its tables are " + kindKeys());
            return;
        }
        toml::table* table = node.as_table();
        if (table == nullptr) {
            out_.error(positionOf(node.source()), std::string(kind->key) + " takes a table of " +
                                                      (kind->single() ? "fields" : "records by number") + ", not " +
                                                      std::string(typeName(node.type())));
            return;
        }
        if (kind->single()) {
            readRecord(*kind, 1, *table);
            return;
        }
        for (auto&& [recordKey, recordNode] : *table) {
            const std::optional<int> number = recordNumber(recordKey.str());
            const std::string path = std::string(kind->key) + "." + std::string(recordKey.str());
            if (!number) {
                out_.error(positionOf(recordKey.source()),
                           path + ": \"" + std::string(recordKey.str()) + "\" is no record number");
                continue;
            }
            if (*number < 1 || *number > kind->count) {
                out_.error(positionOf(recordKey.source()),
                           path + ": the record numbers run from 1 to " + std::to_string(kind->count));
                continue;
            }
            toml::table* record = recordNode.as_table();
            if (record == nullptr) {
                out_.error(positionOf(recordNode.source()),
                           path + " takes a table of fields, not " + std::string(typeName(recordNode.type())));
                continue;
            }
            readRecord(*kind, *number, *record);
        }
    }

    void readRecord(const RecordKind& kind, int record, toml::table& table) {
        for (auto&& [key, node] : table) {
            const Field* field = findField(kind, key.str());
            if (field == nullptr) {
                out_.error(positionOf(key.source()), std::string(kind.key) + " has no field \"" +
                                                         std::string(key.str()) + "\"; its fields are " + keysOf(kind));
                continue;
            }
            const std::size_t slot = slotOf(kind, record, *field);
            const TextPosition at = positionOf(node.source());
            if (const auto* number = node.as_integer()) {
                out_.number(slot, number->get(), at);
            } else if (const auto* text = node.as_string()) {
                out_.name(slot, text->get(), at);
            } else {
                out_.error(at, slotPath(slot) + " takes " + (field->isName() ? "a text in quotes" : "a whole number") +
                                   ", not " + std::string(typeName(node.type())));
            }
        }
    }

    PatchBuilder out_;
};

}  // namespace

PatchRead readTomlPatch(std::string_view text) { return TomlReader().read(text); }

}  // namespace voska
