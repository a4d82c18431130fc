#include "editors/SaveStatus.h"

#include <cstring>

namespace voska {

void SaveStatus::afterOpen(const ImageFile& file) {
    if (file.isOpen()) {
        problem_.reset();
    } else {
        problem_ = std::strerror(file.openError());
    }
}

void SaveStatus::afterWrite(const ImageFile& file) {
    if (!file.isOpen()) {
        // Keep the open's reason: it says why, "not open" does not.
        if (!problem_) problem_ = ImageFile::describe(file.errorCode());
        return;
    }
    if (file.errorCode() == errorCodes::Ok) {
        problem_.reset();
    } else {
        problem_ = ImageFile::describe(file.errorCode());
    }
}

void SaveStatus::draw(Console& console) const {
    if (!problem_) return;
    const int row = console.row();
    const int column = console.column();
    const std::uint8_t color = console.color();
    std::string line = "Changes are not saved: " + *problem_;
    // Stop short of the last cell, whose write would scroll the screen.
    if (line.size() > MaxInputLength) line.resize(MaxInputLength);
    console.locate(Screen::Rows - 1, 0);
    console.setColor(colors::Error, 0);
    console.printText(line);
    console.setColor(color & 15, color >> 4);
    console.locate(row, column);
}

void SaveStatus::erase(Console& console) const {
    if (!problem_) return;
    const int row = console.row();
    const int column = console.column();
    const std::uint8_t color = console.color();
    console.locate(Screen::Rows - 1, 0);
    console.setColor(colors::Blank, 0);
    // The line never reaches the last cell, and writing it would scroll.
    console.printText(std::string(Screen::Columns - 1, ' '));
    console.setColor(color & 15, color >> 4);
    console.locate(row, column);
}

}  // namespace voska
