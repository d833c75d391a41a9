// The day report as text for a terminal, and as one JSON object per line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "report/day_report.h"

namespace svyatolist {

// Readable UTF-8: captions, weekday, lunar day, listing, year animal, Sun sign, picture path.
void PrintDayText(std::ostream& out, const DayReport& report);

// One JSON object on one line, ended by a line feed.
void PrintDayJson(std::ostream& out, const DayReport& report,
                  const std::vector<std::string>& lunarView,
                  const std::vector<std::string>& weekdayView);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(std::string_view text);

}  // namespace svyatolist
