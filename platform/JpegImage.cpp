#include "JpegImage.h"

#include "PictureFile.h"
#include "PictureFileSource.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h: the codes it lists depend on the features jconfig.h names.
#include <jerror.h>

// libjpeg reports a fatal error by calling error_exit, whose default ends the
// process. Ours jumps back to the setjmp of the call that was running, which
// then returns false with the library's message. Between that setjmp and the
// jump there are only libjpeg's frames and these callbacks, none of which
// holds an object with a destructor; everything that needs cleaning up lives
// in the reader or writer object outside and is released by its destructor.

namespace {

const QString kFormat = QStringLiteral("JPEG");

// The most memory libjpeg may take for one decode besides the picture: the
// coefficients of a progressive 256-megapixel picture with colour at half
// resolution (two bytes each, one and a half a pixel) and its row buffers.
constexpr long kMaxJpegWorkingMemory = long(kMaxPicturePixels) * 3 + (64L << 20);

struct JpegErrorHandler {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = "";
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* handler = reinterpret_cast<JpegErrorHandler*>(info->err);
    const int code = info->err->msg_code;
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
        std::snprintf(handler->message, sizeof handler->message,
                      "decoding it needs more memory than the viewer allows a picture");
    else
        info->err->format_message(info, handler->message);
    std::longjmp(handler->jump, 1);
}

// The warnings that mean the pixel data itself did not decode: libjpeg goes
// on with grey or garbage in place of the rest of the picture.
bool PixelDataFailed(int code) {
    switch (code) {
    case JWRN_JPEG_EOF:        // the file ends early
    case JWRN_HIT_MARKER:      // a marker where the data should go on
    case JWRN_HUFF_BAD_CODE:   // corrupt Huffman-coded data
    case JWRN_ARITH_BAD_CODE:  // corrupt arithmetic-coded data
    case JWRN_MUST_RESYNC:     // a restart marker missing or out of order
        return true;
    default: return false;
    }
}

void OnJpegMessage(j_common_ptr info, int level) {
    // Other warnings are passed over (stray bytes between markers are common
    // in camera files and leave the pixels whole), but a file whose data
    // breaks off or is corrupt is an error, not a picture of garbage.
    if (level < 0 && PixelDataFailed(info->err->msg_code))
        OnJpegError(info);
}

void InstallErrorHandler(JpegErrorHandler& handler, j_common_ptr info) {
    info->err = jpeg_std_error(&handler.mgr);
    handler.mgr.error_exit = OnJpegError;
    handler.mgr.emit_message = OnJpegMessage;
}

// libjpeg takes the file through a source manager of ours that refills its
// buffer from the picture file a block at a time.
struct JpegReader {
    jpeg_decompress_struct info{};
    JpegErrorHandler error;
    jpeg_source_mgr source{};
    PictureFileSource* file = nullptr;
    JOCTET buffer[64 * 1024];
    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

JpegReader& ReaderOf(j_decompress_ptr info) {
    return *static_cast<JpegReader*>(info->client_data);
}

void StartSource(j_decompress_ptr) {}

// A file that ends where libjpeg needs more is an error (the source names
// the cause), not the end marker libjpeg's own sources make up to show the
// rest of the picture grey.
boolean RefillBuffer(j_decompress_ptr info) {
    JpegReader& reader = ReaderOf(info);
    const size_t got = reader.file->ReadSome(reader.buffer, sizeof reader.buffer);
    if (got == 0)
        ERREXIT(info, JERR_INPUT_EOF);
    reader.source.next_input_byte = reader.buffer;
    reader.source.bytes_in_buffer = got;
    return TRUE;
}

// Segments the decoder does not read are passed over in the file itself.
void SkipBytes(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    JpegReader& reader = ReaderOf(info);
    jpeg_source_mgr& source = reader.source;
    if (size_t(count) <= source.bytes_in_buffer) {
        source.next_input_byte += count;
        source.bytes_in_buffer -= size_t(count);
        return;
    }
    const qint64 beyond = qint64(size_t(count) - source.bytes_in_buffer);
    source.bytes_in_buffer = 0;
    reader.file->Seek(reader.file->Position() + beyond);
}

void EndSource(j_decompress_ptr) {}

// Reads the header: afterwards image_width, image_height and
// out_color_space tell what the rows will hold.
bool ReadHeader(JpegReader& reader, PictureFileSource& file) {
    InstallErrorHandler(reader.error, reinterpret_cast<j_common_ptr>(&reader.info));
    if (setjmp(reader.error.jump))
        return false;
    jpeg_create_decompress(&reader.info);
    // The decoder's own buffers (a progressive file's coefficients above
    // all) may not grow beyond this; libjpeg refuses the file rather than
    // take more.
    reader.info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    reader.file = &file;
    reader.info.client_data = &reader;
    reader.source.init_source = StartSource;
    reader.source.fill_input_buffer = RefillBuffer;
    reader.source.skip_input_data = SkipBytes;
    reader.source.resync_to_restart = jpeg_resync_to_restart;
    reader.source.term_source = EndSource;
    reader.info.src = &reader.source;
    jpeg_read_header(&reader.info, TRUE);
    const bool cmyk =
        reader.info.jpeg_color_space == JCS_CMYK || reader.info.jpeg_color_space == JCS_YCCK;
    reader.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    return true;
}

// Decodes every row: row y into rowFor(y), as many bytes a pixel as the
// output colour space has, then rowDone(y, row). Decompression starts only
// here, once the caller has accepted the size: a progressive file makes
// libjpeg fill a buffer for the whole picture at the start. The callbacks
// hold nothing that needs destroying when libjpeg jumps out of them.
template <class RowFor, class RowDone>
bool ReadRows(JpegReader& reader, const RowFor& rowFor, const RowDone& rowDone) {
    if (setjmp(reader.error.jump))
        return false;
    jpeg_start_decompress(&reader.info);
    while (reader.info.output_scanline < reader.info.output_height) {
        const int y = int(reader.info.output_scanline);
        JSAMPROW row = rowFor(y);
        jpeg_read_scanlines(&reader.info, &row, 1);
        rowDone(y, row);
    }
    jpeg_finish_decompress(&reader.info);
    return true;
}

// One row of CMYK, as Adobe software writes it inverted, to blue, green, red.
void CmykRowToBgr(const unsigned char* in, bool inverted, unsigned char* out, int width) {
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        int c = in[0], m = in[1], ye = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            ye = 255 - ye;
            k = 255 - k;
        }
        out[0] = static_cast<unsigned char>((ye * k + 127) / 255);
        out[1] = static_cast<unsigned char>((m * k + 127) / 255);
        out[2] = static_cast<unsigned char>((c * k + 127) / 255);
    }
}

struct JpegWriter {
    jpeg_compress_struct info{};
    JpegErrorHandler error;
    jpeg_destination_mgr destination{};
    QIODevice* device = nullptr;
    JOCTET buffer[64 * 1024];
    ~JpegWriter() { jpeg_destroy_compress(&info); }
};

JpegWriter& WriterOf(j_compress_ptr info) {
    return *static_cast<JpegWriter*>(info->client_data);
}

void StartDestination(j_compress_ptr info) {
    JpegWriter& writer = WriterOf(info);
    writer.destination.next_output_byte = writer.buffer;
    writer.destination.free_in_buffer = sizeof writer.buffer;
}

void WriteBytes(j_compress_ptr info, size_t count) {
    JpegWriter& writer = WriterOf(info);
    if (writer.device->write(reinterpret_cast<const char*>(writer.buffer), qint64(count)) !=
        qint64(count))
        ERREXIT(info, JERR_FILE_WRITE);
}

boolean FlushFullBuffer(j_compress_ptr info) {
    WriteBytes(info, sizeof WriterOf(info).buffer);
    StartDestination(info);
    return TRUE;
}

void FlushLastBytes(j_compress_ptr info) {
    JpegWriter& writer = WriterOf(info);
    WriteBytes(info, sizeof writer.buffer - writer.destination.free_in_buffer);
}

bool Encode(JpegWriter& writer, const QImage& picture, int quality) {
    InstallErrorHandler(writer.error, reinterpret_cast<j_common_ptr>(&writer.info));
    if (setjmp(writer.error.jump))
        return false;
    jpeg_create_compress(&writer.info);
    writer.info.client_data = &writer;
    writer.destination.init_destination = StartDestination;
    writer.destination.empty_output_buffer = FlushFullBuffer;
    writer.destination.term_destination = FlushLastBytes;
    writer.info.dest = &writer.destination;
    writer.info.image_width = JDIMENSION(picture.width());
    writer.info.image_height = JDIMENSION(picture.height());
    writer.info.input_components = 3;
    writer.info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&writer.info);
    jpeg_set_quality(&writer.info, quality, TRUE);
    jpeg_start_compress(&writer.info, TRUE);
    while (writer.info.next_scanline < writer.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(int(writer.info.next_scanline)));
        jpeg_write_scanlines(&writer.info, &row, 1);
    }
    jpeg_finish_compress(&writer.info);
    return true;
}

}  // namespace

void TJPEGImage::SetCompressionQuality(int quality) {
    quality_ = std::clamp(quality, 1, 100);
}

void TJPEGImage::LoadFromFile(const QString& fileName) {
    PictureFileSource file(fileName, kFormat);
    auto owned = std::make_unique<JpegReader>();  // its 64 KB buffer off the stack
    JpegReader& reader = *owned;
    if (!ReadHeader(reader, file))
        file.Fail(QString::fromLocal8Bit(reader.error.message));
    const int width = int(reader.info.image_width);  // at most 65500 each
    const int height = int(reader.info.image_height);
    QImage picture = AllocatePicture(width, height, QImage::Format_BGR888, fileName, kFormat);
    bool decoded;
    if (reader.info.out_color_space == JCS_CMYK) {
        // Each CMYK row is made blue, green, red as it comes, so the picture
        // takes its own three bytes a pixel and no four-byte copy.
        std::vector<unsigned char> cmyk(size_t(width) * 4);
        const bool inverted = reader.info.saw_Adobe_marker;
        decoded = ReadRows(
            reader, [&](int) { return cmyk.data(); },
            [&](int y, JSAMPROW row) { CmykRowToBgr(row, inverted, picture.scanLine(y), width); });
    } else {
        decoded = ReadRows(
            reader, [&](int y) { return picture.scanLine(y); }, [](int, JSAMPROW) {});
    }
    if (!decoded)
        file.Fail(QString::fromLocal8Bit(reader.error.message));
    SetImage(std::move(picture));
}

void TJPEGImage::SaveToFile(const QString& fileName) const {
    WritePictureFile(fileName, kFormat, Image(), [this](QIODevice& device) {
        auto writer = std::make_unique<JpegWriter>();
        writer->device = &device;
        if (!Encode(*writer, Image(), quality_))
            throw Exception(QString::fromLocal8Bit(writer->error.message));
    });
}
