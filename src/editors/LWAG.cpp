#include "editors/Editors.h"

namespace voska {

// Still to come: returns at once, and the menu is drawn again.
void LWAG(Console&, std::string) {}

}  // namespace voska
