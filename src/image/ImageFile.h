#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "image/ImageBytes.h"
#include "image/SystemFile.h"

namespace voska {

// Random access to the scenario image, one object per user of the file. The
// position is kept here and every access is one positioned read or write
// system call at it, so nothing is buffered in the program and each field
// costs one system call.
class ImageFile : public ImageBytes {
public:
    ImageFile() = default;
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    void open(const std::string& name, SystemFile::Access access = SystemFile::Access::ReadWrite,
              SystemFile::Kinds kinds = SystemFile::Kinds::Any);
    // For reading and writing; or, when the system refuses only the writing
    // (no write permission, a read-only file system, a read-only file on
    // Windows), for reading, so that the values can still be shown:
    // writeRefusal() then says why. Only a regular file or a device, and
    // never waiting: an editor that waits on a FIFO takes no keys.
    void openForEditing(const std::string& name);
    void close();
    bool isOpen() const override { return file_.isOpen(); }
    // Each write reaches the disk before it returns, unless that is turned
    // off for a batch of writes; flush() then brings them all to the disk
    // at once.
    void setFlushEachWrite(bool flush) { flushEachWrite_ = flush; }
    void flush();

    // The system's error number of the last open that failed, 0 if none did.
    int openError() const { return openError_; }
    // Open for reading only: the system's error number that refused the
    // open for writing (0 when it was not asked for, or the file is writable).
    bool isReadOnly() const { return isOpen() && readOnly_; }
    int writeRefusal() const { return isOpen() ? writeRefusal_ : 0; }
    // Which file is open here; nothing when not open, or for a device.
    std::optional<FileIdentity> identity() const { return file_.identity(); }
    // The file's length in bytes (asked of the system, nothing is read);
    // -1 when the object is not open.
    long long size() const { return file_.size(); }
    // Whether the name this object opened still leads to the file it holds
    // open: false once another file has been renamed over that name (as
    // many programs save) or the file has been deleted, when nothing written
    // here would ever reach the file at that name. False when not open.
    bool stillAtName() const { return file_.isOpen() && file_.isAt(name_); }

    // A short human text for an error code, with the system's reason for
    // system error numbers.
    static std::string describe(std::uint8_t code);
    // The system's own reason for one of its error numbers (openError(), or
    // an errorCode() that is none of the codes above), on one line, in the
    // encoding of the user's locale (UTF-8 on Windows).
    static std::string systemReason(int error) { return SystemFile::reason(error); }

private:
    // The writers' lock, taken and let go only by ImageFileLock.
    friend class ImageFileLock;

    Transfer readAt(std::uint32_t offset, char* into, std::size_t size) override {
        return file_.readAt(offset, into, size);
    }
    Transfer writeAt(std::uint32_t offset, const char* bytes, std::size_t size) override {
        return file_.writeAt(offset, bytes, size);
    }
    // An accepted entry must survive a crash of the machine, not only of
    // the program.
    void afterWrite() override {
        if (flushEachWrite_) flush();
    }

    SystemFile file_;
    std::string name_;
    int openError_ = 0;
    bool readOnly_ = false;
    int writeRefusal_ = 0;
    bool flushEachWrite_ = true;
};

}  // namespace voska
