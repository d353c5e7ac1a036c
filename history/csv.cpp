/*
 * Turns a text into a CSV field and a UTC moment into local clock text; neither function depends
 * on the other or keeps state.
 */
#include "history/csv.h"

#include <chrono>
#include <cstdio>

std::string csvField(std::string_view text) {
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) {
        return std::string(text);
    }
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') {
            field += '"';
        }
        field += c;
    }
    field += '"';
    return field;
}

std::string localDateTime(int64_t utcSeconds, int32_t utcOffsetMinutes) {
    using namespace std::chrono;
    const sys_seconds local{seconds{utcSeconds + int64_t{utcOffsetMinutes} * 60}};
    // Flooring, not truncating, keeps the time of day from going negative before 1970: -1 second
    // at offset 0 gives 1969-12-31 23:59:59, and 0 at +540 gives 1970-01-01 09:00:00.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return text;
}
