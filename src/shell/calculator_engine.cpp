/*
 * Turns key presses into calculator state and display text. Press routes the keys: digits and the
 * point edit the typed text in entry_, while operators and functions read the display through
 * Value and put results back through ShowResult, which empties entry_. A non-empty entry_
 * therefore means typing is under way; otherwise shown_ holds the number. Operator keeps the left
 * side in operand_ and the sign in pending_ until the next operator or Equals hands both to Apply.
 * A failed step passes NAN to ShowResult, the one place that sets error_.
 */
#include "shell/calculator_engine.h"

#include <charconv>
#include <cmath>

namespace svyatolist {

// Fifteen digits hide binary rounding, so 0.1 + 0.2 shows as 0.3; a large value takes an exponent,
// as 1e20 gives "1e+20". Sign, digits, point and exponent together stay far below 64 characters,
// so the conversion cannot run out of buffer.
std::string FormatCalculatorNumber(double value, char decimalPoint) {
    if (value == 0.0) return "0";  // also -0
    // As "%.15g" does, but whatever the C locale says the decimal separator is.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    for (char& c : text) {
        if (c == '.') c = decimalPoint;
    }
    return text;
}

CalculatorEngine::CalculatorEngine(double value, char decimalPoint) : point_(decimalPoint) {
    SetValue(value);
}

void CalculatorEngine::SetValue(double value) {
    entry_.clear();
    error_ = false;
    ShowResult(value);
}

std::string CalculatorEngine::Format(double value) const {
    return FormatCalculatorNumber(value, point_);
}

std::string CalculatorEngine::Display() const {
    if (error_) return std::string(kErrorText);
    if (!entry_.empty()) return entry_;
    return Format(shown_);
}

double CalculatorEngine::Value() const {
    if (error_) return 0.0;
    if (entry_.empty()) return shown_;
    std::string text = entry_;
    // The typed text holds point_, which may be a comma, but from_chars accepts only '.'. A copy
    // is converted, so entry_ stays as it is displayed.
    for (char& c : text) {
        if (c == point_) c = '.';
    }
    // The typed number up to its first character that is not part of one ("1." reads as 1),
    // whatever the C locale says the decimal separator is.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void CalculatorEngine::ShowResult(double value) {
    entry_.clear();
    if (!std::isfinite(value)) {
        error_ = true;
        // An error also drops the waiting operator, so nothing is worked out later from a failed
        // result.
        pending_ = '\0';
        shown_ = 0.0;
        return;
    }
    // -0 compares equal to 0, so both are stored as plain 0.
    shown_ = value == 0.0 ? 0.0 : value;
}

void CalculatorEngine::ClearAll() {
    entry_.clear();
    shown_ = 0.0;
    operand_ = 0.0;
    pending_ = '\0';
    error_ = false;
}

void CalculatorEngine::TypeDigit(int digit) {
    if (error_) ClearAll();
    // A lone zero is replaced, not extended: "0" then 7 gives "7", and below "-0" then 7 gives
    // "-7". "0." is neither, so zeros after the point are kept.
    if (entry_.empty() || entry_ == "0") {
        entry_ = std::string(1, static_cast<char>('0' + digit));
        return;
    }
    if (entry_ == "-0") {
        entry_ = std::string("-") + static_cast<char>('0' + digit);
        return;
    }
    // Only digits count towards the limit; the sign and the point are free.
    int digits = 0;
    for (char c : entry_) digits += c >= '0' && c <= '9' ? 1 : 0;
    if (digits >= kMaxDigits) return;
    entry_ += static_cast<char>('0' + digit);
}

void CalculatorEngine::TypePoint() {
    if (error_) ClearAll();
    if (entry_.empty()) entry_ = "0";
    if (entry_.find(point_) == std::string::npos) entry_ += point_;
}

// Returns false only for a zero divisor. An overflow such as 1e308 * 10 returns true with
// infinity, which ShowResult then turns into the error state.
bool CalculatorEngine::Apply(char op, double left, double right, double& out) const {
    switch (op) {
        case '+':
            out = left + right;
            return true;
        case '-':
            out = left - right;
            return true;
        case '*':
            out = left * right;
            return true;
        case '/':
            if (right == 0.0) return false;
            out = left / right;
            return true;
        default:
            out = right;
            return true;
    }
}

// Works strictly left to right: in "2+3*4=" the "*" first makes 2 + 3 = 5 the new left operand,
// and "=" then gives 20.
void CalculatorEngine::Operator(char op) {
    // A second operator right after the first only replaces it.
    if (pending_ != '\0' && entry_.empty() && !changedSinceOperator_) {
        pending_ = op;
        return;
    }
    double result = Value();
    if (pending_ != '\0' && !Apply(pending_, operand_, Value(), result)) {
        ShowResult(NAN);
        return;
    }
    ShowResult(result);
    // Leaving here keeps pending_ cleared; storing op would attach an operator to a failed result.
    if (error_) return;
    operand_ = shown_;
    pending_ = op;
    changedSinceOperator_ = false;
}

void CalculatorEngine::Equals() {
    // With no operator waiting, "=" only ends the typing, so the next digit starts a new number.
    if (pending_ == '\0') {
        ShowResult(Value());
        return;
    }
    double result = 0.0;
    // With no second number typed, the display still holds the left operand and serves as both:
    // "5+=" gives 10.
    if (!Apply(pending_, operand_, Value(), result)) {
        ShowResult(NAN);
        return;
    }
    pending_ = '\0';
    ShowResult(result);
}

void CalculatorEngine::Press(Key key) {
    const int k = static_cast<int>(key);
    // Relies on D0 to D9 being consecutive in the enum, as does KeyFromChar.
    if (k >= static_cast<int>(Key::D0) && k <= static_cast<int>(Key::D9)) {
        TypeDigit(k - static_cast<int>(Key::D0));
        changedSinceOperator_ = true;
        return;
    }
    if (key == Key::Point) {
        TypePoint();
        changedSinceOperator_ = true;
        return;
    }
    if (key == Key::Clear) {
        ClearAll();
        return;
    }
    if (key == Key::ClearEntry) {
        if (error_) {
            ClearAll();
            return;
        }
        // "0" is put in, as an empty entry_ would bring shown_ back to the display. The operator
        // and its left operand survive: "5+3E4=" gives 9.
        entry_ = "0";
        changedSinceOperator_ = true;
        return;
    }
    // Digits, the point, C and CE were handled above, because they are the keys that work in the
    // error state.
    if (error_) return;
    switch (key) {
        case Key::Add:
            Operator('+');
            break;
        case Key::Subtract:
            Operator('-');
            break;
        case Key::Multiply:
            Operator('*');
            break;
        case Key::Divide:
            Operator('/');
            break;
        case Key::Equals:
            Equals();
            break;
        case Key::Percent: {
            const double y = Value();
            // "200+10%" shows 20, so "=" gives 220; "200*10%" shows 0.1, so "=" gives 20.
            ShowResult(pending_ == '+' || pending_ == '-' ? operand_ * y / 100.0 : y / 100.0);
            changedSinceOperator_ = true;
            break;
        }
        case Key::Sqrt:
            ShowResult(Value() < 0.0 ? NAN : std::sqrt(Value()));
            changedSinceOperator_ = true;
            break;
        case Key::Reciprocal:
            ShowResult(Value() == 0.0 ? NAN : 1.0 / Value());
            changedSinceOperator_ = true;
            break;
        case Key::Negate:
            if (!entry_.empty()) {
                // Changing the sign in the text keeps the typing going, with trailing zeros and
                // the point intact.
                entry_ = entry_.front() == '-' ? entry_.substr(1) : "-" + entry_;
            } else {
                ShowResult(-shown_);
            }
            changedSinceOperator_ = true;
            break;
        case Key::Backspace:
            if (!entry_.empty()) {
                entry_.pop_back();
                // A bare "-" is no number, so "-5" goes back to "0". A result is not editable,
                // since entry_ is empty then.
                if (entry_.empty() || entry_ == "-") entry_ = "0";
            }
            break;
        case Key::MemoryClear:
            memory_ = 0.0;
            hasMemory_ = false;
            break;
        case Key::MemoryRecall:
            ShowResult(memory_);
            changedSinceOperator_ = true;
            break;
        case Key::MemoryStore:
            memory_ = Value();
            hasMemory_ = memory_ != 0.0;
            // Ends the typing, so the next digit starts a new number and does not extend the
            // stored one.
            if (!entry_.empty()) ShowResult(Value());
            break;
        case Key::MemoryAdd:
            memory_ += Value();
            // A sum that overflows empties the memory and leaves the display out of the error
            // state.
            if (!std::isfinite(memory_)) memory_ = 0.0;
            hasMemory_ = memory_ != 0.0;
            if (!entry_.empty()) ShowResult(Value());
            break;
        default:
            break;
    }
}

std::optional<CalculatorEngine::Key> CalculatorEngine::KeyFromChar(char c) {
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::D0) + (c - '0'));
    switch (c) {
        case '.':
        case ',':
            return Key::Point;
        case '+':
            return Key::Add;
        case '-':
            return Key::Subtract;
        case '*':
            return Key::Multiply;
        case '/':
            return Key::Divide;
        case '=':
            return Key::Equals;
        case '%':
            return Key::Percent;
        case 's':
            return Key::Sqrt;
        case 'r':
            return Key::Reciprocal;
        case 'n':
            return Key::Negate;
        case '<':
            return Key::Backspace;
        case 'C':
            return Key::Clear;
        case 'E':
            return Key::ClearEntry;
        case 'L':
            return Key::MemoryClear;
        case 'R':
            return Key::MemoryRecall;
        case 'S':
            return Key::MemoryStore;
        case 'P':
            return Key::MemoryAdd;
        default:
            return std::nullopt;
    }
}

// Keys before an unknown character have already taken effect and are not undone: "5+x" returns
// false with 5 and "+" waiting.
bool CalculatorEngine::PressSequence(std::string_view keys) {
    for (char c : keys) {
        if (c == ' ') continue;
        const auto key = KeyFromChar(c);
        if (!key) return false;
        Press(*key);
    }
    return true;
}

}  // namespace svyatolist
