#include "image/ImageFile.h"

#include <cerrno>

namespace voska {

namespace {

// The errors with which a system refuses writing to a file it would let be
// read (a program running from it is one); any other (no such file, a
// folder, a lock) refuses reading as well.
bool refusesWritingOnly(int error) {
#ifdef ETXTBSY
    if (error == ETXTBSY) return true;
#endif
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

void ImageFile::open(const std::string& name, SystemFile::Access access, SystemFile::Kinds kinds) {
    setErrorCode(errorCodes::Ok);
    if (file_.isOpen()) {
        setErrorCode(errorCodes::AlreadyOpen);
        return;
    }
    if (const int error = file_.open(name, access, kinds); error != 0) {
        openError_ = error;
        setErrorCode(codeOf(error));
        return;
    }
    name_ = name;
    seekTo(0);
    openError_ = 0;
    readOnly_ = access == SystemFile::Access::ReadOnly;
    writeRefusal_ = 0;
}

void ImageFile::openForEditing(const std::string& name) {
    constexpr SystemFile::Kinds Kinds = SystemFile::Kinds::FileOrDevice;
    open(name, SystemFile::Access::ReadWrite, Kinds);
    if (isOpen() || !refusesWritingOnly(openError_)) return;
    const int refusal = openError_;
    open(name, SystemFile::Access::ReadOnly, Kinds);
    if (!isOpen()) {
        // Not even readable: the first refusal is the one to tell; one of
        // another sort (a FIFO, a file gone meanwhile) tells more.
        if (refusesWritingOnly(openError_)) {
            openError_ = refusal;
            setErrorCode(codeOf(refusal));
        }
        return;
    }
    writeRefusal_ = refusal;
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
