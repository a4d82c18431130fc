#pragma once

// The scenario layer's TOML readers share this walk; toml++ is the layer's
// own, so only its sources include this header.
#include <cstddef>
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "scenario/Patch.h"
#include "scenario/TextPosition.h"

namespace voska {

TextPosition positionOf(const toml::source_region& region);

// "a table", "a whole number" ...: a node's kind in a message.
std::string_view typeName(toml::node_type type);

// What the walk finds: each node that stands at a field's key, and each
// key or node that names nothing of the image.
class TomlFieldSink {
public:
    virtual ~TomlFieldSink() = default;
    virtual void field(std::size_t slot, toml::node& node) = 0;
    virtual void error(TextPosition at, std::string message) = 0;
};

// The root's keys as the image's record kinds, theirs as record numbers (a
// kind of one record holds its fields at once), and theirs as fields. Every
// key that names no kind, record or field is an error, said with the keys
// there are.
void walkRecords(toml::table& root, TomlFieldSink& sink);

// A patch from TOML already parsed, for a reader that parsed it to see
// whether it is one.
PatchRead readTomlPatch(toml::table& root);

}  // namespace voska
