#include "StringList.h"

#include <algorithm>

int TStringList::Add(const UnicodeString& text) {
    items_.append(text);
    return Count() - 1;
}

const UnicodeString& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[index];
}

int TStringList::IndexOf(const UnicodeString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareIC(items_[i], text) == 0)
            return i;
    return -1;
}

void TStringList::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const QString& a, const QString& b) { return CompareIC(a, b) < 0; });
}
