#pragma once

#include <memory>
#include <string>

#include "e2e/ShellDriver.h"

namespace voska::e2e {

// The Windows build's editor (VOSKA_EDITOR_PATH) under wine in the e2e
// harness: wine's console turns the terminal's bytes into console key events
// and draws the console's cells with escape sequences. Wine runs headless in
// the tests' own prefix (VOSKA_WINE_PREFIX), whose server the ctest fixture
// keeps running. The terminal type is pinned to xterm-256color: wine's
// console does not decode every terminal's forms of Home and End.
SessionOptions wineOptions(const Workspace& workspace);

// Whether the program has the terminal in raw mode: keys sent before that
// would be echoed and held by the line discipline.
bool inRawMode(const PtySession& s);

// Starts the editor under wine and waits for the file prompt and raw mode.
std::unique_ptr<PtySession> startWineAtPrompt(const SessionOptions& options);
std::unique_ptr<PtySession> startWineAtMenu(const SessionOptions& options, const std::string& name = ImageName);

// Reads output until the condition holds and then no more output comes for
// a while: wine's console draws an update in several writes.
bool settleWith(PtySession& s, const std::function<bool()>& condition);

}  // namespace voska::e2e
