#pragma once
// The printer and the print dialog.
//
// Printer() is the program's one printer: it holds the choices of the print
// dialog for the whole run. PageWidth() and PageHeight() are the printable
// area in printer dots (at the printer's resolution); Title() is the job name
// in the print queue and the document's title, while the PDF file the print
// dialog offers is named after its file name alone. BeginDoc() starts a job,
// Canvas() draws on its page with the printable area's top left corner at
// (0, 0), and EndDoc() sends the job. Pictures go into the job as they are,
// without lossy compression, and nothing is drawn outside the printable area.
//
// Each job is a PrintJob of its own (PrintJob.h): a job to a file appears
// only when complete, and a job to a print queue reaches the print system
// only once its document is complete; EndDoc() reads the print system's
// answer. A printer that cannot start or finish a job raises Exception with
// the reason, and the next job starts afresh.
//
// TPrintDialog::Execute() shows the system's print dialog for Printer(), where
// the user picks the printer and its properties, and returns true when
// confirmed. While a DialogScript is alive the script answers instead, and a
// confirmed print goes to the PDF file or the print queue named in the script.
#include "Bitmap.h"
#include "Rect.h"

#include <QPainter>
#include <QString>

#include <memory>

class PrintJob;
class QPrinter;
class QWidget;

class TPrinterCanvas {
public:
    // Draws the whole bitmap stretched into rect (right and bottom exclusive).
    void StretchDraw(const TRect& rect, const TBitmap* bitmap);
    // Draws the bitmap unscaled with its top left corner at (x, y).
    void Draw(int x, int y, const TBitmap* bitmap);

    // The painter of the running job (inactive outside BeginDoc..EndDoc).
    QPainter& Painter() { return painter_; }
    // Draws pictures in grey levels, which Qt's PDF writer cannot.
    void SetGreyLevels(bool grey) { greyLevels_ = grey; }

private:
    QImage Printed(const QImage& picture) const;

    QPainter painter_;
    bool greyLevels_ = false;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    int PageWidth() const;
    int PageHeight() const;
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    bool Printing() const { return printing_; }

    void BeginDoc();
    void EndDoc();
    // Drops the running job.
    void Abort();
    TPrinterCanvas* Canvas() { return &canvas_; }

    // The Qt printer behind it, for the print dialog and for tests (a test
    // prints to a PDF file with SetOutputFileName).
    QPrinter& QtPrinter() { return *printer_; }
    // Prints to this PDF file from now on; empty: to the chosen printer.
    void SetOutputFileName(const QString& pdfPath);

private:
    std::unique_ptr<QPrinter> printer_;  // the print dialog's choices
    std::unique_ptr<PrintJob> job_;      // the running job
    TPrinterCanvas canvas_;
    QString title_;
    bool printing_ = false;
};

// The program's printer.
TPrinter* Printer();

class TPrintDialog {
public:
    explicit TPrintDialog(QWidget* owner = nullptr) : owner_(owner) {}
    bool Execute();

private:
    QWidget* owner_;
};
