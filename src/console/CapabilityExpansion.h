#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace voska {

// A parameterised terminfo string expanded with its parameters, by the
// terminfo parameter language (%p1..%p9 %d %2d %02d %x %X %o %c %s %i %+ %-
// %* %/ %m %& %| %^ %= %< %> %! %~ %A %O %{n} %'c' %P %g %? %t %e %; %l %%),
// without the terminfo library, so that the console layer stays pure.
//
// The parameters are numbers only: %s writes a number in decimal and %l
// pushes the length of that text. Variables, static ones (%PA) included,
// live for one expansion. A missing parameter or an empty stack gives 0, a
// division by 0 gives 0, and %c of 0 writes 0x80 as the terminfo library
// does, since a terminal string cannot hold a NUL.
std::string expandCapability(std::string_view capability, std::initializer_list<int> parameters);

}  // namespace voska
