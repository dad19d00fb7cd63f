/*
 * Gives the program one clipboard object over Qt's. Each call fetches Qt's clipboard anew and
 * raises Exception when there is none. Pictures are read through ClipboardPicture and written as
 * Qt's own image.
 */
#include "Clipboard.h"

#include "ClipboardPicture.h"
#include "Exception.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* SystemClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        throw Exception(QStringLiteral("Cannot open clipboard"));
    return clipboard;
}

}  // namespace

bool TClipboard::HasFormat(unsigned format) const {
    const QMimeData* data = SystemClipboard()->mimeData();
    switch (format) {
    case CF_BITMAP:
    // Both picture formats ask the same question; any format other than the three gives false.
    case CF_DIB: return OffersPicture(data);
    case CF_TEXT: return data != nullptr && data->hasText();
    default: return false;
    }
}

void TClipboard::Assign(const TBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->Empty())
        throw Exception(QStringLiteral("There is no picture to put on the clipboard"));
    SystemClipboard()->setImage(bitmap->Image());
}

void TClipboard::AssignTo(TBitmap* bitmap) const {
    // Raises for a picture that is offered but does not decode; is null when none is offered.
    QImage image = ClipboardPicture(SystemClipboard()->mimeData());
    if (image.isNull())
        throw Exception(QStringLiteral("The clipboard holds no picture"));
    // Handed over, so the decoder's pixels become the bitmap's in their own
    // memory rather than beside a copy.
    bitmap->SetImage(std::move(image));
}

TClipboard* Clipboard() {
    // Built on the first call; every caller shares it.
    static TClipboard clipboard;
    return &clipboard;
}
