/*
 * Makes a mod from two images and the texts that describe it, and writes it to a file or to
 * standard output. setUpMod binds the options to one shared set of arguments, which runMod hands
 * to mod, so the command line must be parsed between the two. mod settles the option texts, the
 * file names and the output before it loads an image, and any refusal ends it with Trouble.
 */
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/SameFile.h"
#include "cli/TextOutput.h"
#include "scenario/ModWrite.h"
#include "text/PrintableText.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpMod, read by runMod.
ModArguments Given;

// What the mod says of itself, from its options; nothing, with the reason
// said, when a text is one its reader would refuse (a line end in a name).
std::optional<ModInfo> infoOf(const ModArguments& args, Output& io) {
    // `key` finds the rule for the text and `option` is what the user sees; they can differ, as
    // "version" and --mod-version do. `text` refers into args and copies nothing.
    struct OptionText {
        std::string_view key;
        std::string_view option;
        const std::optional<std::string>& text;
    };
    const OptionText given[] = {{"name", "--name", args.name},
                           {"version", "--mod-version", args.version},
                           {"author", "--author", args.author},
                           {"description", "--description", args.description}};
    ModInfo info;
    for (const OptionText& g : given) {
        // Dereferenced without a test, so each key in the table above must be one that
        // findModInfoKey knows.
        const ModInfoKey& key = *findModInfoKey(g.key);
        // An option left out is checked and stored as an empty text.
        const std::string text = g.text.value_or("");
        if (const std::optional<std::string> problem = modInfoProblem(key, text)) {
            io.err << "voska-image: " << g.option << ": " << printableText(*problem) << '\n';
            return std::nullopt;
        }
        // key.member points to a member of ModInfo, which lets one loop fill them all.
        info.*(key.member) = text;
    }
    return info;
}

}  // namespace

int mod(const ModArguments& args, Output& io) {
    std::optional<ModInfo> info = infoOf(args, io);
    if (!info) return Trouble;
    const std::vector<std::string> inputs = {args.base, args.modded};
    // Comes before the output is opened, so that a clash of names is told while the files are
    // still untouched.
    if (!inputsReadOnce(inputs, io) || !outputIsNoInput(args.output, inputs, io)) return Trouble;
    TextOutput output;
    // Opened ahead of the loading, so that an output that cannot be written is told before the
    // work.
    if (!output.open(args.output, io)) return Trouble;
    // Whole files: the base is known by the digest of all its bytes.
    const std::optional<LoadedImage> base = loadWholeImage(args.base, io);
    if (!base) return Trouble;
    const std::optional<LoadedImage> modded = loadWholeImage(args.modded, io);
    if (!modded) return Trouble;
    const MadeMod made = makeMod(base->bytes, modded->bytes, std::move(*info));
    // Only a warning: the mod is still made, but it cannot carry over these bytes of MODDED.
    if (!made.outside.empty()) {
        io.err << "voska-image: warning: " << shownName(args.base) << " and " << shownName(args.modded)
               << " differ outside every field (" << runsInWords(made.outside)
               << "); a mod holds fields only, so those bytes are not in it\n";
    }
    // A mod without fields is still written and the command can still end in Success.
    if (made.mod.fields.empty()) {
        io.err << "voska-image: warning: no field differs from " << shownName(args.base) << " to "
               << shownName(args.modded) << ": the mod changes nothing\n";
    }
    return output.write(made.text, io) ? Success : Trouble;
}

void setUpMod(CLI::App& command) {
    // Clears what an earlier set-up may have left, so that options not given stay unset.
    Given = {};
    fileArgument(command, "BASE", Given.base, "the image the mod is made on; - reads standard input");
    fileArgument(command, "MODDED", Given.modded, "the same image with the mod's changes");
    optionalText(command, "-o,--output", Given.output,
                 "write to FILE instead of standard output: a new file replaces the old one once complete", "FILE",
                 "file");
    // The one option that must be given; infoOf takes the others as empty when they are missing.
    required(optionalText(command, "--name", Given.name, "the mod's name, as players know it (one line)", "NAME",
                          "mod"));
    optionalText(command, "--mod-version", Given.version, "the mod's version, such as 1.1", "VERSION",
                 "mod version");
    optionalText(command, "--author", Given.author, "who made it", "AUTHOR", "author");
    optionalText(command, "--description", Given.description, "what it does (may span lines)", "TEXT",
                 "description");
    footer(command,
           "The mod holds each field that differs with its value and its base value, and the SHA-256 of BASE.");
}

int runMod(Output& io) { return mod(Given, io); }

}  // namespace voska::cli
