#include "FileDialogs.h"

#include "DialogScript.h"
#include "Modal.h"
#include "Timer.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
