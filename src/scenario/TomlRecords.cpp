/*
 * Turns a parsed TOML tree into calls on a sink. walkRecords goes through the root, walkKind
 * settles the kind and record number behind each key, and walkRecord resolves the keys below them
 * to slots. A key or node that does not fit is reported with its position and skipped, so one walk
 * can report several mistakes. Whether a field's node holds the right type of value is left to the
 * sink.
 */
#include "scenario/TomlRecords.h"

#include <charconv>
#include <optional>

#include "image/ImageModel.h"
#include "scenario/FieldSlots.h"
#include "text/PrintableText.h"

namespace voska {

namespace {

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
    // To TOML "1" and "01" are different keys, so taking both would let one table fill the same
    // record twice.
    if (key.empty() || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    // from_chars stops at the first character that is no digit, so "12a" leaves end short of the
    // key's end, and a number too big for int sets ec. "0" and "-3" do get through, and walkKind's
    // range check turns them down.
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

// The record number must already lie in the kind's range: slotOf gets it unchecked here.
void walkRecord(const RecordKind& kind, int record, toml::table& table, TomlFieldSink& sink) {
    for (auto&& [key, node] : table) {
        const Field* field = findField(kind, key.str());
        if (field == nullptr) {
            sink.error(positionOf(key.source()), std::string(kind.key) + " has no field " + quotedText(key.str()) +
                                                     "; its fields are " + keysOf(kind));
            continue;
        }
        sink.field(slotOf(kind, record, *field), node);
    }
}

void walkKind(const toml::key& key, toml::node& node, TomlFieldSink& sink) {
    const RecordKind* kind = findKind(key.str());
    if (kind == nullptr) {
        sink.error(positionOf(key.source()),
                   "the image has no table " + quotedText(key.str()) + "; its tables are " + kindKeys());
        return;
    }
    toml::table* table = node.as_table();
    if (table == nullptr) {
        sink.error(positionOf(node.source()), std::string(kind->key) + " takes a table of " +
                                                  (kind->single() ? "fields" : "records by number") + ", not " +
                                                  std::string(typeName(node.type())));
        return;
    }
    if (kind->single()) {
        walkRecord(*kind, 1, *table, sink);
        return;
    }
    // toml++ keeps a table sorted by key text, not in the order written, so record "10" is walked
    // before "2" and the sink's calls follow that order.
    for (auto&& [recordKey, recordNode] : *table) {
        const std::optional<int> number = recordNumber(recordKey.str());
        if (!number) {
            sink.error(positionOf(recordKey.source()),
                       std::string(kind->key) + ": " + quotedText(recordKey.str()) + " is no record number");
            continue;
        }
        const std::string path = std::string(kind->key) + "." + std::to_string(*number);
        // Checked before the node's type, so a number out of range gives one error whatever stands
        // at it.
        if (*number < 1 || *number > kind->count) {
            sink.error(positionOf(recordKey.source()),
                       path + ": the record numbers run from 1 to " + std::to_string(kind->count));
            continue;
        }
        toml::table* record = recordNode.as_table();
        if (record == nullptr) {
            sink.error(positionOf(recordNode.source()),
                       path + " takes a table of fields, not " + std::string(typeName(recordNode.type())));
            continue;
        }
        walkRecord(*kind, *number, *record, sink);
    }
}

}  // namespace

// toml++ counts lines and columns from 1 as TextPosition does, but a node built in code rather
// than parsed has 0 for both.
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
    // Reached for none, and for a value outside the enumeration.
    return "nothing";
}

void walkRecords(toml::table& root, TomlFieldSink& sink) {
    for (auto&& [key, node] : root) walkKind(key, node, sink);
}

}  // namespace voska
