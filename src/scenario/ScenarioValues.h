#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "image/Field.h"
#include "scenario/FieldSlots.h"

namespace voska {

// Values for some or all of the image's fields, by slot: an image gives all
// of them, a patch or a partial dump the ones it names.
class ScenarioValues {
public:
    ScenarioValues() : values_(slotCount()) {}

    const std::optional<FieldValue>& at(std::size_t slot) const { return values_.at(slot); }
    void set(std::size_t slot, FieldValue value) { values_.at(slot) = std::move(value); }
    std::size_t size() const { return values_.size(); }

private:
    std::vector<std::optional<FieldValue>> values_;
};

}  // namespace voska
