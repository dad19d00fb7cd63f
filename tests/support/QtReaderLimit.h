#pragma once
// Qt's reader refuses, by itself, pictures over a process-wide allocation
// limit that code under test or another test may have raised; a test of
// large pictures starts from the limit a program has before any of those
// (Qt's default), and puts the limit back afterwards.
#include <QImageReader>

class QtReaderLimitAsAtStart {
public:
    QtReaderLimitAsAtStart() : saved_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(kQtDefaultMegabytes);
    }
    ~QtReaderLimitAsAtStart() { QImageReader::setAllocationLimit(saved_); }

private:
    static constexpr int kQtDefaultMegabytes = 128;
    int saved_;
};
