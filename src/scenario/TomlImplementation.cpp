// toml++'s compiled part, built here from the headers alone, so that the
// program needs no library of it (and a cross build needs only the headers).
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
