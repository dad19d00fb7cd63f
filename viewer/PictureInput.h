#pragma once
// Pictures coming in: decoding by type into bmp0, preparing the view for a
// new picture, the settings refresh after a load, the command-line file and
// the open-dialog warm-up. The inputs' own handlers (open action, dropped
// file, clipboard, warm-up timer) are members of the main window.
#include <QString>
#include <QStringList>

// The open dialog has been run once in this run (confirmed or cancelled, by
// the open action or the warm-up). Never set back to false.
extern bool OpenOnece;
// Height in pixels above which the warm-up shows the open dialog.
inline constexpr int YsizeLimit = 3000;

// Decodes path ("ClipBoard" or a picture file) into bmp0 by its type. With
// loadMode 2 also resets the view for a new picture and displays it; with
// loadMode 1 only decodes. A name of no known type is refused with a message.
// A picture that does not decode raises Exception.
void ImgGetSub(int loadMode, const QString& path);

// Decodes into bmp0 as 24 bits a pixel by source type 1..6, turning a JPEG
// upright by its Exif orientation.
void CnvToBmp(int srcType, const QString& path);

// Until the open dialog has run once, decodes the picture on its own, and
// when it is taller than YsizeLimit opens the open dialog, which Timer2
// cancels again at its first tick.
void ChkOpenOnece(const QString& path);

// Loads CurrentFile for display (ImgGetSub) and runs the settings refresh.
void LoadCurrentFile();

// After a load for display: takes the processing-mode settings again from
// the spin edits and rebuilds the caption. Renders nothing.
void RefreshSettingsAfterLoad();

// The last step of the main window's preparation, given the command-line
// arguments after the program's name: exactly one argument naming a picture
// file of its folder is opened; other counts are ignored. A picture that
// does not decode is reported once the window is up, and the program starts
// without a picture.
void OpenCommandLineFile(const QStringList& arguments);
