#include "editors/Editors.h"

namespace voska {

// Still to come: return at once, and the menu is drawn again.
void FD(Console&, std::string) {}
void FO(Console&, std::string) {}
void FR(Console&, std::string) {}

}  // namespace voska
