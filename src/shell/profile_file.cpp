#include "shell/profile_file.h"

#include <algorithm>
#include <cctype>

namespace svyatolist {
namespace {

constexpr auto kNpos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The name of a section header line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == kNpos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const auto eq = trimmed.find('=');
    if (eq == kNpos) return std::nullopt;
    const std::string_view key = Trim(trimmed.substr(0, eq));
    if (key.empty()) return std::nullopt;
    std::string_view value = Trim(trimmed.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return KeyLine{key, value};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex digits alone as 32 bits; nullopt for none, a character that is no hex digit, or a value
// past 32 bits (leading zeros do not count).
std::optional<std::uint32_t> ParseHex32(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string_view text) {
    ProfileFile file;
    // A byte-order mark some editors put before UTF-8 text is no part of the first line (its
    // section header would not read), and is written back before the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        file.bom_ = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    if (text.find("\r\n") != kNpos) file.eol_ = "\r\n";
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == kNpos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A last line without a line feed ends at its carriage returns: one kept would stand
        // before the line end written after it, a "\r\n" the file did not have, and the next
        // save would end every line so.
        if (end == text.size()) {
            while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        }
        file.lines_.push_back(Line{std::string(line)});
        at = end + 1;
    }
    return file;
}

std::size_t ProfileFile::FindSection(std::string_view section) const {
    const std::string_view wanted = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (name && SameName(*name, wanted)) return i;
    }
    return kNpos;
}

std::optional<std::string> ProfileFile::Read(std::string_view section, std::string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == kNpos) return std::nullopt;
    const std::string_view wanted = Trim(key);
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].text)) break;
        const auto line = ParseKeyLine(lines_[i].text);
        if (line && SameName(line->key, wanted)) return std::string(line->value);
    }
    return std::nullopt;
}

void ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string newLine = std::string(Trim(key)) + "=" + std::string(value);
    std::size_t header = FindSection(section);
    if (header == kNpos) {
        lines_.push_back(Line{"[" + std::string(Trim(section)) + "]"});
        lines_.push_back(Line{newLine});
        return;
    }
    const std::string_view wanted = Trim(key);
    std::size_t lastKey = header;
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].text)) break;
        const auto line = ParseKeyLine(lines_[i].text);
        if (!line) continue;
        if (SameName(line->key, wanted)) {
            lines_[i].text = newLine;
            return;
        }
        lastKey = i;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastKey) + 1, Line{newLine});
}

std::string ProfileFile::Text() const {
    std::string text = bom_;
    for (const Line& line : lines_) {
        text += line.text;
        text += eol_;
    }
    return text;
}

std::optional<std::int32_t> ParseProfileInt(std::string_view text, bool allowHex0x) {
    std::string_view s = text;
    if (allowHex0x && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const auto bits = ParseHex32(s.substr(2));
        if (!bits) return std::nullopt;
        return static_cast<std::int32_t>(*bits);
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    if (s.front() == '$') {
        const auto bits = ParseHex32(s.substr(1));
        if (!bits) return std::nullopt;
        return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
    }
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > 2147483648ull) return std::nullopt;
    }
    if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(v));
    if (v > 2147483647ull) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::vector<std::string> SplitProfileWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ',' || text[at] == ' ')) ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ',' && text[end] != ' ') ++end;
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace svyatolist
