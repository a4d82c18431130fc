#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/ScriptedTerminal.h"
#include "editors/EntryHistory.h"
#include "support/TempImage.h"

namespace voska::test {

using EditorFunction = void (*)(Console&, std::string, EntryHistory&);

// The screen and cursor at one point of a script.
struct Snapshot {
    Screen screen;
    int row = 0;
    int column = 0;
};

// Runs an editor through a key script against a real temporary image. A
// script ends with the keys that leave the editor, so that it returns by
// itself; snapshot() keeps the screen at chosen points along the way. The
// editors run one after another share one history, as under the shell.
class EditorHarness {
public:
    explicit EditorHarness(const Bytes& image = patternedImage(), std::size_t historyBound = EntryHistory::DefaultBound)
        : before_(image), image_(image), history_(historyBound) {}

    // Keys that arrive when the editor reads them.
    void type(std::string_view text) {
        script_.type(text);
        for (std::size_t i = 0; i < text.size(); ++i) typedAhead_.push_back(false);
    }
    // UTF-8 text as a terminal in a UTF-8 locale sends it, a key a character.
    void typeUtf8(std::string_view text) {
        script_.typeUtf8(text);
        for (const char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) typedAhead_.push_back(false);
        }
    }
    void press(std::uint8_t code) {
        script_.press(PcKey{code, false});
        typedAhead_.push_back(false);
    }
    void pressExtended(std::uint8_t scanCode) {
        script_.pressExtended(scanCode);
        typedAhead_.push_back(false);
    }
    // Keys already waiting before the next prompt, which discards them.
    void typeAhead(std::string_view text) {
        script_.typeAhead(text);
        for (std::size_t i = 0; i < text.size(); ++i) typedAhead_.push_back(true);
    }
    // Runs the action when the editor asks for the key after those queued so far.
    void then(std::function<void()> action) { script_.then(std::move(action)); }
    // Keeps the screen as it is when the editor asks for the next key queued.
    void snapshot() { marks_.push_back(typedAhead_.size()); }

    // True when the editor returned by itself, false when it was still
    // waiting for a key when the script ran out.
    bool run(EditorFunction editor) { return runOn(editor, image_.path()); }
    bool runOnMissingFile(EditorFunction editor) { return runOn(editor, image_.missingPath()); }
    bool runOn(EditorFunction editor, const std::string& path) {
        try {
            editor(console_, path, history_);
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }

    const Snapshot& snap(std::size_t i) const { return snapshots_.at(i); }
    std::size_t snapshotCount() const { return snapshots_.size(); }
    bool allKeysUsed() const { return script_.exhausted(); }

    const Console& console() const { return console_; }
    EntryHistory& history() { return history_; }
    const TempImage& image() const { return image_; }
    const Bytes& before() const { return before_; }
    Bytes after() const { return image_.read(); }
    std::vector<std::size_t> changed() const { return changedOffsets(before_, image_.read()); }

private:
    // Between the console and the script: counts the keys handed out and
    // takes the marked snapshots as the editor asks for the next one.
    class Recorder : public Terminal {
    public:
        explicit Recorder(EditorHarness& harness) : h_(harness) {}
        void show(const Screen& screen, int row, int column) override { h_.script_.show(screen, row, column); }
        std::optional<PcKey> readKey(int timeoutMs) override {
            while (h_.nextMark_ < h_.marks_.size() && h_.marks_[h_.nextMark_] <= delivered_) {
                h_.snapshots_.push_back({h_.console_.screen(), h_.console_.row(), h_.console_.column()});
                ++h_.nextMark_;
            }
            auto key = h_.script_.readKey(timeoutMs);
            if (key) ++delivered_;
            return key;
        }
        void discardTypeAhead() override {
            while (delivered_ < h_.typedAhead_.size() && h_.typedAhead_[delivered_]) ++delivered_;
            h_.script_.discardTypeAhead();
        }

    private:
        EditorHarness& h_;
        std::size_t delivered_ = 0;
    };

    Bytes before_;
    TempImage image_;
    EntryHistory history_;
    ScriptedTerminal script_;
    std::vector<bool> typedAhead_;
    std::vector<std::size_t> marks_;
    std::size_t nextMark_ = 0;
    std::vector<Snapshot> snapshots_;
    Recorder recorder_{*this};
    Console console_{recorder_};
};

// Helpers for what the editor tests compare.

inline const std::string Esc(1, '\x1b');

// A number as the screens show it.
inline std::string fmt(int n) { return Console::formatInteger(static_cast<std::int16_t>(n)); }

// A row as the texts placed at their columns, in this order, would make it,
// without its trailing blanks.
inline std::string placed(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row(80, ' ');
    for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column), text.size(), text);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

inline std::string row(const Snapshot& s, int r) { return trimmedRow(s.screen, r); }

}  // namespace voska::test
