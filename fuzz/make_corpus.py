#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target: small pictures of every kind
each decoder takes, made here with Pillow or written byte by byte where
Pillow has no writer for the kind, and the damaged files of tests/data.

    make_corpus.py <folder>     one sub-folder per fuzz target
"""
import io
import pathlib
import shutil
import struct
import sys
import zlib

from PIL import Image

W, H = 20, 12  # not a multiple of 8 or 16: partial blocks, tiles and bytes


def pattern(mode, width=W, height=H):
    """A picture in which every pixel differs, converted to `mode`."""
    picture = Image.new("RGB", (width, height))
    picture.putdata([((x * 255) // width, (y * 255) // height, (x * y * 7) % 256)
                     for y in range(height) for x in range(width)])
    return picture.convert(mode)


def saved(picture, format_name, **options):
    out = io.BytesIO()
    picture.save(out, format_name, **options)
    return out.getvalue()


# --- BMP ---------------------------------------------------------------------

def bmp(bits, pixels, palette=(), compression=0, core=False, masks=None, top_down=False,
        width=W, height=H):
    """A BMP around finished pixel bytes (rows already padded or encoded)."""
    if core:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
        table = b"".join(struct.pack("<BBB", b, g, r) for r, g, b in palette)
    else:
        info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                           compression, len(pixels), 2835, 2835, len(palette), 0)
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    if masks:
        info += struct.pack("<III", *masks)
    offset = 14 + len(info) + len(table)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table +
            pixels)


def pack(values, bits):
    """Values of `bits` bits each, packed from the high bit of each byte;
    16-bit values big-endian."""
    if bits == 16:
        return b"".join(struct.pack(">H", v) for v in values)
    out, value, count = bytearray(), 0, 0
    for v in values:
        value = value << bits | v
        count += bits
        if count == 8:
            out.append(value)
            value, count = 0, 0
    if count:
        out.append(value << (8 - count))
    return bytes(out)


def packed_rows(indices, bits, top_down=False):
    """Palette indices packed `bits` to a pixel, rows padded to 4 bytes."""
    rows = []
    for y in range(H):
        row = pack(indices[y], bits)
        rows.append(row + bytes(-len(row) % 4))
    return b"".join(rows if top_down else reversed(rows))


def rle8(indices):
    """Runs, an absolute run, a delta and the end markers."""
    out = bytearray()
    for y in reversed(range(H)):
        row = indices[y]
        if y == H // 2:
            out += bytes([0, len(row)]) + bytes(row) + bytes(len(row) % 2)  # absolute
        elif y == 1:
            out += bytes([0, 2, 3, 0])  # delta: three pixels right
            out += bytes([W - 3, row[0]])
        else:
            x = 0
            while x < W:
                run = 1
                while x + run < W and row[x + run] == row[x] and run < 255:
                    run += 1
                out += bytes([run, row[x]])
                x += run
        out += bytes([0, 0])
    return bytes(out + bytes([0, 1]))


def rle4(indices):
    out = bytearray()
    for y in reversed(range(H)):
        row = indices[y]
        if y == H // 2:
            packed = bytes(row[i] << 4 | (row[i + 1] if i + 1 < W else 0)
                           for i in range(0, W, 2))
            out += bytes([0, W]) + packed + bytes(len(packed) % 2)
        else:
            for x in range(0, W, 2):
                out += bytes([2, row[x] << 4 | row[x + 1]])
        out += bytes([0, 0])
    return bytes(out + bytes([0, 1]))


def bmp_seeds():
    palette16 = [(i * 17, 255 - i * 17, (i * 60) % 256) for i in range(16)]
    palette256 = [(i, 255 - i, (i * 7) % 256) for i in range(256)]
    index16 = [[(x + y) % 16 for x in range(W)] for y in range(H)]
    index256 = [[(x * 12 + y) % 256 for x in range(W)] for y in range(H)]
    index2 = [[(x ^ y) & 1 for x in range(W)] for y in range(H)]
    rgb = pattern("RGB")
    rows16 = []
    for y in range(H):
        row = bytearray()
        for x in range(W):
            r, g, b = rgb.getpixel((x, y))
            row += struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
        row += bytes(-len(row) % 4)
        rows16.append(bytes(row))
    seeds = {
        "pal1.bmp": bmp(1, packed_rows(index2, 1), [(0, 0, 0), (255, 255, 255)]),
        "pal4.bmp": bmp(4, packed_rows(index16, 4), palette16),
        "pal8.bmp": bmp(8, packed_rows(index256, 8), palette256),
        "pal8_topdown.bmp": bmp(8, packed_rows(index256, 8, True), palette256, top_down=True),
        "pal8_short_table.bmp": bmp(8, packed_rows(index16, 8), palette16),
        "rle8.bmp": bmp(8, rle8(index256), palette256, compression=1),
        "rle4.bmp": bmp(4, rle4(index16), palette16, compression=2),
        "rgb555.bmp": bmp(16, b"".join(reversed(rows16))),
        "rgb565_bitfields.bmp": bmp(16, b"".join(reversed(rows16)), compression=3,
                                    masks=(0xF800, 0x07E0, 0x001F)),
        "os2_pal8.bmp": bmp(8, packed_rows(index256, 8), palette256, core=True),
        "os2_rgb24.bmp": bmp(24, saved(rgb, "BMP")[54:], core=True),
        "rgb24.bmp": saved(rgb, "BMP"),
        "rgba32.bmp": saved(pattern("RGBA"), "BMP"),
        "grey8.bmp": saved(pattern("L"), "BMP"),
        "mono.bmp": saved(pattern("1"), "BMP"),
    }
    return seeds


# --- PNG ---------------------------------------------------------------------

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(colour_type, depth, interlaced=False, transparency=False, gamma=False):
    """Every sample from the pattern, packed at `depth` bits, rows unfiltered
    (the fuzzer varies the filter bytes)."""
    top = (1 << depth) - 1
    channels = CHANNELS[colour_type]

    def samples(x, y):
        if colour_type == 3:
            return [(x + y * 3) % (top + 1)]
        return [((x * 37 + y * 11 + c * 53) * top // 255) % (top + 1) for c in range(channels)]

    def row_bytes(xs, y):
        return pack([s for x in xs for s in samples(x, y)], depth)

    raw = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, W, dx))
        if not xs:
            continue
        for y in range(y0, H, dy):
            raw += b"\0" + row_bytes(xs, y)
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, colour_type, 0, 0,
                                      1 if interlaced else 0))
    if gamma:
        body += chunk(b"gAMA", struct.pack(">I", 45455))
    if colour_type == 3:
        body += chunk(b"PLTE", bytes((i * 37) % 256 for i in range(3 * (top + 1))))
    if transparency:
        if colour_type == 3:
            body += chunk(b"tRNS", bytes(range(0, 256, 64)))
        elif colour_type == 0:
            body += chunk(b"tRNS", struct.pack(">H", 0))
        elif colour_type == 2:
            body += chunk(b"tRNS", struct.pack(">HHH", 0, 0, 0))
    body += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IEND", b"")


def png_seeds():
    seeds = {}
    kinds = [(0, d) for d in (1, 2, 4, 8, 16)] + [(2, 8), (2, 16)] + \
        [(3, d) for d in (1, 2, 4, 8)] + [(4, 8), (4, 16), (6, 8), (6, 16)]
    for colour_type, depth in kinds:
        seeds[f"type{colour_type}_depth{depth}.png"] = png(colour_type, depth)
    for colour_type, depth in [(0, 16), (2, 16), (3, 4), (4, 16), (6, 16), (2, 8)]:
        seeds[f"type{colour_type}_depth{depth}_interlaced.png"] = png(colour_type, depth, True)
    for colour_type, depth in [(0, 8), (2, 8), (3, 8)]:
        seeds[f"type{colour_type}_depth{depth}_trns.png"] = png(colour_type, depth,
                                                                 transparency=True)
    seeds["type2_depth8_gamma.png"] = png(2, 8, gamma=True)
    return seeds


# --- JPEG --------------------------------------------------------------------

def exif_orientation(value, big_endian):
    """An Exif APP1 segment holding one orientation entry."""
    order = ">" if big_endian else "<"
    tiff = (b"MM" if big_endian else b"II") + struct.pack(order + "HI", 42, 8)
    tiff += struct.pack(order + "H", 1) + struct.pack(order + "HHIHH", 274, 3, 1, value, 0)
    tiff += struct.pack(order + "I", 0)
    body = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def jpeg_seeds():
    rgb = pattern("RGB")
    seeds = {
        "baseline_420.jpg": saved(rgb, "JPEG", quality=90),
        "baseline_444.jpg": saved(rgb, "JPEG", quality=90, subsampling=0),
        "baseline_422.jpg": saved(rgb, "JPEG", quality=90, subsampling=1),
        "optimized.jpg": saved(rgb, "JPEG", quality=75, optimize=True),
        "progressive.jpg": saved(rgb, "JPEG", quality=90, progressive=True),
        "progressive_grey.jpg": saved(pattern("L"), "JPEG", progressive=True),
        "grey.jpg": saved(pattern("L"), "JPEG"),
        "cmyk.jpg": saved(pattern("CMYK"), "JPEG"),
        "odd_size.jpg": saved(pattern("RGB", 17, 9), "JPEG"),
    }
    plain = seeds["baseline_420.jpg"]
    for value in range(1, 9):
        for big_endian in (False, True):
            name = f"exif_orientation{value}_{'mm' if big_endian else 'ii'}.jpg"
            seeds[name] = plain[:2] + exif_orientation(value, big_endian) + plain[2:]
    return seeds


# --- TIFF --------------------------------------------------------------------

def tiled_tiff(bits, samples, photometric, tile=16):
    """An uncompressed tiled TIFF (Pillow writes strips only)."""
    across, down = -(-W // tile), -(-H // tile)
    sample_bytes = bits // 8
    tiles = []
    for ty in range(down):
        for tx in range(across):
            data = bytearray()
            for y in range(tile):
                for x in range(tile):
                    for c in range(samples):
                        v = ((tx * tile + x) * 9 + (ty * tile + y) * 13 + c * 71) % 256
                        data += bytes([v]) * sample_bytes
            tiles.append(bytes(data))
    entries = []
    header_size = 8
    count = 11
    ifd_size = 2 + 12 * count + 4
    extra_at = header_size + ifd_size
    extra = bytearray()

    def array(kind, values):
        nonlocal extra
        at = extra_at + len(extra)
        extra += b"".join(struct.pack("<" + kind, v) for v in values)
        return at

    bits_value = bits if samples == 1 else array("H", [bits] * samples)
    data_at = extra_at + 4096
    offsets, at = [], data_at
    for data in tiles:
        offsets.append(at)
        at += len(data)
    offsets_at = array("I", offsets) if len(tiles) > 1 else offsets[0]
    counts_at = array("I", [len(d) for d in tiles]) if len(tiles) > 1 else len(tiles[0])
    entries = [
        (256, 3, 1, W), (257, 3, 1, H), (258, 3, samples, bits_value), (259, 3, 1, 1),
        (262, 3, 1, photometric), (277, 3, 1, samples), (284, 3, 1, 1),
        (322, 3, 1, tile), (323, 3, 1, tile), (324, 4, len(tiles), offsets_at),
        (325, 4, len(tiles), counts_at),
    ]
    ifd = struct.pack("<H", len(entries))
    for tag, kind, n, value in entries:
        packed = struct.pack("<HI", value, 0)[:4] if kind == 3 and n == 1 else \
            struct.pack("<I", value)
        ifd += struct.pack("<HHI", tag, kind, n) + packed
    ifd += struct.pack("<I", 0)
    head = b"II" + struct.pack("<HI", 42, 8) + ifd + bytes(extra)
    return head + bytes(data_at - len(head)) + b"".join(tiles)


def tiff_seeds():
    rgb = pattern("RGB")
    seeds = {}
    for compression in ("raw", "tiff_lzw", "tiff_deflate", "tiff_adobe_deflate", "packbits",
                        "jpeg"):
        seeds[f"rgb_{compression}.tif"] = saved(rgb, "TIFF", compression=compression)
    for mode in ("L", "P", "RGBA", "CMYK", "I;16", "LA", "YCbCr", "LAB"):
        try:
            seeds[f"{mode.replace(';', '')}.tif"] = saved(pattern(mode), "TIFF",
                                                           compression="tiff_lzw")
        except (OSError, ValueError, KeyError):
            pass  # a mode this Pillow does not write as TIFF
    seeds["mono_group4.tif"] = saved(pattern("1"), "TIFF", compression="group4")
    seeds["mono_group3.tif"] = saved(pattern("1"), "TIFF", compression="group3")
    seeds["two_pages.tif"] = saved(rgb, "TIFF", save_all=True,
                                   append_images=[pattern("L")], compression="tiff_lzw")
    seeds["tiled_rgb8.tif"] = tiled_tiff(8, 3, 2)
    seeds["tiled_grey16.tif"] = tiled_tiff(16, 1, 1)
    seeds["tiled_grey8.tif"] = tiled_tiff(8, 1, 1)
    seeds["tiled_rgb16.tif"] = tiled_tiff(16, 3, 2)
    return seeds


# --- GIF ---------------------------------------------------------------------

def gif_seeds():
    indexed = pattern("RGB").quantize(64)
    second = pattern("RGB").rotate(180).quantize(16)
    small = Image.new("P", (8, 6), 3)
    small.putpalette(indexed.getpalette())
    return {
        "plain.gif": saved(indexed, "GIF", interlace=False),
        "interlaced.gif": saved(indexed, "GIF", interlace=True),
        "transparent.gif": saved(indexed, "GIF", transparency=0),
        "two_frames.gif": saved(indexed, "GIF", save_all=True, append_images=[second],
                                duration=100, loop=0),
        "sprite_frames.gif": saved(indexed, "GIF", save_all=True, append_images=[small],
                                   duration=50, disposal=2),
        "two_colours.gif": saved(pattern("1").convert("P"), "GIF"),
        "grey.gif": saved(pattern("L"), "GIF"),
    }


# --- the other targets ---------------------------------------------------------

def text_number_seeds():
    texts = ["0", "7", "-1", "+42", "  12", "-2147483648", "2147483647", "2147483648",
             "-2147483649", "99999999999999999999", "", " ", "-", "+", "12a", "1 2", "０１２"]
    seeds = {f"text{i}": t.encode("utf-8") for i, t in enumerate(texts)}
    for i, (value, precision, digits) in enumerate([(0.0, 5, 2), (-0.005, 4, 2),
                                                    (359.995, 5, 2), (1e300, 17, 18),
                                                    (float("nan"), 2, 1), (-1e-300, 1, 0)]):
        seeds[f"double{i}"] = struct.pack("<dbb", value, precision, digits)
    return seeds


def main():
    out = pathlib.Path(sys.argv[1])
    data = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data"
    targets = {
        "load_bmp": bmp_seeds(),
        "load_png": png_seeds(),
        "load_jpg": jpeg_seeds(),
        "load_tif": tiff_seeds(),
        "load_gif": gif_seeds(),
        "text_numbers": text_number_seeds(),
    }
    targets["jpg_orientation"] = dict(targets["load_jpg"])
    # The clipboard's target: the type's number (FuzzClipboardPicture.cpp),
    # then the bytes of a picture of that type.
    targets["clipboard_picture"] = {
        f"{number}_{name}": bytes([number]) + content
        for number, source in enumerate(["load_png", "load_bmp", "load_jpg", "load_gif"])
        for name, content in targets[source].items()
    }
    for target, seeds in targets.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, content in seeds.items():
            (folder / name).write_bytes(content)
    # The damaged files of the tests, each to the loader of its extension.
    for damaged in sorted(data.iterdir()):
        target = "load_" + damaged.suffix.lstrip(".")
        if target in targets:
            shutil.copy(damaged, out / target / damaged.name)
            if target == "load_jpg":
                shutil.copy(damaged, out / "jpg_orientation" / damaged.name)


if __name__ == "__main__":
    main()
