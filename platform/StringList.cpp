/*
 * Keeps "name=value" strings in the order added and looks names up regardless of case. Add does
 * not replace duplicates, so the first match wins; no match gives an empty string.
 */
#include "platform/StringList.h"

#include "platform/Text.h"

namespace folvanex {

void TStringList::Add(std::string_view name, std::string_view value) {
    Items.push_back(std::string(name).append("=").append(value));
}

std::string TStringList::GetValue(std::string_view name) const {
    const std::string wanted = LowerCase(name);
    for (const std::string& item : Items) {
        if (LowerCase(NameOf(item)) == wanted)
            return item.substr(name.size() + 1);
    }
    return {};
}

} // namespace folvanex
