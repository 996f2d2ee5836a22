/*
 * Writes the document's title, subject, author and keywords, where given, together with the
 * producer and the time of the call in UTC.
 */
#include "engine/pdf/Information.h"

#include "platform/Clock.h"
#include "platform/Text.h"

namespace folvanex {
namespace {

// Rounding down to midnight leaves a time of day that is never negative, even before 1970. Zero
// padding keeps every field at its fixed place: 7:05:09 ends the result with 070509.
std::string FormatDate(std::chrono::sys_seconds moment) {
    const auto midnight = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date(midnight);
    const std::chrono::hh_mm_ss time(moment - midnight);
    return ZeroPad(int{date.year()}, 4) + ZeroPad(unsigned{date.month()}, 2) + ZeroPad(unsigned{date.day()}, 2) +
           ZeroPad(time.hours().count(), 2) + ZeroPad(time.minutes().count(), 2) + ZeroPad(time.seconds().count(), 2);
}

// An empty text leaves the key out altogether.
void WriteEntry(TPDFOutput& out, std::string_view key, std::u16string_view text) {
    if (!text.empty())
        out.Line(key, " ", TTextString{text});
}

} // namespace

void WriteInformation(TPDFOutput& out, int number, const TPDFDocument& document) {
    out.BeginObject(number);
    out.Line("<< ");
    out.Line("/Producer (Tarnwell FolvaneX 2.3)");
    WriteEntry(out, "/Title", document.Title);
    WriteEntry(out, "/Subject", document.Subject);
    WriteEntry(out, "/Author", document.Author);
    WriteEntry(out, "/Keywords", document.Keywords);
    out.Line("/CreationDate (D:", FormatDate(Clock().UTCNow()), "Z)");
    out.Line(">> ");
    out.EndObject();
}

} // namespace folvanex
