// Placeholder until the curses backend lands.
#include "console/CursesTerminal.h"

namespace voska {
struct CursesTerminal::State {};
CursesTerminal::CursesTerminal() : state_(std::make_unique<State>()) {}
CursesTerminal::~CursesTerminal() = default;
void CursesTerminal::show(const Screen&, int, int) {}
std::optional<PcKey> CursesTerminal::readKey(int) { return std::nullopt; }
void CursesTerminal::discardTypeAhead() {}
void CursesTerminal::finish(const Screen&) {}
}  // namespace voska
