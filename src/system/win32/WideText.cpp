/*
 * Converts between UTF-8 and the wide strings of Windows by calling the system's conversion twice,
 * first for the length and then to fill a string of exactly that size. wideName and wideText share
 * one helper and differ in its flags and in what a failure becomes; the program's arguments pass
 * through utf8Of.
 */
#include "system/win32/WideText.h"

#include <windows.h>
#include <shellapi.h>

namespace voska {

namespace {

std::optional<std::wstring> wideOf(std::string_view utf8, DWORD flags) {
    // Needed because the system call refuses a length of 0, which would then look like invalid
    // text.
    if (utf8.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

}  // namespace

std::optional<std::wstring> wideName(std::string_view utf8) { return wideOf(utf8, MB_ERR_INVALID_CHARS); }

std::wstring wideText(std::string_view utf8) { return wideOf(utf8, 0).value_or(std::wstring()); }

std::string utf8Of(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr,
                            nullptr);
    }
    return text;
}

std::vector<std::string> commandLineArguments() {
    std::vector<std::string> list;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return list;
    // Cleared at the first "--", so in "-- /?" the second argument stays as typed.
    bool options = true;
    for (int i = 1; i < count; ++i) {
        std::string argument = utf8Of(wide[i]);
        if (argument == "--") options = false;
        list.push_back(options && argument == "/?" ? std::string("--help") : std::move(argument));
    }
    LocalFree(wide);
    return list;
}

}  // namespace voska
