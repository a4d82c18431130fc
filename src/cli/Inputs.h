#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "image/ImageBytes.h"
#include "image/ImageModel.h"
#include "scenario/Mod.h"
#include "scenario/Patch.h"
#include "scenario/ScenarioValues.h"

namespace voska::cli {

// A command's inputs, read: each file's bytes up to a limit that its use
// sets, then what they hold (a patch, an image, a text form). Every failure
// is said on standard error with the file's name.

// A file's bytes up to a limit, or the system's reason it could not be
// read; `cut` when the file went on past the limit. Binary on every system.
struct FileBytes {
    std::string bytes;
    bool cut = false;
    std::optional<std::string> failure;
};
FileBytes readFile(const std::string& name, std::size_t limit);

// How much of an image is read: every field and the longest text read at
// the last name lie in these, so a longer file (or a device without end) is
// read no further.
inline constexpr std::size_t ImageReach = static_cast<std::size_t>(ImageSize) + TextWindow;

// A patch or a dump, or an image or a dump: a text is refused past this,
// twelve times the longest whole dump. Its reading takes up to 66 bytes of
// memory for each of its own (arrays nested as deep as TOML allows), so
// that no text costs 100 MB.
inline constexpr std::size_t TextLimit = 1280u << 10;
FileBytes readText(const std::string& name);
// Why a text past the limit is refused.
std::string textTooLong();

// Says on standard error that an image is shorter than the fields reach,
// when it is; true when it is whole.
bool noteShortImage(const std::string& name, std::size_t size, Output& io);

// The refusals of a file where an image must be, each said on standard
// error with the file's name; `why` ends the too-long one.
void sayShortImage(const std::string& name, long long size, Output& io);
void sayTextNotImage(const std::string& name, Output& io);
void sayTooLongForImage(const std::string& name, Output& io, std::string_view why = {});

// What goes where apply takes a patch, told apart by the content: a patch
// (a dump, a part of one, a CSV), a mod (a TOML text with a [mod] table),
// or an image, read as all of its fields as its dump would give them.
struct LoadedChange {
    enum class Kind { Patch, Mod, Image };
    Kind kind = Kind::Patch;
    Patch patch;  // a patch's fields, or an image's
    Mod mod;
};
std::optional<LoadedChange> loadChange(const std::string& name, Output& io);

// A mod; a patch or an image is refused, with the reason.
std::optional<Mod> loadMod(const std::string& name, Output& io);

// The most mods one command reads: each holds up to every field, the fold
// of several keeps each one's values, and the table of their collisions
// gives each a column. False, with the reason said, past it.
inline constexpr std::size_t MostMods = 100;
bool fewEnoughMods(std::size_t count, Output& io);

// An image or a text form, told apart by the one rule (scenario/TextOrImage.h).
// A text gives the fields it names; an image all of them, and its bytes.
// With `orMod`, a mod is taken too, and given as it is (its values left
// out: a mod's are exact, and the command decides how to show them).
struct LoadedValues {
    ScenarioValues values;
    bool isText = false;
    std::string bytes;  // an image's, as read
    std::optional<Mod> mod;
};
std::optional<LoadedValues> loadImageOrText(const std::string& name, Output& io, bool orMod = false);

// An image to read, refused when it is a text form; a short one is said so.
struct LoadedImage {
    std::string bytes;
};
std::optional<LoadedImage> loadImage(const std::string& name, Output& io);

// An image's whole file, for its digest or its copy: a scenario image is
// some 45 KB, and a file longer than this is read no further.
inline constexpr std::size_t WholeImageLimit = 1u << 20;

// An image that a mod is made of, or a copy made from: the whole file, and
// whole: refused, with the reason said, when it is a text form, shorter
// than the fields reach or longer than WholeImageLimit. `anyLength` takes
// a shorter one, for the caller to tell (the empty base git gives a merge
// of two files added apart).
std::optional<LoadedImage> loadWholeImage(const std::string& name, Output& io, bool anyLength = false);

}  // namespace voska::cli
