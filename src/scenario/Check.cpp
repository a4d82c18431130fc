#include "scenario/Check.h"

#include <cstdint>

#include "image/ImageModel.h"
#include "scenario/ImageValues.h"
#include "text/Cp437.h"
#include "scenario/TextForms.h"
#include "scenario/ValueNotes.h"

namespace voska {

namespace {

std::string rangeText(const FieldRange& range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

}  // namespace

std::vector<std::string> checkImage(MemoryImage& image) {
    std::vector<std::string> findings;
    const long long size = image.size();
    if (size < ImageSize) {
        // The field nearest the start that the image does not hold whole.
        std::size_t first = 0;
        std::uint32_t firstOffset = UINT32_MAX;
        for (std::size_t slot = 0; slot < slotCount(); ++slot) {
            const FieldRef ref = refOf(slot);
            if (ref.offset() + ref.field->width > static_cast<unsigned long long>(size) && ref.offset() < firstOffset) {
                first = slot;
                firstOffset = ref.offset();
            }
        }
        findings.push_back("the image holds " + std::to_string(size) + " bytes, a scenario image " +
                           std::to_string(ImageSize) + ": it ends in or before " + slotPath(first));
    }
    const ScenarioValues none;
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const FieldRef ref = refOf(slot);
        const StoredField stored = readStored(image, ref);
        const std::string path = slotPath(slot);
        if (ref.field->isName()) {
            // A name cut off by the end of the image, not by its NUL.
            const std::string& name = std::get<std::string>(stored.value);
            if (!stored.whole && ref.offset() < static_cast<unsigned long long>(size)) {
                findings.push_back(path + " = " + tomlString(cp437ToUtf8(name)) + ": no NUL ends it within its " +
                                   std::to_string(ref.field->width) + " bytes; the image ends first");
            }
            continue;
        }
        const long long value = std::get<long long>(stored.value);
        if (!stored.whole || ref.field->range.contains(value)) continue;
        std::string finding = path + " = " + std::to_string(value) + ": ";
        if (ref.field->code != FieldCode::None) {
            finding += valueNote(none, slot, stored.value) + "; ";
        }
        findings.push_back(finding + "the editor stores " + rangeText(ref.field->range));
    }
    return findings;
}

}  // namespace voska
