/*
 * Turns a whole image into a patch with one entry per slot, in slot order, so that an image can be
 * applied like a written patch.
 */
#include "scenario/ImagePatch.h"

#include "image/MemoryImage.h"
#include "scenario/ImageValues.h"

namespace voska {

Patch imagePatch(std::string_view image) {
    MemoryImage bytes{std::string(image)};
    const ScenarioValues values = readAllValues(bytes);
    Patch patch;
    patch.entries.reserve(values.size());
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        patch.entries.push_back({slot, *values.at(slot), {1, static_cast<int>(refOf(slot).offset()) + 1}});
    }
    return patch;
}

}  // namespace voska
