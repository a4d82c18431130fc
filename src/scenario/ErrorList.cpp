/*
 * Collects errors in any order and sorts and cuts them only when the buffer reaches twice the
 * limit, which keeps adding cheap.
 */
#include "scenario/ErrorList.h"

#include <algorithm>

namespace voska {

void ErrorList::add(TextPosition at, std::string message) {
    errors_.push_back({at, std::move(message)});
    if (errors_.size() >= 2 * ListedErrors) keepEarliest();
}

void ErrorList::keepEarliest() {
    std::stable_sort(errors_.begin(), errors_.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    if (errors_.size() <= ListedErrors) return;
    // With 200 held, 100 are dropped and counted; none of them could return to the earliest 100.
    more_ += errors_.size() - ListedErrors;
    errors_.resize(ListedErrors);
}

std::vector<Diagnostic> ErrorList::take(std::size_t& more) {
    keepEarliest();
    // Added to the caller's count, not assigned.
    more += more_;
    more_ = 0;
    std::vector<Diagnostic> taken = std::move(errors_);
    errors_.clear();
    return taken;
}

}  // namespace voska
