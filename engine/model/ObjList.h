#pragma once

#include <cstdlib>
#include <iterator>
#include <list>
#include <memory>

namespace folvanex {

/// An owning linked list whose items are numbered from 1. A lookup walks from the nearer end or from the cursor, which
/// rests on the item found last, so the usual patterns (the next, the same, the first, the newest) cost a step or two.
template <class T>
class TObjList {
    using TNodes = std::list<std::unique_ptr<T>>;

public:
    TObjList() = default;
    TObjList(const TObjList&) = delete;
    TObjList& operator=(const TObjList&) = delete;

    int Count() const { return static_cast<int>(Nodes.size()); }

    /// Makes `item` number `pos`. A position that no item has, such as 0, appends.
    void Insert(std::unique_ptr<T> item, int pos = 0) {
        if (Has(pos))
            CursorNode = Nodes.insert(Find(pos), std::move(item));
        else
            Nodes.push_back(std::move(item));
    }

    /// Null if there is no such item.
    T* Get(int pos) const { return Has(pos) ? Find(pos)->get() : nullptr; }

    void Clear() {
        Nodes.clear();
        CursorIndex = 0;
    }

    auto begin() const { return Nodes.begin(); }
    auto end() const { return Nodes.end(); }

private:
    bool Has(int pos) const { return pos >= 1 && pos <= Count(); }

    typename TNodes::const_iterator Find(int pos) const {
        const int end = pos - 1 <= Count() - pos ? 1 : Count();
        if (CursorIndex == 0 || std::abs(pos - end) < std::abs(pos - CursorIndex)) {
            CursorIndex = end;
            CursorNode = end == 1 ? Nodes.begin() : std::prev(Nodes.end());
        }
        for (; CursorIndex < pos; ++CursorIndex)
            ++CursorNode;
        for (; CursorIndex > pos; --CursorIndex)
            --CursorNode;
        return CursorNode;
    }

    TNodes Nodes;
    /// The number of the item at CursorNode; 0 if there is no cursor.
    mutable int CursorIndex = 0;
    mutable typename TNodes::const_iterator CursorNode;
};

} // namespace folvanex
