/*
 * Gives file names the form messages and pages show, with "-" spelled out as standard input.
 */
#include "cli/FileNames.h"

#include "text/PrintableText.h"

namespace voska::cli {

std::string shownName(const std::string& name) { return printableText(inputName(name)); }

std::string inputName(const std::string& name) { return name == StandardStream ? "(standard input)" : name; }

}  // namespace voska::cli
