// The arithmetic of the calculator dialog, without any window: a pocket calculator that works
// each operation out as soon as the next operator or "=" comes (no precedence), with memory.
//
// The display shows the number being typed as typed, or the last result (up to 15 significant
// digits). Division by zero, the root of a negative number, 1/0 and results that are not
// finite put the calculator into its error state: the display shows kErrorText, a digit or the
// point starts afresh, C and CE clear, every other key is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svyatolist {

class CalculatorEngine {
  public:
    enum class Key {
        D0,
        D1,
        D2,
        D3,
        D4,
        D5,
        D6,
        D7,
        D8,
        D9,
        Point,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equals,
        Percent,     // x + y% and x - y% take y% of x; x * y% and x / y% take y / 100
        Sqrt,        // square root of the display
        Reciprocal,  // 1/x
        Negate,      // change of sign
        Backspace,   // the last typed character
        Clear,       // C: everything but the memory
        ClearEntry,  // CE: the display only
        MemoryClear,
        MemoryRecall,
        MemoryStore,
        MemoryAdd,
    };

    static constexpr std::string_view kErrorText = "Ошибка";
    // Digits a typed number may have.
    static constexpr int kMaxDigits = 16;

    explicit CalculatorEngine(double value = 0.0, char decimalPoint = '.');

    void Press(Key key);
    // Presses the keys of a sequence: digits, ".", ",", "+", "-", "*", "/", "=", "%", and
    // 's' square root, 'r' 1/x, 'n' change of sign, '<' backspace, 'C' clear, 'E' clear entry,
    // 'L' memory clear, 'R' memory recall, 'S' memory store, 'P' memory add; blanks are
    // skipped. Returns false (and stops) at a character that is no key.
    bool PressSequence(std::string_view keys);
    static std::optional<Key> KeyFromChar(char c);

    // What the display shows.
    std::string Display() const;
    // The number on the display (0 in the error state).
    double Value() const;
    // Puts a number on the display as a result (the next digit starts a new number).
    void SetValue(double value);

    bool HasError() const { return error_; }
    bool HasMemory() const { return hasMemory_; }
    double Memory() const { return memory_; }
    // The operator waiting for its second operand, or '\0'.
    char PendingOperator() const { return pending_; }

  private:
    void TypeDigit(int digit);
    void TypePoint();
    void Operator(char op);
    void Equals();
    // Puts a result on the display; a value that is not finite sets the error state.
    void ShowResult(double value);
    void ClearAll();
    std::string Format(double value) const;
    bool Apply(char op, double left, double right, double& out) const;

    char point_;
    std::string entry_;   // the number being typed; empty when the display shows a result
    double shown_ = 0.0;  // the result on the display when entry_ is empty
    double operand_ = 0.0;
    char pending_ = '\0';
    // The display changed since the last operator: a further operator works out the pending
    // one instead of only replacing it.
    bool changedSinceOperator_ = false;
    bool error_ = false;
    double memory_ = 0.0;
    bool hasMemory_ = false;
};

// The display as text for a number, with the given decimal point (15 significant digits).
std::string FormatCalculatorNumber(double value, char decimalPoint = '.');

}  // namespace svyatolist
