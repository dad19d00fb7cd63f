#pragma once
// TStringList: a list of texts that looks up and sorts with CompareIC (the
// user's locale, letter case ignored), as a plain list of the class library
// does by default.
#include "SysUtils.h"

#include <vector>

class TStringList {
public:
    // Appends and gives the index of the new entry.
    int Add(const UnicodeString& text);
    int Count() const { return int(items_.size()); }
    // Entry `index`; an index outside 0..Count()-1 raises Exception.
    const UnicodeString& Strings(int index) const;
    // Index of the first entry equal under CompareIC, or -1.
    int IndexOf(const UnicodeString& text) const;
    // Ascending by CompareIC; entries that compare equal keep their order.
    void Sort();

private:
    // Each text is folded once, when it is added: a sort compares every
    // entry many times, and folding took most of its time.
    struct Item {
        UnicodeString text;
        UnicodeString folded;
    };
    std::vector<Item> items_;
};
