/*
 * Makes a mod from two images and writes mods as text. exactDifferences compares the images slot
 * by slot; makeMod adds the digest and program version to the caller's info, checks it, has
 * writeMod produce the text and lists the differing bytes that no field covers. writeMod takes the
 * values of both images as well, for the notes beside the fields.
 */
#include "scenario/ModWrite.h"

#include <stdexcept>

#include "image/ImageModel.h"
#include "image/MemoryImage.h"
#include "scenario/ExactValue.h"
#include "scenario/ImageValues.h"
#include "scenario/TextForms.h"
#include "scenario/ValueNotes.h"
#include "system/Version.h"
#include "system/digest/Sha256.h"

namespace voska {

namespace {

constexpr std::string_view ModHeading =
    "# A mod of a scenario image. `voska-image apply` takes it into any image,\n"
    "# field by field: a field still at its base gets the mod's value, one\n"
    "# changed since is a conflict. Each field holds the value the mod sets and\n"
    "# the base it was made over, so the mod can be taken out again.\n";

// Puts the value's note first, then the base's, falling back on the plain base where it has no
// note: a noted value over base 3 ends in "; base 3". With neither noted, the line gets no
// comment.
std::string note(const ScenarioValues& baseValues, const ScenarioValues& modValues, const ModField& field) {
    const std::string value = valueNote(modValues, field.slot, field.value);
    const std::string base = valueNote(baseValues, field.slot, field.base);
    if (value.empty() && base.empty()) return {};
    return "  # " + (value.empty() ? "" : value + "; ") + "base " + (base.empty() ? exactToml(field.base) : base);
}

// Only a short image is refused; one with further bytes after the fields passes.
void requireWhole(std::string_view image, const char* which) {
    if (image.size() < static_cast<std::size_t>(ImageSize)) {
        throw std::invalid_argument(std::string(which) + " image holds " + std::to_string(image.size()) +
                                    " bytes, fewer than a scenario image's fields");
    }
}

}  // namespace

std::vector<ModField> exactDifferences(std::string_view base, std::string_view modded) {
    requireWhole(base, "the base");
    requireWhole(modded, "the modded");
    MemoryImage from{std::string(base)};
    MemoryImage to{std::string(modded)};
    std::vector<ModField> fields;
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        FieldValue was = readExact(from, slot);
        FieldValue now = readExact(to, slot);
        // Slots go upwards, so the fields come out in the image's order. The position is left
        // empty, as no text has been read.
        if (was != now) fields.push_back({slot, std::move(now), std::move(was), {}});
    }
    return fields;
}

MadeMod makeMod(std::string_view base, std::string_view modded, ModInfo info) {
    MadeMod made;
    made.mod.fields = exactDifferences(base, modded);
    // Replaces whatever digest the caller's info held, and is taken over all of the base given,
    // not just its fields.
    info.baseSha256 = sha256Hex(base);
    info.programVersion = Version;
    // Checked after the two members above are set and before any text is written, so an empty name
    // throws here instead of giving a mod that its reader refuses.
    if (std::optional<std::string> problem = modInfoProblem(info)) throw std::invalid_argument(*problem);
    made.mod.info = std::move(info);
    MemoryImage from{std::string(base)};
    MemoryImage to{std::string(modded)};
    made.text = writeMod(made.mod, readAllValues(from), readAllValues(to));
    // A mod carries a name's every byte, those after its NUL too: only the
    // bytes outside every field are left out of it.
    for (const ByteRun& run : unshownDifferences(base, modded)) {
        if (!run.name) made.outside.push_back(run);
    }
    return made;
}

// The fields must be in the image's order: a record whose fields were apart would get its table
// heading twice, which TOML does not allow.
std::string writeMod(const Mod& mod, const ScenarioValues& baseValues, const ScenarioValues& modValues) {
    const ModInfo& info = mod.info;
    std::string out(ModHeading);
    out += "\n[mod]\n";
    // Keys with empty texts are written too; the reader takes them for all but the name.
    for (const ModInfoKey& key : modInfoKeys()) {
        out += std::string(key.key) + " = " + tomlString(info.*(key.member)) + "\n";
    }
    const RecordKind* kind = nullptr;
    int record = 0;
    for (const ModField& field : mod.fields) {
        const FieldRef ref = refOf(field.slot);
        // Both are compared, since two kinds can follow each other with the same record number;
        // the null kind makes the first field open a table.
        if (ref.kind != kind || ref.record != record) {
            kind = ref.kind;
            record = ref.record;
            out += "\n# " + recordNote(modValues, *kind, record) + "\n" + tableHeading(*kind, record) + "\n";
        }
        out += std::string(ref.field->key) + " = { value = " + exactToml(field.value) +
               ", base = " + exactToml(field.base) + " }" + note(baseValues, modValues, field) + "\n";
    }
    return out;
}

}  // namespace voska
