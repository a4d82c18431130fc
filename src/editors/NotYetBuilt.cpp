#include "editors/Editors.h"

// Editors that are still to come return at once; the menu is drawn again.
namespace voska {

void AC(Console&, std::string) {}
void LWAG(Console&, std::string) {}
void USAG(Console&, std::string) {}
void TARGET(Console&, std::string) {}
void FD(Console&, std::string) {}
void FO(Console&, std::string) {}
void FR(Console&, std::string) {}
void MISC(Console&, std::string) {}

}  // namespace voska
