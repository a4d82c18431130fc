/*
 * Tells for each mod in a list whether an image holds its values. It loads the mods in the order
 * given, then the image, has modStatuses judge them together, and prints a line for each mod, with
 * the differing fields below a partly applied one. Nothing is written to the image. The exit
 * status sums it up: Success only when every mod is applied.
 */
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/FileNames.h"
#include "cli/Inputs.h"
#include "cli/ModMessages.h"
#include "cli/SameFile.h"
#include "image/MemoryImage.h"
#include "scenario/ExactValue.h"
#include "scenario/ModApply.h"
#include "text/Counted.h"

namespace voska::cli {

namespace {

// The arguments the program was given: bound by setUpStatus, read by runStatus.
StatusArguments Given;


// A mod's state in a few words: applied, partly applied, not applied.
std::string stateText(const Mod& mod, const ModStatus& status) {
    const std::size_t all = mod.fields.size();
    std::string text;
    switch (status.state) {
    case ModState::Applied: text = "applied"; break;
    // With two of five fields differing this reads "partly applied: 2 of its 5 fields differ".
    case ModState::PartlyApplied:
        text = "partly applied: " + std::to_string(status.differing.size()) + " of its " + countedFields(all) +
               (status.differing.size() == 1 ? " differs" : " differ");
        break;
    case ModState::NotApplied:
        text = all == 1 ? "not applied: its field does not hold its value"
                        : "not applied: none of its " + countedFields(all) + " holds its value";
        break;
    }
    // Added whatever the state, as an applied mod too can have fields a later mod has changed.
    if (status.carried > 0) {
        text += " (" + countedFields(status.carried) + " changed since by a later mod made on top of it)";
    }
    return text;
}

// A field that does not hold the mod's value, and what it holds instead.
std::string differingText(const Mod& mod, const ModStep& step) {
    const ModField& field = mod.fields[step.field];
    const std::string path = slotPath(field.slot);
    // Take means the field is still at its base, so the mod's value could simply go in; any other
    // step here is worded as holding a third value.
    if (step.merge == FieldMerge::Take) {
        return path + " holds its base value " + exactToml(field.base) + "; the mod sets " + exactToml(field.value);
    }
    return path + " holds " + exactToml(step.image) + ": neither the mod's value " + exactToml(field.value) +
           " nor its base " + exactToml(field.base);
}

}  // namespace

int status(const StatusArguments& args, Output& io) {
    std::vector<std::string> inputs = args.mods;
    inputs.push_back(args.image);
    // The empty output stands for standard output, which must not be redirected into one of the
    // mods or the image.
    if (!fewEnoughMods(args.mods.size(), io) || !inputsReadOnce(inputs, io) || !outputIsNoInput({}, inputs, io)) {
        return Trouble;
    }
    std::vector<Mod> mods;
    for (const std::string& name : args.mods) {
        std::optional<Mod> mod = loadMod(name, io);
        if (!mod) return Trouble;
        mods.push_back(std::move(*mod));
    }
    std::optional<LoadedImage> loaded = loadImage(args.image, io);
    if (!loaded) return Trouble;
    MemoryImage image(std::move(loaded->bytes));
    // The result is in step with `mods`: statuses[m] belongs to mods[m], and so does args.mods[m].
    const std::vector<ModStatus> statuses = modStatuses(mods, image);
    bool allApplied = true;
    std::size_t listed = 0;
    for (std::size_t m = 0; m < mods.size(); ++m) {
        const ModStatus& state = statuses[m];
        io.out << modTitle(mods[m], args.mods[m]) << ": " << stateText(mods[m], state) << '\n';
        allApplied = allApplied && state.state == ModState::Applied;
        // A mod not applied at all gets no list, since its line already says that none of its
        // fields holds its value.
        if (state.state != ModState::PartlyApplied) continue;
        for (const ModStep& step : state.differing) {
            // The limit is shared by all the mods. Were it 3, a mod with two differing fields and
            // a next one with four would list two and one, and the last line would count 3 more.
            if (++listed <= ListedErrors) io.out << "  " << differingText(mods[m], step) << '\n';
        }
    }
    if (listed > ListedErrors) io.out << "... and " << countedFields(listed - ListedErrors) << " more differ\n";
    return allApplied ? Success : Found;
}

void setUpStatus(CLI::App& command) {
    Given = {};
    footer(command, "Exit status 0 when every mod is applied, 1 when any is partly or not applied, 2 on trouble.");
    filesThenFile(command, "MOD", Given.mods, "the mods, in the order they were applied", "IMAGE", Given.image,
                  "the scenario image");
}

int runStatus(Output& io) { return status(Given, io); }

}  // namespace voska::cli
