#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace voska::cli {

// A stream's buffer whose bytes go to a writer (standard output's) in large
// pieces, keeping the first error: a failed write is never lost in a stream
// state that nobody reads.
class WriterBuffer : public std::streambuf {
public:
    using Writer = std::function<int(std::string_view)>;
    explicit WriterBuffer(Writer writer);

    // The first error of a write, 0 when every write landed.
    int error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    void drain();

    Writer writer_;
    std::string pending_;
    int error_ = 0;
};

}  // namespace voska::cli
