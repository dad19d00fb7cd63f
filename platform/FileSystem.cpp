#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The error numbers the class library reports.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoMoreFiles = 18;

// Who the caller is, for the write bits: taken once for a whole listing
// rather than asked of the kernel again for every entry.
struct Caller {
    uid_t user = ::geteuid();
    gid_t group = ::getegid();
    std::vector<gid_t> groups = [] {
        std::vector<gid_t> all(std::max(0, ::getgroups(0, nullptr)));
        all.resize(std::max(0, ::getgroups(int(all.size()), all.data())));
        return all;
    }();

    bool InGroup(gid_t gid) const {
        return gid == group || std::find(groups.begin(), groups.end(), gid) != groups.end();
    }
};

// Read-only is the file's own write bit for the class of user that applies
// (owner, group, others), like the flag it stands for; unlike access(2) it
// does not depend on whether the caller is the superuser.
bool LacksWriteBit(const struct stat& status, const Caller& caller) {
    if (status.st_uid == caller.user)
        return (status.st_mode & S_IWUSR) == 0;
    return (status.st_mode & (caller.InGroup(status.st_gid) ? S_IWGRP : S_IWOTH)) == 0;
}

// The entry `name` of the open folder `folder`. One status call for an
// entry that is no symbolic link, which is nearly every one; a link takes a
// second for what it points to. The calls are relative to the open folder,
// so the kernel does not walk the folder's path again for every entry.
int AttributesOf(int folder, const char* name, const QString& decodedName, const Caller& caller) {
    int attr = 0;
    struct stat link {};
    struct stat target {};
    const bool haveLink = ::fstatat(folder, name, &link, AT_SYMLINK_NOFOLLOW) == 0;
    bool haveTarget = haveLink;
    if (haveLink && S_ISLNK(link.st_mode)) {
        attr |= faSymLink;
        haveTarget = ::fstatat(folder, name, &target, 0) == 0;
    } else {
        target = link;
    }
    if (haveTarget && S_ISDIR(target.st_mode))
        attr |= faDirectory;
    else if (haveTarget && !S_ISREG(target.st_mode))
        attr |= faDevice;
    if (haveTarget && LacksWriteBit(target, caller))
        attr |= faReadOnly;
    if (decodedName.startsWith(u'.') && decodedName != QLatin1String(".") &&
        decodedName != QLatin1String(".."))
        attr |= faHidden;
    return attr == 0 ? faNormal : attr;
}

}  // namespace

struct TSearchState {
    DIR* dir = nullptr;
    QByteArray folder;  // encoded, with its closing '/' (empty for the current folder)
    QRegularExpression mask;
    bool everyName = false;
    int excludeAttr = 0;
    Caller caller;

    ~TSearchState() {
        if (dir != nullptr)
            ::closedir(dir);
    }
};

static int NextMatch(TSearchRec& rec, int errorAtEnd) {
    TSearchState& state = *rec.FindHandle;
    while (const dirent* entry = ::readdir(state.dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        // A name that is not valid UTF-8 comes back from the text with its
        // bad bytes replaced, and the replaced name opens nothing: such an
        // entry is not reported, so that every name listed can be opened.
        // Only a name holding a replacement character can be such a one.
        if (name.contains(QChar::ReplacementCharacter) && QFile::encodeName(name) != entry->d_name)
            continue;
        if (!state.everyName && !state.mask.match(name).hasMatch())
            continue;
        const int attr = AttributesOf(::dirfd(state.dir), entry->d_name, name, state.caller);
        if ((attr & state.excludeAttr) != 0)
            continue;
        rec.Name = name;
        rec.Attr = attr;
        return 0;
    }
    return errorAtEnd;
}

int FindFirst(const UnicodeString& path, int attr, TSearchRec& rec) {
    FindClose(rec);
    auto state = std::make_shared<TSearchState>();
    state->folder = QFile::encodeName(ExtractFilePath(path));
    const QString mask = ExtractFileName(path);
    state->everyName = mask == QLatin1String("*") || mask == QLatin1String("*.*");
    if (!state->everyName)
        state->mask = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask));
    state->excludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    state->dir = ::opendir(state->folder.isEmpty() ? "." : state->folder.constData());
    if (state->dir == nullptr)
        return errno == EACCES ? kAccessDenied : kPathNotFound;
    rec.FindHandle = std::move(state);
    const int result = NextMatch(rec, kFileNotFound);
    if (result != 0)
        FindClose(rec);
    return result;
}

int FindNext(TSearchRec& rec) {
    if (!rec.FindHandle)
        return kNoMoreFiles;
    return NextMatch(rec, kNoMoreFiles);
}

void FindClose(TSearchRec& rec) {
    rec.FindHandle.reset();
}

bool FileExists(const UnicodeString& fileName) {
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const UnicodeString& folder) {
    return QFileInfo(folder).isDir();
}

bool DeleteFile(const UnicodeString& fileName) {
    const QFileInfo info(fileName);
    if (info.isDir() || (!info.exists() && !info.isSymLink()))
        return false;
    // Read-only files stay, as the attribute bits promise; so do the files
    // of a read-only folder, which a user other than the superuser could
    // not remove either. Both hold as flags, for the superuser too.
    const Caller caller;
    struct stat status {};
    const QByteArray path = QFile::encodeName(fileName);
    if (::stat(path.constData(), &status) == 0 && LacksWriteBit(status, caller))
        return false;
    const QString folder = ExtractFilePath(fileName);
    const QByteArray folderPath =
        QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (::stat(folderPath.constData(), &status) == 0 && LacksWriteBit(status, caller))
        return false;
    return ::unlink(path.constData()) == 0;
}

bool CreateDir(const UnicodeString& folder) {
    return !folder.isEmpty() && QDir().mkdir(folder);
}
