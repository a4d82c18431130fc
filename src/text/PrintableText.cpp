/*
 * Makes outside text fit for a message by walking it one decoded character at a time and escaping
 * what a terminal would act on. The excerpt and quoted forms first measure the whole text with
 * cutAfter, cut the raw bytes at a character's start and only then escape, so no escape is split
 * and its extra digits do not count against the limit.
 */
#include "text/PrintableText.h"

#include "text/Utf8.h"

namespace voska {

namespace {

constexpr char Hex[] = "0123456789abcdef";

// Characters that change the order in which a line is shown: the Arabic
// letter mark, the left-to-right and right-to-left marks, the embeddings,
// overrides and isolates.
bool isBidiControl(char32_t ch) {
    return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
           (ch >= 0x2066 && ch <= 0x2069);
}

void appendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 15];
}

void appendCharacterEscape(std::string& out, char32_t ch) {
    out += "\\u";
    // Four digits are enough, since the characters sent here lie below 0x10000: 0x202E gives 2, 0,
    // 2, e.
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(ch >> shift) & 15];
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            appendByteEscape(out, byte);
            ++i;
            continue;
        }
        const auto decoded = decodeUtf8(text.substr(i));
        if (!decoded) {
            // Only this byte is passed over, so decoding starts again at the next one: C3 followed
            // by "A" gives "\xc3A".
            appendByteEscape(out, byte);
            ++i;
            continue;
        }
        const auto [ch, length] = *decoded;
        if ((ch >= 0x80 && ch <= 0x9f) || isBidiControl(ch)) {
            appendCharacterEscape(out, ch);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

namespace {

// Where text stops after `limit` characters, and how many it holds.
struct Cut {
    std::size_t at;
    std::size_t characters;
};

Cut cutAfter(std::string_view text, std::size_t limit) {
    Cut cut{text.size(), 0};
    for (std::size_t i = 0; i < text.size(); ++cut.characters) {
        // True at most once, as the count grows each turn. With "abcd" and a limit of 2, the cut
        // is at 2 while the count runs on to 4 for the length note.
        if (cut.characters == limit) cut.at = i;
        const auto decoded = decodeUtf8(text.substr(i));
        i += decoded ? decoded->second : 1;
    }
    return cut;
}

std::string lengthNote(const Cut& cut) { return " (" + std::to_string(cut.characters) + " characters)"; }

constexpr std::string_view Ellipsis = "\xe2\x80\xa6";

}  // namespace

std::string printableExcerpt(std::string_view text, std::size_t limit) {
    const Cut cut = cutAfter(text, limit);
    if (cut.characters <= limit) return printableText(text);
    return printableText(text.substr(0, cut.at)) + std::string(Ellipsis) + lengthNote(cut);
}

std::string quotedText(std::string_view text) {
    const Cut cut = cutAfter(text, ExcerptLength);
    if (cut.characters <= ExcerptLength) return "\"" + printableText(text) + "\"";
    return "\"" + printableText(text.substr(0, cut.at)) + std::string(Ellipsis) + "\"" + lengthNote(cut);
}

}  // namespace voska
