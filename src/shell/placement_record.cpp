#include "shell/placement_record.h"

#include <string>
#include <vector>

namespace svyatolist {
namespace {

// The word as an integer, or the fallback when it is missing or no number.
std::int32_t WordOr(const std::vector<std::string>& words, std::size_t index,
                    std::int32_t fallback) {
    if (index >= words.size()) return fallback;
    return ParseProfileInt(words[index]).value_or(fallback);
}

std::string Four(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
           std::to_string(d);
}

}  // namespace

RestoredPlacement ReadPlacement(const ProfileFile& file, std::string_view section,
                                const WindowPlacement& current) {
    RestoredPlacement result;
    WindowPlacement& p = result.placement;
    p = current;
    if (const auto flags = file.Read(section, "Flags")) {
        p.flags = ParseProfileInt(*flags, true).value_or(current.flags);
    }
    bool present = false;
    if (const auto minMax = file.Read(section, "MinMaxPos"); minMax && !minMax->empty()) {
        const auto words = SplitProfileWords(*minMax);
        p.minX = WordOr(words, 0, 0);
        p.minY = WordOr(words, 1, 0);
        p.maxX = WordOr(words, 2, 0);
        p.maxY = WordOr(words, 3, 0);
        present = true;
    }
    if (const auto norm = file.Read(section, "NormPos"); norm && !norm->empty()) {
        const auto words = SplitProfileWords(*norm);
        p.left = WordOr(words, 0, current.left);
        p.top = WordOr(words, 1, current.top);
        p.right = WordOr(words, 2, current.right);
        p.bottom = WordOr(words, 3, current.bottom);
        present = true;
    }
    result.applyRect = present && p.left < p.right;
    std::int32_t showCmd = 0;
    if (const auto show = file.Read(section, "ShowCmd")) {
        showCmd = ParseProfileInt(*show, true).value_or(0);
    }
    switch (showCmd) {
        case 2:
        case 6:
            result.state = ShowState::Minimized;
            p.showCmd = kShowMinimized;
            break;
        case 3:
            result.state = ShowState::Maximized;
            p.showCmd = kShowMaximized;
            break;
        default:
            result.state = ShowState::Normal;
            p.showCmd = kShowNormal;
            break;
    }
    return result;
}

void WritePlacement(ProfileFile& file, std::string_view section, const WindowPlacement& record) {
    file.Write(section, "Flags", std::to_string(record.flags));
    file.Write(section, "ShowCmd", std::to_string(record.showCmd));
    file.Write(section, "MinMaxPos", Four(record.minX, record.minY, record.maxX, record.maxY));
    file.Write(section, "NormPos", Four(record.left, record.top, record.right, record.bottom));
}

}  // namespace svyatolist
