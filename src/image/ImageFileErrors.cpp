/*
 * Turns an outcome code into words for the user: the program's own codes get fixed phrases, with
 * one phrase shared by the three not-open codes, and the rest are looked up as system error
 * numbers.
 */
#include "image/ImageFile.h"

namespace voska {

std::string ImageFile::describe(std::uint8_t code) {
    switch (code) {
    case errorCodes::Ok: return "no error";
    case errorCodes::NotOpenOnClose:
    case errorCodes::NotOpenOnWrite:
    case errorCodes::NotOpenOnRead: return "the file is not open";
    case errorCodes::TextTooLong: return "a text without its end";
    case errorCodes::EndOfFile: return "the end of the file";
    case errorCodes::AlreadyOpen: return "the file is already open";
    case errorCodes::ShortWrite: return "the system wrote fewer bytes than asked";
    default: return systemReason(code);
    }
}

}  // namespace voska
