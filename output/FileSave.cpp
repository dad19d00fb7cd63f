// Saving the output picture: one file, or a series of pictures turned by a
// fixed angle step into a folder of their own.
#include "OutputTask.h"
#include "SaveNames.h"
#include "Unit2.h"

#include "FileDialogs.h"
#include "FileSystem.h"
#include "FolderListing.h"
#include "SDIMAIN.h"
#include "StringList.h"
#include "SysUtils.h"

#include <memory>

namespace {

// What the user chose for one save task.
struct SaveTarget {
    bool series = false;
    int filterIndex = 1;     // the file type, a row of the save dialog's list
    QString name;            // the chosen path without its picture extension
    int count = 1;           // pictures to write
    bool overwrite = false;  // an existing target file is written over
};

// The render log of one save (when the log is switched to one beside each
// save), closed when the writing ends, also by a failed write.
struct SaveLog {
    explicit SaveLog(int saveMode) : mode(saveMode) { DebugOpen(1, mode); }
    ~SaveLog() { DebugOpen(2, mode); }
    SaveLog(const SaveLog&) = delete;
    SaveLog& operator=(const SaveLog&) = delete;
    int mode;
};

// Asks before writing over an existing single file.
bool SingleWriteAllowed(const QString& target) {
    if (!FileExists(target))
        return true;
    return OutputQuestion(QStringLiteral("ファイル名: ") + ExtractFileName(target) +
                          QStringLiteral("のファイルはすでにあります。上書きしますか？"));
}

// Deletes the picture files of folder; a file that will not go stays.
void ClearPictureFiles(const QString& folder) {
    auto list = std::make_unique<TStringList>();
    FileGet(folder + QStringLiteral("/sample.bmp"), list.get());
    for (int i = 0; i < list->Count(); ++i)
        DeleteFile(list->Strings(i));
}

// Prepares the series folder OutDir: an existing one is cleared of its
// pictures or kept, as the user answers; a new one is created. True when
// existing files of the same name are to be written over.
bool PrepareSeriesFolder() {
    if (!DirectoryExists(OutDir)) {
        // A folder that cannot be created shows as the write error of the
        // first picture.
        CreateDir(OutDir);
        return true;
    }
    const QString shown = ExtractFileName(OutDir);
    if (OutputQuestion(QStringLiteral("すでに存在するフォルダ ") + shown +
                       QStringLiteral(" の中の画像ファイルを消去してもいいですか？"))) {
        ClearPictureFiles(OutDir);
        return true;
    }
    return OutputQuestion(
        shown + QStringLiteral(
                    " のフォルダの中に同名の画像ファイルが存在する場合、すべて上書きしますか？"));
}

// Renders and writes each picture of the task; gives the count written.
int WritePictures(const SaveTarget& t) {
    int written = 0;
    for (int i = 0; i < t.count; ++i) {
        Form2Deg = SeriesAngle(i, Form2Step, fltdeg);
        OutFile = t.series ? SeriesFileName(OutDir, t.name, Form2Deg) : t.name;
        OutFile = GetOutFile(t.filterIndex, OutFile);
        // A series writes a new file always and an existing one under
        // overwrite; a single save as its question allowed.
        const bool allowed = t.overwrite || (t.series && !FileExists(OutFile));
        if (!allowed)
            continue;
        Form2Set();
        ImgDisp(-1, t.series ? RenderCaller::FileSaveSeries : RenderCaller::FileSaveOne);
        ImgOut(OutFile);
        ++written;
    }
    return written;
}

QString ResultText(const SaveTarget& t, int written) {
    if (t.series)
        return OutDir +
               (written > 0
                    ? QStringLiteral(" のフォルダの中に画像ファイルを保存しました。")
                    : QStringLiteral(" のフォルダの中に画像ファイルを保存しませんでした。"));
    return QStringLiteral("画像ファイルを ") + OutFile +
           (written > 0 ? QStringLiteral(" に保存しました。")
                        : QStringLiteral(" に保存しませんでした。"));
}

// The save dialog, preset from the last output. False when cancelled.
bool ChooseTarget(SaveTarget& t) {
    TSaveDialog* dialog = SDIAppForm->SaveDialog.get();
    dialog->SetFileName(SaveDialogPreset(OutFile));
    if (!dialog->Execute())
        return false;
    t.filterIndex = dialog->FilterIndex();
    t.name = WithoutPictureExt(dialog->FileName());
    return true;
}

}  // namespace

void FileSave(int mode) {
    if (!BeginOutputTask(QStringLiteral("スライドショー実行中は画像ファイルの保存ができません。"),
                         QStringLiteral(" 保存中")))
        return;
    DispForm2(mode);
    SaveTarget t;
    if (!ModalOK || !ChooseTarget(t)) {
        OutputStatus(QString());
        OutputMessage(QStringLiteral("画像ファイルを保存しませんでした。"));
        return;
    }

    t.series = mode == 2;
    if (t.series) {
        t.count = Form2Num;
        OutDir = SeriesFolder(t.name);
        t.overwrite = PrepareSeriesFolder();
    } else {
        OutDir = t.name;
        OutFile = GetOutFile(t.filterIndex, t.name);
        t.overwrite = SingleWriteAllowed(OutFile);
    }

    int written = 0;
    {
        const SaveLog log(mode);
        RunRestoringView(RenderCaller::FileSaveRedraw, [&] { written = WritePictures(t); });
    }
    OutFile = GetOutFile(t.filterIndex, t.name);
    Form2Deg = fltdeg;
    ImgDisp(0, RenderCaller::FileSaveRedraw);
    OutputStatus(QString());
    OutputMessage(ResultText(t, written));
}

void TSDIAppForm::FileSave1Execute() {
    FileSave(1);
}

void TSDIAppForm::FileSave2Execute() {
    FileSave(2);
}
