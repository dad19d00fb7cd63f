#include "FolderListing.h"

#include "FileSystem.h"
#include "SDIMAIN.h"
#include "SourceType.h"
#include "StringList.h"
#include "SysUtils.h"

#include <memory>

void FileGet(const QString& path, TStringList* list) {
    const QString folder = ExtractFilePath(path);
    TSearchRec entry;
    if (FindFirst(folder + QStringLiteral("*.*"), faAnyFile, entry) != 0)
        return;
    do {
        // Every kind of entry counts (hidden, read-only, even a sub-folder
        // named like a picture) unless it carries a bit beyond them, as a
        // symbolic link does. "." and ".." never pass: their extension is a
        // lone dot.
        if ((entry.Attr & faAnyFile) == entry.Attr &&
            SourceTypeOfExtension(entry.Name) != NoSourceType)
            list->Add(folder + ExtractFileName(entry.Name));
    } while (FindNext(entry) == 0);
    FindClose(entry);
    list->Sort();
}

// The entry of `file`: the one of exactly that name, or else the first
// that differs from it in letter case alone (a name given in other
// capitals). A folder may hold both DUP.jpg and dup.jpg; the letter case
// alone would always find the first of them, and stepping on from the
// second would never get past it.
static int IndexOfFile(const TStringList& list, const QString& file) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Strings(i) == file)
            return i;
    return list.IndexOf(file);
}

bool FileSearch(int how) {
    auto list = std::make_unique<TStringList>();
    FileGet(CurrentFile, list.get());
    const int n = list->Count();
    const int i = IndexOfFile(*list, CurrentFile);
    if (i >= 0) {
        int k = i;
        if (how == SearchPrevious)
            k = i > 0 ? i - 1 : n - 1;
        else if (how == SearchNext)
            k = i < n - 1 ? i + 1 : 0;
        // The listed entry replaces the given name even when it stays the
        // same picture: the name takes the letter case the folder reports.
        CurrentFile = list->Strings(k);
        ComSlide = QStringLiteral(" [") + IntToStr(k + 1) + QStringLiteral("/") + IntToStr(n) +
                   QStringLiteral("]");
    } else if (n > 0) {
        CurrentFile = list->Strings(0);
        ComSlide = QStringLiteral(" [1/") + IntToStr(n) + QStringLiteral("]");
    } else {
        CurrentFile.clear();
        ComSize.clear();
        ComPos.clear();
        ComSlide.clear();
    }
    return i >= 0;
}
