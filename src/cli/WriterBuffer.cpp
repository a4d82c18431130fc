/*
 * A stream buffer that gathers output into pieces of at least PieceSize bytes for a writer
 * function; what is left over waits for a sync.
 */
#include "cli/WriterBuffer.h"

namespace voska::cli {

namespace {

constexpr std::size_t PieceSize = 1 << 16;

}  // namespace

WriterBuffer::WriterBuffer(Writer writer) : writer_(std::move(writer)) { pending_.reserve(PieceSize); }

WriterBuffer::int_type WriterBuffer::overflow(int_type ch) {
    // An end-of-file argument carries no character; the answer must be another value, as eof would
    // mean failure.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    pending_.push_back(traits_type::to_char_type(ch));
    if (pending_.size() >= PieceSize) drain();
    return ch;
}

std::streamsize WriterBuffer::xsputn(const char* bytes, std::streamsize count) {
    pending_.append(bytes, static_cast<std::size_t>(count));
    if (pending_.size() >= PieceSize) drain();
    // Reports success even after a failed write; the error comes out at sync.
    return count;
}

int WriterBuffer::sync() {
    drain();
    return error_ == 0 ? 0 : -1;
}

void WriterBuffer::drain() {
    // After a failure nothing more is written: the output is already broken.
    if (!pending_.empty() && error_ == 0) error_ = writer_(pending_);
    pending_.clear();
}

}  // namespace voska::cli
