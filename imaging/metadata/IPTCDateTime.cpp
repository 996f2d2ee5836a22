/*
 * Converts between IPTC date and time texts and TDateTime, whose whole part counts days from Epoch
 * and whose fraction is the time of day. The parsers cut the text at fixed places, and one bad
 * part turns the whole result into 0.
 */
#include "imaging/metadata/IPTCDateTime.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <chrono>

namespace folvanex {
namespace {

using namespace std::chrono;

constexpr sys_days Epoch = 1899y / December / 30;
constexpr sys_days FirstDate = 1y / January / 1;
constexpr sys_days LastDate = 9999y / December / 31;
constexpr double SecondsPerDay = 24 * 60 * 60;

/// The number in a part of the text, if it is from 0 to `limit`.
std::optional<int> NumberAt(std::string_view text, size_t start, size_t length, int limit) {
    // substr throws if the start lies behind the end of the text, hence the min.
    const int64_t number = TryParseInteger(text.substr(std::min(start, text.size()), length)).value_or(-1);
    return number >= 0 && number <= limit ? std::optional(static_cast<int>(number)) : std::nullopt;
}

} // namespace

TDateTime ParseIPTCDate(std::string_view text) {
    // An unreadable part becomes 0, and month 0 or day 0 fails ok(). Year 0 passes ok(), so it has
    // its own test. 20030704 gives 37806.
    const year_month_day date(year(NumberAt(text, 0, 4, 9999).value_or(0)), month(NumberAt(text, 4, 2, 12).value_or(0)),
                              day(NumberAt(text, 6, 2, 31).value_or(0)));
    return date.ok() && date.year() != 0y ? static_cast<double>((sys_days(date) - Epoch).count()) : 0;
}

TDateTime ParseIPTCTime(std::string_view text) {
    if (text.size() < 6)
        return 0;
    // The parts of 143005 start at 0, 2 and 4, those of 14:30:05 at 0, 3 and 6.
    const size_t step = text[2] == ':' || text[2] == '.' || text[2] == '-' ? 3 : 2;
    const std::optional<int> hour = NumberAt(text, 0, 2, 23);
    const std::optional<int> minute = NumberAt(text, step, 2, 59);
    const std::optional<int> second = NumberAt(text, 2 * step, 2, 59);
    return hour && minute && second ? ((*hour * 60 + *minute) * 60 + *second) / SecondsPerDay : 0;
}

std::string FormatIPTCDate(TDateTime date) {
    // The clamp keeps the year within four digits.
    const year_month_day parts(Epoch + std::clamp(days(Trunc(date)), FirstDate - Epoch, LastDate - Epoch));
    return ZeroPad(int{parts.year()}, 4) + ZeroPad(unsigned{parts.month()}, 2) + ZeroPad(unsigned{parts.day()}, 2);
}

std::string FormatIPTCTime(TDateTime time) {
    // Whole seconds are not exact as a fraction of a day.
    const milliseconds sinceMidnight(Round(std::abs(time - std::trunc(time)) * SecondsPerDay * 1000));
    // A time just before midnight can round up to 86400000, which the remainder turns into
    // 00:00:00.
    const hh_mm_ss parts(sinceMidnight % days(1));
    return ZeroPad(parts.hours().count(), 2) + ':' + ZeroPad(parts.minutes().count(), 2) + ':' +
           ZeroPad(parts.seconds().count(), 2);
}

} // namespace folvanex
