#pragma once

#include "platform/Device.h"

namespace zarnivo {

// Days from 1 January 1970 of a calendar date (proleptic Gregorian). Any numbers give an
// answer, so a damaged date stamp is only a wrong date, never a fault.
inline long long DaysFromCivil(long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds of a local date and time on the same count.
inline long long SecondsOf(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

} // namespace zarnivo
