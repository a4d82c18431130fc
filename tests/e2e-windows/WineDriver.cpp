/*
 * Builds the options that run the editor through wine and waits for its screens. Options from
 * wineOptions go to one of the start functions, the menu one building on the prompt one. Both
 * record a test failure and return null when the screen does not come, so a caller checks the
 * pointer before using it.
 */
#include "e2e-windows/WineDriver.h"

#include <gtest/gtest.h>

#include <termios.h>

namespace voska::e2e {

namespace {

// How long the output must stay quiet before a screen counts as settled.
constexpr auto QuietTime = 300ms;

}  // namespace

SessionOptions wineOptions(const Workspace& workspace) {
    SessionOptions options = workspace.options("xterm-256color");
    options.wrapper = {"wine"};
    options.environment = {
        {"WINEPREFIX", VOSKA_WINE_PREFIX},
        {"WINEDEBUG", "-all"},
        {"WINEDLLOVERRIDES", "mscoree,mshtml="},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
    };
    return options;
}

// Canonical mode alone decides; the echo flag is not looked at.
bool inRawMode(const PtySession& s) { return (s.currentSettings().c_lflag & ICANON) == 0; }

std::unique_ptr<PtySession> startWineAtPrompt(const SessionOptions& options) {
    auto session = std::make_unique<PtySession>(options);
    if (!session->waitFor([&] { return showsFilePrompt(*session) && inRawMode(*session); })) {
        ADD_FAILURE() << "no file prompt under wine\n" << session->screenText();
        return nullptr;
    }
    return session;
}

std::unique_ptr<PtySession> startWineAtMenu(const SessionOptions& options, const std::string& name) {
    auto session = startWineAtPrompt(options);
    if (!session) return nullptr;
    if (!enterName(*session, name)) {
        ADD_FAILURE() << "no menu after the file name under wine\n" << session->screenText();
        return nullptr;
    }
    return session;
}

bool settleWith(PtySession& s, const std::function<bool()>& condition) {
    // Taken before the first wait, so time spent there shortens what is left for the quiet rounds.
    const auto deadline = std::chrono::steady_clock::now() + WaitBound;
    if (!s.waitFor(condition)) return false;
    while (std::chrono::steady_clock::now() < deadline) {
        // Growing output ends a round early and starts another. An unchanged size after 300 ms
        // means quiet, and the condition is tested again because later output may have undone it.
        const std::size_t seen = s.output().size();
        s.waitFor([&] { return s.output().size() != seen; }, QuietTime);
        if (s.output().size() == seen) return condition();
    }
    return false;
}

}  // namespace voska::e2e
