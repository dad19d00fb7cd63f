#pragma once
// The picture in the data the clipboard offers. A picture the program put
// there itself comes back as Qt's own image; one from another program comes
// as the bytes of one or more image/* types, which are decoded here.
#include <QImage>

class QMimeData;

// True when data offers a picture in any form: an image/* type or Qt's own
// image.
bool OffersPicture(const QMimeData* data);

// The picture data offers, or a null image when it offers none. Of several
// image/* types the lossless ones are taken first (PNG before all), whatever
// order the source gives them in. A picture that is offered but does not
// decode, or is larger than kMaxPicturePixels, raises Exception naming its
// type and the reason, as a picture file's error names the file.
QImage ClipboardPicture(const QMimeData* data);
