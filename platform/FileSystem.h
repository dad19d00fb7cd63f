#pragma once
// Files and folders in the class library's form, on the Linux file system.
#include "SysUtils.h"

#include <memory>

// Windows-style attribute bits. Linux maps onto them: no write bit for the
// caller's class of user (owner, group, others; as a flag, so also for the
// superuser) faReadOnly, a name starting with '.' faHidden, a folder faDirectory, a
// file that is neither a folder nor a regular file (device, pipe, socket)
// faDevice, a symbolic link faSymLink, and faNormal for a regular file with
// no other bit.
enum : int {
    faReadOnly = 0x1,
    faHidden = 0x2,
    faSysFile = 0x4,
    faVolumeID = 0x8,
    faDirectory = 0x10,
    faArchive = 0x20,
    faDevice = 0x40,
    faNormal = 0x80,
    faTemporary = 0x100,
    faSymLink = 0x400,
    faAnyFile = 0x1FF,
};

struct TSearchState;

struct TSearchRec {
    UnicodeString Name;                        // the entry's name without its folder
    int Attr = 0;                              // its attribute bits
    std::shared_ptr<TSearchState> FindHandle;  // the open listing, until FindClose
};

// Lists the folder part of `path` for entries whose name matches its name
// part ("*" and "*.*" match every name, "." and ".." included). Entries with
// faHidden, faSysFile or faDirectory set are skipped unless `attr` asks for
// them. Names that are not valid UTF-8 are left out, since no text can
// name them to the other file functions. Gives 0 and the first entry in
// `rec`, or an error number (the folder is missing or cannot be read, or no
// entry matches).
int FindFirst(const UnicodeString& path, int attr, TSearchRec& rec);
// Gives 0 and the next entry, or an error number at the end.
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);

// True for an existing file (or a link to one); a folder is no file.
bool FileExists(const UnicodeString& fileName);
bool DirectoryExists(const UnicodeString& folder);
// Removes the file at once (not into a wastebasket). Fails, giving false,
// for a missing file, a folder, a file without write permission (what the
// attribute bits show as read-only) and a file in a folder without it.
bool DeleteFile(const UnicodeString& fileName);
// Creates one folder whose parent exists; true on success.
bool CreateDir(const UnicodeString& folder);
