#pragma once

#include <string>

namespace voska {

// What every terminal backend shows, alone on its first line, while the
// terminal is smaller than the 80 x 25 screen; cut to the terminal's width
// less one column, so that it never wraps or scrolls.
std::string sizeNoticeText(int width, int height);

}  // namespace voska
