// The TOML form of a patch, read with toml++; its error positions are the
// parser's, and the checks of the model's kinds, records and fields follow.
#include "scenario/Patch.h"
#include "scenario/TomlRecords.h"

namespace voska {

namespace {

class TomlReader : public TomlFieldSink {
public:
    PatchRead read(std::string_view text) {
        toml::table root;
        try {
            root = toml::parse(text);
        } catch (const toml::parse_error& e) {
            out_.error(positionOf(e.source()), "not TOML: " + std::string(e.description()));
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
