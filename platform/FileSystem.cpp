#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error numbers the class library reports.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoMoreFiles = 18;

// Read-only is the file's own write bit for the class of user that applies
// (owner, group, others), like the flag it stands for; unlike access(2) it
// does not depend on whether the caller is the superuser.
bool LacksWriteBit(const struct stat& status) {
    if (status.st_uid == ::geteuid())
        return (status.st_mode & S_IWUSR) == 0;
    bool inGroup = status.st_gid == ::getegid();
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count && !inGroup; ++i)
        inGroup = groups[i] == status.st_gid;
    return (status.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) == 0;
}

int AttributesOf(const QByteArray& path, const QString& name) {
    int attr = 0;
    struct stat link {};
    struct stat target {};
    const bool haveLink = ::lstat(path.constData(), &link) == 0;
    const bool haveTarget = ::stat(path.constData(), &target) == 0;
    if (haveLink && S_ISLNK(link.st_mode))
        attr |= faSymLink;
    if (haveTarget && S_ISDIR(target.st_mode))
        attr |= faDirectory;
    else if (haveTarget && !S_ISREG(target.st_mode))
        attr |= faDevice;
    if (haveTarget && LacksWriteBit(target))
        attr |= faReadOnly;
    if (name.startsWith(u'.') && name != QLatin1String(".") && name != QLatin1String(".."))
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
        if (QFile::encodeName(name) != entry->d_name)
            continue;
        if (!state.everyName && !state.mask.match(name).hasMatch())
            continue;
        const int attr = AttributesOf(state.folder + entry->d_name, name);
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
    // Read-only files stay, as the attribute bits promise.
    struct stat status {};
    const QByteArray path = QFile::encodeName(fileName);
    if (::stat(path.constData(), &status) == 0 && LacksWriteBit(status))
        return false;
    return ::unlink(path.constData()) == 0;
}

bool CreateDir(const UnicodeString& folder) {
    return !folder.isEmpty() && QDir().mkdir(folder);
}
