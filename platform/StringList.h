#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace folvanex {

/// Strings of the form name=value, in the order in which they were added. A name may occur more than once.
class TStringList {
public:
    void Add(std::string_view name, std::string_view value);
    void Clear() { Items.clear(); }

    bool IsEmpty() const { return Items.empty(); }
    const std::vector<std::string>& Strings() const { return Items; }
    /// The value of the first string with that name, in whatever case. Empty if there is none.
    std::string GetValue(std::string_view name) const;

    /// The part of a string in front of its first "=".
    static std::string_view NameOf(std::string_view item) { return item.substr(0, item.find('=')); }

private:
    std::vector<std::string> Items;
};

} // namespace folvanex
