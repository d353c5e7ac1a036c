// Fields and times as a spreadsheet reads them from CSV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The field as RFC 4180 writes it: in double quotes, its quotes doubled, when it holds a comma, a quote, a
// line break or leading or trailing space; as it is otherwise.
std::string csvField(std::string_view text);

// "yyyy-mm-dd hh:mm:ss" of the moment, at the given offset from UTC.
std::string localDateTime(int64_t utcSeconds, int32_t utcOffsetMinutes);
