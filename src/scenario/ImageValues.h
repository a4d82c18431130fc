#pragma once

#include "image/FieldAccess.h"
#include "image/ImageBytes.h"
#include "scenario/ScenarioValues.h"

namespace voska {

// A field of a record as stored, read through the field access.
StoredField readStored(ImageBytes& image, const FieldRef& ref);

// Every field of the image, as the editors show them.
ScenarioValues readAllValues(ImageBytes& image);

}  // namespace voska
