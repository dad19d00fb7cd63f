/*
 * Keeps each text beside its case-folded form. IndexOf compares the folded forms for plain
 * equality, and Sort orders them with CompareFoldedIC.
 */
#include "StringList.h"

#include <algorithm>

int TStringList::Add(const UnicodeString& text) {
    items_.push_back({text, text.toCaseFolded()});
    return Count() - 1;
}

const UnicodeString& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[index].text;
}

int TStringList::IndexOf(const UnicodeString& text) const {
    // Equal under CompareIC is equal once folded.
    const QString folded = text.toCaseFolded();
    for (int i = 0; i < Count(); ++i)
        if (items_[i].folded == folded)
            return i;
    return -1;
}

void TStringList::Sort() {
    // stable_sort keeps equal entries, such as "a" and "A", in the order they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return CompareFoldedIC(a.folded, b.folded) < 0;
    });
}
