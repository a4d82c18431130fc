#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "image/ImageBytes.h"
#include "scenario/ModApply.h"
#include "scenario/ModFold.h"

namespace voska::cli {

// What apply, unapply and status say of mods, each mod named by what it
// says it is and by its file, all outside text printable.

// "Long-range escorts" 1.1 (escorts.toml)
std::string modTitle(const Mod& mod, const std::string& file);

// The plan's conflicts, each at its place in the file of the mod whose
// value it is ("FILE:LINE:COLUMN: conflict: ..."), the first ListedErrors
// of them and then how many more; warnings instead when --ours or --theirs
// resolved them. `files` are the mods' files, as the fold numbers them.
void reportConflicts(Output& io, const std::vector<std::string>& files, const Mod& mod, const ModPlan& plan,
                     ModDirection direction);

// The fields mods set to different values, as a table: the field, each
// mod's value ("-" where a mod does not set it) and the image's.
void reportCollisions(Output& io, const std::vector<std::string>& files, const std::string& image,
                      const ModFold& fold, ImageBytes& current);

// Of each mod made on another image than the one it meets (its base's
// SHA-256 is neither the image's nor that of the image with the mods
// before it in the list), that it is, and how many of its fields found
// their base.
// `bytes` are the image's, its whole file when `whole`; a longer file's
// SHA-256 is not compared, and that is said.
void tellBases(Output& io, std::span<const Mod> mods, const std::vector<std::string>& files,
               const std::string& image, const std::string& bytes, bool whole);

// Every field of the plan, one line each, as a dry run shows it: what is
// written, what is there already, and how each conflict was resolved.
void showModPlan(Output& io, const std::vector<std::string>& files, const Mod& mod, const ModPlan& plan);

}  // namespace voska::cli
