/*
 * Reads an image's fields through the field access, going slot by slot to fill one ScenarioValues
 * with the stored values.
 */
#include "scenario/ImageValues.h"

namespace voska {

StoredField readStored(ImageBytes& image, const FieldRef& ref) { return readField(image, *ref.field, ref.record); }

ScenarioValues readAllValues(ImageBytes& image) {
    ScenarioValues values;
    for (std::size_t slot = 0; slot < values.size(); ++slot) values.set(slot, readStored(image, refOf(slot)).value);
    return values;
}

}  // namespace voska
