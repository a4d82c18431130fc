#include "editors/Editors.h"

namespace voska {

// Still to come: returns at once, and the menu is drawn again.
void MISC(Console&, std::string) {}

}  // namespace voska
