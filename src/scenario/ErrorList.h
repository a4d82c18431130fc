#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scenario/TextPosition.h"

namespace voska {

// A message about a place in a text.
struct Diagnostic {
    TextPosition at;
    std::string message;
};

// A text of millions of faults is told by its first ones and a count: the
// errors kept are the first this many in the text's order.
inline constexpr std::size_t ListedErrors = 100;

// The errors a reader finds, kept as they are added: the earliest
// ListedErrors in the text's order and a count of the rest, never more than
// twice that many held, so that memory stays bounded however many the text
// holds. Every reader of a text (patches, CSV, mods) keeps its errors here.
class ErrorList {
public:
    void add(TextPosition at, std::string message);
    bool empty() const { return errors_.empty(); }
    // The errors kept, in the text's order, and how many more there were.
    std::vector<Diagnostic> take(std::size_t& more);

private:
    void keepEarliest();

    std::vector<Diagnostic> errors_;
    std::size_t more_ = 0;
};

}  // namespace voska
