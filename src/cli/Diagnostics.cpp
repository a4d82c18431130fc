#include "cli/Diagnostics.h"

#include <algorithm>
#include <ostream>

#include "cli/FileNames.h"
#include "text/PrintableText.h"

namespace voska::cli {

void reportDiagnostics(Output& io, const std::string& file, const std::vector<Diagnostic>& diagnostics,
                       const char* kind, std::size_t more) {
    const std::string name = shownName(file);
    const std::size_t listed = std::min(diagnostics.size(), ListedErrors);
    for (std::size_t i = 0; i < listed; ++i) {
        const Diagnostic& d = diagnostics[i];
        // The messages quote the text's own words, which are kept printable
        // there; this is the last guard before the terminal.
        io.err << name << ':' << d.at.line << ':' << d.at.column << ": " << kind << ": " << printableText(d.message)
               << '\n';
    }
    more += diagnostics.size() - listed;
    if (more > 0) io.err << name << ": ... and " << more << " more " << kind << (more == 1 ? "" : "s") << '\n';
}

}  // namespace voska::cli
