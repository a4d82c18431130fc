#pragma once

#include <optional>
#include <string>

namespace voska::bench {

// One terminal type's terminfo entry, loaded while the object lives.
class TerminfoEntry {
public:
    explicit TerminfoEntry(const std::string& term);
    ~TerminfoEntry();
    TerminfoEntry(const TerminfoEntry&) = delete;
    TerminfoEntry& operator=(const TerminfoEntry&) = delete;

    // A string capability as stored ("kcuf1": what Right sends), nothing
    // when the type lacks it.
    std::optional<std::string> string(const char* capability) const;
    // A boolean capability ("bce").
    bool flag(const char* capability) const;
    // The capability with up to two parameters filled in, without padding.
    std::optional<std::string> format(const char* capability, int first, int second = 0) const;

private:
    void* previous_ = nullptr;
    void* own_ = nullptr;
    int fd_ = -1;
};

}  // namespace voska::bench
