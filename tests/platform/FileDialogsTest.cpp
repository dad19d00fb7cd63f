#include "FileDialogs.h"

#include "DialogScript.h"
#include "Modal.h"
#include "Timer.h"
#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString openFilter = QString::fromUtf8(
    "画像ファイル (*.bmp *.jpg *.tif *.gif *.png)|*.bmp; *.jpg; *.tif; *.gif; *.png;");
const QString saveFilter = QString::fromUtf8(
    "BMP画像ファイル (*.bmp)|*.bmp|JPEG画像ファイル (*.jpg)|*.jpg|TIFF画像ファイル (*.tif)|*.tif|"
    "GIF画像ファイル (*.gif)|*.gif|PNG画像ファイル (*.png)|*.png");

}  // namespace

TEST(FileDialogs, FilterTextsBecomeQtNameFilters) {
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        {openFilter, {"画像ファイル (*.bmp *.jpg *.tif *.gif *.png)"}},
        {saveFilter,
         {"BMP画像ファイル (*.bmp)", "JPEG画像ファイル (*.jpg)", "TIFF画像ファイル (*.tif)",
          "GIF画像ファイル (*.gif)", "PNG画像ファイル (*.png)"}},
        // A description without its patterns gets them appended.
        {"Text files|*.txt;*.log", {"Text files (*.txt *.log)"}},
        {"Pictures (*.png)|*.png;*.jpg", {"Pictures (*.png) (*.png *.jpg)"}},
        {"", {}},
        {"Dangling description", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

TEST(FileDialogs, AScriptedSaveDialogRecordsItsPresetAndGivesPathAndType) {
    DialogScript script;
    script.ChooseFile("/tmp/out/picture.png", 5).CancelFile();
    TSaveDialog save;
    save.SetFilter(saveFilter);
    save.SetFileName("a");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "/tmp/out/picture.png");
    EXPECT_EQ(save.FilterIndex(), 5);
    const ShownWindow& shown = script.Shown().at(0);
    EXPECT_EQ(shown.kind, ShownWindow::Kind::SaveDialog);
    EXPECT_EQ(shown.fileName, "a");
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_EQ(shown.filter, saveFilter);

    // Cancelled: name and type stay as they were.
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName(), "/tmp/out/picture.png");
    EXPECT_EQ(save.FilterIndex(), 5);
    EXPECT_EQ(script.Shown().at(1).filterIndex, 5);
}

TEST(FileDialogs, TheRealSaveDialogStartsWithThePresetAndReadsBackTheChosenType) {
    QTemporaryDir dir;
    TSaveDialog save;
    save.SetFilter(saveFilter);
    save.SetFilterIndex(2);
    save.SetFileName("spring");
    save.SetInitialDir(dir.path());
    QString presetName;
    QString presetFilter;
    QStringList filters;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        presetName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        presetFilter = dialog->selectedNameFilter();
        filters = dialog->nameFilters();
        dialog->selectNameFilter(filters.value(4));
        dialog->selectFile(dir.filePath("summer"));
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(presetName, "spring");
    EXPECT_EQ(presetFilter, "JPEG画像ファイル (*.jpg)");
    EXPECT_EQ(filters.size(), 5);
    EXPECT_EQ(save.FilterIndex(), 5);
    // The program adds the type's extension itself; the dialog gives the name.
    EXPECT_EQ(QFileInfo(save.FileName()).fileName(), "summer");
    EXPECT_EQ(QFileInfo(save.FileName()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

TEST(FileDialogs, TheRealOpenDialogGivesTheFullPathOfAnExistingPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("写真 1.JPG");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TOpenDialog open;
    open.SetFilter(openFilter);
    open.SetFileName(path);
    WhenModalOpens<QFileDialog>(
        [&](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), QFileInfo(path).absoluteFilePath());
}

TEST(FileDialogs, ATimerCancelsTheRealOpenDialogOpenedByCode) {
    TOpenDialog open;
    open.SetFilter(openFilter);
    TTimer timer;
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        timer.SetEnabled(false);
        PostCancelToActivePopup();
    };
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A dialog the program names no folder for starts where the user last chose
// a file, in an open or a save dialog, in this run or an earlier one.
TEST(FileDialogs, ADialogStartsInTheFolderOfTheFileLastChosen) {
    QTemporaryDir photos, exports;
    const QString photosPath = QFileInfo(photos.path()).absoluteFilePath();
    const QString exportsPath = QFileInfo(exports.path()).absoluteFilePath();
    DialogScript script;
    script.ChooseFile(photos.filePath("a.jpg"))
        .CancelFile()
        .ChooseFile(exports.filePath("b.png"), 5)
        .CancelFile()
        .CancelFile();
    TOpenDialog open;
    open.SetFilter(openFilter);
    TSaveDialog save;
    save.SetFilter(saveFilter);
    ASSERT_TRUE(open.Execute());
    open.SetFileName("a.jpg");  // a bare name, as the program presets it
    EXPECT_FALSE(open.Execute());
    ASSERT_TRUE(save.Execute());
    EXPECT_FALSE(open.Execute());  // a cancelled dialog changes nothing
    // A name given with its folder starts there, whatever was chosen last.
    save.SetFileName(photos.filePath("c.png"));
    EXPECT_FALSE(save.Execute());

    const std::vector<ShownWindow>& shown = script.Shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[1].folder, photosPath);
    EXPECT_EQ(shown[2].folder, photosPath);  // open and save share the folder
    EXPECT_EQ(shown[3].folder, exportsPath);
    EXPECT_EQ(shown[4].folder, photosPath);

    // Kept in the program's settings file under the XDG config folder, which
    // the next run reads.
    const QString name = QCoreApplication::applicationName();
    QFile settings(qEnvironmentVariable("XDG_CONFIG_HOME") + "/" + name + "/" + name + ".conf");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains(exportsPath.toUtf8()));
    settings.close();
    // The file as an earlier run left it, naming a folder of another name.
    QTemporaryDir earlierRun;
    const QString earlier = earlierRun.path() + "/写真 2024";
    ASSERT_TRUE(QDir().mkdir(earlier));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[FileDialogs]\nLastFolder=" + earlier.toUtf8() + "\n");
    settings.close();
    EXPECT_EQ(TOpenDialog().StartFolder(), earlier);
}

TEST(FileDialogs, TheRealDialogStartsInTheRememberedFolderWhileItExists) {
    QTemporaryDir kept;
    auto gone = std::make_unique<QTemporaryDir>();
    auto choose = [](const QString& path) {
        DialogScript script;
        script.ChooseFile(path);
        TOpenDialog().Execute();
    };
    choose(kept.filePath("x.jpg"));
    QString shownFolder;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_FALSE(TOpenDialog().Execute());
    EXPECT_EQ(shownFolder, QFileInfo(kept.path()).absoluteFilePath());

    // A remembered folder that was removed since: the working folder.
    choose(gone->filePath("x.jpg"));
    gone.reset();
    EXPECT_EQ(TOpenDialog().StartFolder(), QString());
}
