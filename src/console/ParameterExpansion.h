#pragma once

#include <string>

namespace voska {

// A parameterised terminfo string with its parameters filled in, for the
// one or two numbers a move, an erase or a colour takes; empty when the
// string cannot be expanded. The terminfo library does this (the POSIX
// backend's terminfoExpansion, on tiparm); the cell writer is given it, so
// that the writer stays a pure function of its inputs and links no terminal
// library.
using ParameterExpansion = std::string (*)(const std::string& form, int first, int second);

}  // namespace voska
