/*
 * Builds the notice from the measured size and cuts it to fit.
 */
#include "console/SizeNotice.h"

#include <algorithm>

namespace voska {

std::string sizeNoticeText(int width, int height) {
    std::string text = "Please make the terminal at least 80 x 25; it is " + std::to_string(width) + " x " +
                       std::to_string(height) + ".";
    // Width 20 keeps 19 characters; width 0 or 1 keeps none.
    text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(width - 1, 0))));
    return text;
}

}  // namespace voska
