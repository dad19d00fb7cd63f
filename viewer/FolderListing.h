#pragma once
// The place of the current picture among the pictures of its folder. Nothing
// is cached: every call lists the folder afresh, so files that other programs
// add, move or delete are seen at the next step.
#include <QString>

class TStringList;

// Appends the picture files of the folder of path (the text up to and
// including its last '/'; the current folder when there is none) to list,
// each as that folder text followed by the entry's name, then sorts the
// whole list with case ignored. The file path names need not exist.
void FileGet(const QString& path, TStringList* list);

// The direction FileSearch moves in.
enum SearchDirection { SearchPrevious = 1, SearchCurrent = 2, SearchNext = 3 };

// Looks CurrentFile up in its folder and moves it one picture back
// (SearchPrevious), keeps it (SearchCurrent) or moves it one picture on
// (SearchNext), wrapping around at either end;
// ComSlide then shows the 1-based position and the count. A file that is not
// listed gives the first picture; a folder without pictures empties
// CurrentFile, ComSize, ComPos and ComSlide. True when CurrentFile as it stood
// on entry was found.
bool FileSearch(int how);
