#include "image/ImageFile.h"

namespace voska {

void ImageFile::open(const std::string& name, SystemFile::Access access) {
    setErrorCode(errorCodes::Ok);
    if (file_.isOpen()) {
        setErrorCode(errorCodes::AlreadyOpen);
        return;
    }
    if (const int error = file_.open(name, access); error != 0) {
        openError_ = error;
        setErrorCode(codeOf(error));
        return;
    }
    name_ = name;
    seekTo(0);
    openError_ = 0;
}

void ImageFile::close() {
    if (!file_.isOpen()) {
        setErrorCode(errorCodes::NotOpenOnClose);
        return;
    }
    const int error = file_.close();
    setErrorCode(error != 0 ? codeOf(error) : errorCodes::Ok);
}

void ImageFile::flush() {
    if (!file_.isOpen()) {
        setErrorCode(errorCodes::NotOpenOnWrite);
        return;
    }
    const int error = file_.flush();
    setErrorCode(error != 0 ? codeOf(error) : errorCodes::Ok);
}

}  // namespace voska
