/*
 * Makes the text of the report from a fixed word list and a fixed seed, so each call returns the
 * same paragraphs.
 */
#include "bench/Report.h"

#include <random>

namespace folvanex {

std::vector<std::u16string> ReportParagraphs() {
    constexpr std::u16string_view words[] = {
        u"the",     u"of",       u"and",     u"account", u"balance",  u"quarter", u"increase", u"was",
        u"against", u"customer", u"in",      u"region",  u"delivery", u"total",   u"which",    u"for",
        u"a",       u"invoice",  u"payment", u"by",      u"northern", u"year",    u"forecast", u"to",
        u"margin",  u"remains",  u"our",     u"stock",   u"with",     u"order",   u"expected", u"cost"};
    std::minstd_rand random(1);
    // WriteReport starts page p at paragraph 10p modulo this count. As 997 shares no factor with
    // 10, a starting point recurs only after 997 pages.
    std::vector<std::u16string> paragraphs(997);
    for (std::u16string& paragraph : paragraphs) {
        // The longest word takes 9 characters with its space, so a paragraph ends with 470 to 478.
        while (paragraph.size() < 470)
            paragraph.append(words[random() % std::size(words)]).append(u" ");
    }
    return paragraphs;
}

} // namespace folvanex
