// 32-bit arithmetic that wraps around like the drill's integers do, without signed overflow.
#pragma once

#include <cstdint>

// TypedValue × 10 + digit, wrapping in two's complement once the value leaves the 32-bit range.
constexpr int32_t appendDigit(int32_t value, int32_t digit) {
    const uint32_t wrapped = static_cast<uint32_t>(value) * 10u + static_cast<uint32_t>(digit);
    return static_cast<int32_t>(wrapped);
}
