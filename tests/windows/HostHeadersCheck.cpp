// CLI11 and toml++ through the cross build's folder of host headers
// (cmake/HostHeaders.cmake) compile with mingw, warnings on, as voska-image
// needs them to.
#include <CLI/CLI.hpp>
#include <toml++/toml.h>

namespace {

[[maybe_unused]] int parseBoth(int argc, char** argv) {
    CLI::App app{"host headers"};
    std::string file;
    app.add_option("file", file);
    CLI11_PARSE(app, argc, argv);
    const toml::table table = toml::parse("year = 1943");
    return table["year"].value_or(0);
}

}  // namespace
