/*
 * Expands a terminfo string in one left-to-right pass: plain characters are copied out, and the
 * character after each '%' selects an operation on a stack of ints. Pushing operations leave
 * values there, operators replace their operands with a result, and printing ones pop a value and
 * append its text. A conditional keeps no record of its own; a false condition or a finished then
 * part just moves the read position past the text not wanted. Position, stack, variables and
 * output all belong to one object, made afresh for each expansion.
 */
#include "console/CapabilityExpansion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace voska {

namespace {

class Expansion {
public:
    Expansion(std::string_view text, std::initializer_list<int> parameters) : text_(text) {
        std::size_t i = 0;
        // Parameters past the ninth are dropped; places not filled keep their 0.
        for (int p : parameters) {
            if (i < parameters_.size()) parameters_[i++] = p;
        }
    }

    std::string run() {
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c != '%') {
                // A '%' that ends the string has no operation after it and writes nothing.
                out_ += c;
            } else if (at_ < text_.size()) {
                operation(text_[at_++]);
            }
        }
        return out_;
    }

private:
    int pop() {
        if (stack_.empty()) return 0;
        const int value = stack_.back();
        stack_.pop_back();
        return value;
    }
    void push(int value) { stack_.push_back(value); }
    char next() { return at_ < text_.size() ? text_[at_++] : '\0'; }

    void operation(char op) {
        switch (op) {
        case '%': out_ += '%'; break;
        case 'c': {
            const int value = pop();
            out_ += value == 0 ? '\x80' : static_cast<char>(value);
            break;
        }
        case 's': out_ += std::to_string(pop()); break;
        case 'l': push(static_cast<int>(std::to_string(pop()).size())); break;
        case 'p': {
            const char digit = next();
            push(digit >= '1' && digit <= '9' ? parameters_[static_cast<std::size_t>(digit - '1')] : 0);
            break;
        }
        // The value is popped only for a letter; with any other name the stack stays as it was.
        case 'P': if (int* v = variable(next())) *v = pop(); break;
        case 'g': {
            const int* v = variable(next());
            push(v ? *v : 0);
            break;
        }
        case '\'': {
            push(static_cast<unsigned char>(next()));
            // The closing quote is passed over only if it is there, so an unclosed constant does
            // not swallow the next character.
            if (at_ < text_.size() && text_[at_] == '\'') ++at_;
            break;
        }
        case '{': {
            int value = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                value = value * 10 + (text_[at_++] - '0');
            }
            if (at_ < text_.size() && text_[at_] == '}') ++at_;
            push(value);
            break;
        }
        // Changes the stored parameters, not the stack, so it must come before the %p that reads
        // them: a position 0, 4 is then pushed as 1, 5.
        case 'i':
            ++parameters_[0];
            ++parameters_[1];
            break;
        case '!': push(!pop()); break;
        case '~': push(~pop()); break;
        // These only mark where a conditional begins and ends, which matters to skipPast alone.
        case '?': case ';': break;
        // A false condition resumes just behind its %e, so a further condition there is evaluated
        // in turn, which is how else-if chains work. A %e reached by the main loop therefore ends
        // a then part that ran.
        case 't': if (pop() == 0) skipPast(true); break;
        case 'e': skipPast(false); break;
        case '+': case '-': case '*': case '/': case 'm': case '&': case '|': case '^': case '=': case '<': case '>':
        case 'A': case 'O': {
            // The top of the stack is the right operand: %p1%{2}%- with 5 gives 5 - 2 = 3.
            const int second = pop();
            const int first = pop();
            push(binary(op, first, second));
            break;
        }
        default: formatted(op); break;
        }
    }

    static int binary(char op, int a, int b) {
        switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return b == 0 ? 0 : a / b;
        case 'm': return b == 0 ? 0 : a % b;
        case '&': return a & b;
        case '|': return a | b;
        case '^': return a ^ b;
        case '=': return a == b;
        case '<': return a < b;
        case '>': return a > b;
        case 'A': return a && b;
        case 'O': return a || b;
        default: return 0;
        }
    }

    int* variable(char name) {
        if (name >= 'a' && name <= 'z') return &dynamic_[static_cast<std::size_t>(name - 'a')];
        if (name >= 'A' && name <= 'Z') return &static_[static_cast<std::size_t>(name - 'A')];
        return nullptr;
    }

    // After a false condition (%t), to its else part or its end; after a
    // then part that ran (%e), to the end of the whole conditional.
    void skipPast(bool stopAtElse) {
        int depth = 0;
        while (at_ < text_.size()) {
            if (text_[at_++] != '%' || at_ >= text_.size()) continue;
            const char op = text_[at_++];
            if (op == '\'') {
                // Steps over the quoted character and its closing quote, so that a quoted '%' is
                // not taken for the start of an operation.
                at_ = std::min(at_ + 2, text_.size());
            } else if (op == '?') {
                ++depth;
            } else if (op == ';') {
                // Only the %; at depth 0 closes the conditional being skipped; the others close
                // ones nested within it.
                if (depth == 0) return;
                --depth;
            } else if (op == 'e' && depth == 0 && stopAtElse) {
                return;
            }
        }
    }

    // %[[:]flags][width[.precision]][doxXs], as printf has it; the ':' lets
    // a flag be '-' or '+' without reading as an operator.
    void formatted(char first) {
        // Rebuilt piece by piece for snprintf, without the ':': with 7 on the stack, %03d writes
        // 007, and %:-3d becomes %-3d and writes 7 and two spaces.
        std::string conversion = "%";
        char c = first;
        if (c == ':') c = next();
        while (c == '-' || c == '+' || c == '#' || c == ' ') {
            conversion += c;
            c = next();
        }
        while (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            conversion += c;
            c = next();
        }
        if (c != 'd' && c != 'o' && c != 'x' && c != 'X' && c != 's') return;  // not an operation: dropped
        conversion += c;
        char buffer[64];
        const int value = pop();
        if (c == 's') {
            // The number goes in as text, so a precision cuts characters: %.2s of 123 writes 12.
            std::snprintf(buffer, sizeof buffer, conversion.c_str(), std::to_string(value).c_str());
        } else if (c == 'd') {
            std::snprintf(buffer, sizeof buffer, conversion.c_str(), value);
        } else {
            std::snprintf(buffer, sizeof buffer, conversion.c_str(), static_cast<unsigned>(value));
        }
        out_ += buffer;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::array<int, 9> parameters_{};
    std::array<int, 26> dynamic_{};
    std::array<int, 26> static_{};
    std::vector<int> stack_;
    std::string out_;
};

}  // namespace

std::string expandCapability(std::string_view capability, std::initializer_list<int> parameters) {
    return Expansion(capability, parameters).run();
}

}  // namespace voska
