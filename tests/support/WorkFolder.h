#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voska::test {

// A fresh temporary folder of files named within it, removed with the
// object: for commands that read and write several files at once.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& prefix = "voska-work-");
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    // The file's bytes written whole, or read whole ("" when it is missing).
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        return write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace voska::test
