#pragma once

#include <memory>

#include "console/win32/ConsoleHost.h"

namespace voska {

// The program's own console: a screen buffer of the editor's own, made
// active so that the user's console comes back as it was on every way out
// (ConsoleRescue), and the console's input, keys one by one without echo.
// Throws ConsoleError when there is no console to run in.
class SystemConsole : public ConsoleHost {
public:
    SystemConsole();
    ~SystemConsole() override;
    SystemConsole(const SystemConsole&) = delete;
    SystemConsole& operator=(const SystemConsole&) = delete;

    std::optional<ConsoleWindow> window() override;
    COORD largestWindow() override;
    bool setBufferSize(int width, int height) override;
    bool setWindow(int left, int top, int width, int height) override;
    void writeCells(const ConsoleCellArray& cells, int left, int top) override;
    void clear() override;
    void writeText(const std::wstring& text, int left, int top) override;
    void setCursor(int left, int top) override;
    bool waitForInput(DWORD timeoutMs) override;
    std::vector<INPUT_RECORD> readInput() override;
    void discardInput() override;
    void restoreUser() override;
    void writeClosing(const std::wstring& text) override;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace voska
