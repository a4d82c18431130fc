#pragma once

#include <cerrno>
#include <string>

#include "image/ImageFile.h"

namespace voska::test {

// The system's reasons as the screens show them: their texts differ from
// one system to another (and between the languages of Windows).
inline std::string noSuchFileReason() { return ImageFile::systemReason(ENOENT); }
inline std::string diskFullReason() { return ImageFile::systemReason(ENOSPC); }

}  // namespace voska::test
