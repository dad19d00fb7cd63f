/*
 * Turns the program's bar-separated filter text into Qt name filters and runs the file dialog for
 * TOpenDialog and TSaveDialog. Execute first works out the filters and the start folder. It then
 * either hands a description of the dialog to an active DialogScript or shows a QFileDialog. Both
 * paths store the chosen absolute path in fileName_, record its folder in the program settings,
 * and update filterIndex_ when a type is known.
 */
#include "FileDialogs.h"

#include "DialogScript.h"
#include "ProgramSettings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString LastFolderKey = QStringLiteral("FileDialogs/LastFolder");

// The folder of the file last chosen in an open or save dialog, in this run
// or an earlier one, while it still exists.
QString RememberedFolder() {
    const QString folder = ProgramSettings()->value(LastFolderKey).toString();
    // A remembered folder that has since been removed gives an empty result, so the dialog falls
    // back to the working folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolderOf(const QString& chosenFile) {
    ProgramSettings()->setValue(LastFolderKey, QFileInfo(chosenFile).absolutePath());
}

// Splits a pattern list, trims each piece and drops the empty ones; a list holding only separators
// gives an empty list, which makes QtNameFilters skip its pair.
QStringList Patterns(const QString& list, const QRegularExpression& separators) {
    QStringList patterns = list.split(separators, Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        pattern = pattern.trimmed();
    patterns.removeAll(QString());
    return patterns;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    static const QRegularExpression semicolons(QStringLiteral("[;\\s]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression trailingGroup(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are taken in pairs, so a trailing description with no pattern part is ignored:
    // "Text|*.txt|Other" yields one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QStringList patterns = Patterns(parts[i + 1], semicolons);
        if (patterns.isEmpty())
            continue;
        const QRegularExpressionMatch shown = trailingGroup.match(description);
        QStringList shownPatterns =
            shown.hasMatch() ? Patterns(shown.captured(1), blanks) : QStringList();
        // The comparison ignores order: "Pictures (*.jpg *.bmp)|*.bmp;*.jpg" keeps its
        // description, while "Pictures|*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)".
        QStringList sortedPatterns = patterns;
        shownPatterns.sort();
        sortedPatterns.sort();
        if (shownPatterns == sortedPatterns)
            result << description;
        else
            result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                          QLatin1Char(')');
    }
    return result;
}

QString TFileDialog::StartFolder() const {
    if (!initialDir_.isEmpty())
        return initialDir_;
    const QFileInfo preset(fileName_);
    if (!fileName_.isEmpty() && preset.isAbsolute())
        return preset.absolutePath();
    return RememberedFolder();
}

bool TFileDialog::Execute() {
    const QStringList filters = QtNameFilters(filter_);
    const QString startFolder = StartFolder();
    // One-based index kept within the filters: with two filters, 0 gives 1 and 5 gives 2; with
    // none it is 1 and goes unused.
    const int index = std::clamp(filterIndex_, 1, std::max<int>(1, int(filters.size())));
    if (DialogScript* script = DialogScript::Active()) {
        ShownWindow shown;
        shown.kind = Saving() ? ShownWindow::Kind::SaveDialog : ShownWindow::Kind::OpenDialog;
        shown.owner = owner_;
        shown.caption = title_;
        shown.filter = filter_;
        shown.fileName = fileName_;
        shown.filterIndex = filterIndex_;
        shown.folder = startFolder;
        // A scripted answer takes the place of the dialog, and an answer whose filter index is 0
        // or less leaves filterIndex_ as it was.
        const DialogScript::FileAnswer answer = script->TakeFileDialog(shown);
        if (!answer.confirmed)
            return false;
        fileName_ = QFileInfo(answer.path).absoluteFilePath();
        RememberFolderOf(fileName_);
        if (answer.filterIndex > 0)
            filterIndex_ = answer.filterIndex;
        return true;
    }

    QFileDialog dialog(owner_, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (Saving()) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Extensions match in any letter case, as users of the picture files
        // of other systems expect (A.JPG is a picture like a.jpg).
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters[index - 1]);
    }
    const QFileInfo preset(fileName_);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    if (!fileName_.isEmpty())
        dialog.selectFile(preset.isAbsolute() ? preset.fileName() : fileName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    RememberFolderOf(fileName_);
    // indexOf counts from 0 and gives -1 when the selected filter is not in the list, which leaves
    // filterIndex_ unchanged.
    const int chosen = int(filters.indexOf(dialog.selectedNameFilter()));
    if (chosen >= 0)
        filterIndex_ = chosen + 1;
    return true;
}
