// The drawing layer: Windows-style types, bitmaps and memory drawing surfaces.
//
// Bitmaps hold 32 bits a pixel in the COLORREF layout 0x00BBGGRR, rows top first, with a
// stride equal to the width. The per-pixel calls are inline so that a loop over them compiles
// to a loop over the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// ---- Basic types ---------------------------------------------------------------------------

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using INT_PTR = std::intptr_t;  // integers as wide as a pointer
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using COLORREF = DWORD;
using LPCSTR = const char*;
using HANDLE = void*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return COLORREF{red} | (COLORREF{green} << 8) | (COLORREF{blue} << 16);
}
constexpr BYTE GetRValue(COLORREF colour) {
    return static_cast<BYTE>(colour);
}
constexpr BYTE GetGValue(COLORREF colour) {
    return static_cast<BYTE>(colour >> 8);
}
constexpr BYTE GetBValue(COLORREF colour) {
    return static_cast<BYTE>(colour >> 16);
}

static_assert(RGB(0x11, 0x22, 0x33) == 0x00332211, "COLORREF is 0x00BBGGRR");

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// ---- Objects and handles -------------------------------------------------------------------

namespace gdi {

class Surface;

// Every drawing object; a handle is a pointer to one.
class Object {
public:
    virtual ~Object() = default;
};

// Pixels 0x00BBGGRR, top row first, stride == width. The sizes are ptrdiff_t rather than LONG
// on purpose: a 32-bit pixel store cannot alias them, so a pixel loop can hoist its bounds.
class Bitmap final : public Object {
public:
    // Pixels start uninitialised: whoever creates the bitmap writes every one.
    Bitmap(std::ptrdiff_t width, std::ptrdiff_t height, WORD bitsPixel = 32);

    // Signed tests, the ones a pixel loop makes itself: in a loop bounded by this bitmap's size
    // the compiler can then drop them, and vectorise the loop.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    COLORREF* Row(std::ptrdiff_t y) { return pixels.get() + y * width; }
    const COLORREF* Row(std::ptrdiff_t y) const { return pixels.get() + y * width; }

    const std::ptrdiff_t width;
    const std::ptrdiff_t height;
    const WORD bitsPixel;
    std::unique_ptr<COLORREF[]> pixels;
    Surface* selectedInto = nullptr;
    // Made as a section of device-independent bits, whose rows GetObjectA hands out.
    bool dibSection = false;
};

// A drawing surface with one bitmap selected into it. A memory surface stores what is drawn
// into its bitmap; a screen surface (added by the window layer) overrides ReceiveBlock to put
// the pixels on the screen.
class Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Takes the area `source` of `bitmap` (already clipped to that bitmap) to (x, y).
    virtual void ReceiveBlock(const Bitmap& bitmap, const RECT& source, int x, int y);
    // Where drawing can still show: the selected bitmap, or what a screen surface paints. A
    // stretch computes only these pixels.
    virtual RECT Bounds() const;

    // Never null: a new surface holds the shared one-pixel monochrome bitmap.
    Bitmap* selected;
    int stretchMode;  // SetStretchBltMode's
};

// The one-pixel monochrome bitmap every new surface starts with. It is never deleted.
Bitmap* StockBitmap();

}  // namespace gdi

using HGDIOBJ = gdi::Object*;
using HBITMAP = gdi::Bitmap*;
using HDC = gdi::Surface*;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// ---- Last error ----------------------------------------------------------------------------

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;     // a folder of the name does not exist
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;      // the file exists but cannot be read
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;  // the picture is too large to hold
inline constexpr DWORD ERROR_BAD_FORMAT = 11;        // not a picture, or a damaged one
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;     // a read-only file system
inline constexpr DWORD ERROR_WRITE_FAULT = 29;       // the device failed the write
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;     // a format or a variant that is not read
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;    // a name too long
inline constexpr DWORD ERROR_BAD_FILE_TYPE = 222;           // a pipe, device or socket, not a file
inline constexpr DWORD ERROR_DIRECTORY = 267;               // a folder where a file is named
inline constexpr DWORD ERROR_FILE_INVALID = 1006;           // the file changed while it was read
inline constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;  // symbolic links in a loop

DWORD GetLastError();
void SetLastError(DWORD code);

// ---- Bitmaps and surfaces ------------------------------------------------------------------

// 32 bits a pixel and one plane only. `bits`, when given, holds rows top first of 4 bytes a
// pixel in the order blue, green, red, unused; without it the bitmap starts black.
[[nodiscard]] HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                   const void* bits);

// `reference` is the surface to be compatible with; null means the screen.
[[nodiscard]] HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC surface);

// Returns the object it replaces, or null (and changes nothing) when either handle is null or
// the bitmap is already selected into another surface.
HGDIOBJ SelectObject(HDC surface, HGDIOBJ object);

// A bitmap still selected into a live surface is not deleted: the call fails.
BOOL DeleteObject(HGDIOBJ object);

// Fills a BITMAP when `size` is large enough and returns the bytes written; 0 on failure, with
// the record untouched. A DIB section (see CreateDIBSection) fills a DIBSECTION when `size`
// holds one, and its BITMAP's bmBits is its top row; any other bitmap's bmBits is null. A null
// `buffer` asks for the size of the largest record the object fills.
int GetObjectA(HGDIOBJ object, int size, void* buffer);

inline COLORREF GetPixel(HDC surface, int x, int y) {
    if (surface == nullptr) {
        return CLR_INVALID;
    }
    const gdi::Bitmap& bitmap = *surface->selected;
    if (!bitmap.Contains(x, y)) {
        return CLR_INVALID;
    }
    return bitmap.Row(y)[x];
}

// Returns the colour stored, or CLR_INVALID outside the bitmap.
inline COLORREF SetPixel(HDC surface, int x, int y, COLORREF colour) {
    if (surface == nullptr) {
        return CLR_INVALID;
    }
    gdi::Bitmap& bitmap = *surface->selected;
    if (!bitmap.Contains(x, y)) {
        return CLR_INVALID;
    }
    const COLORREF stored = colour & 0x00FFFFFF;
    bitmap.Row(y)[x] = stored;
    return stored;
}

inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Copies the block clipped to both bitmaps. SRCCOPY only.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);

// ---- Stretching ----------------------------------------------------------------------------
//
// A stretch maps the source rectangle onto the destination one. BLACKONWHITE, WHITEONBLACK and
// COLORONCOLOR all take, for each destination pixel d along each axis, the source pixel
// floor((d + 0.5) * sourceSize / size): on colour pictures the first two have nothing to keep.
// HALFTONE reduces by the area mean: each destination pixel is the mean of the source pixels
// it covers, weighted by the part of each it covers, per channel, computed exactly and rounded
// half up (a 2:1 reduction of 0 and 255 gives 128). An axis that is enlarged or kept takes the
// nearest source pixel in every mode. A destination pixel is drawn only where it shows on the
// destination and every source pixel it reads lies in the source; the others keep what they
// hold. Sizes must be 1 to 2^24 (no mirroring) and the operation SRCCOPY, else the call fails
// with ERROR_INVALID_PARAMETER; ERROR_NOT_ENOUGH_MEMORY when its working rows cannot be had.

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// The previous mode; 0 on failure (a null surface, an unknown mode). Default BLACKONWHITE.
int SetStretchBltMode(HDC surface, int mode);
int GetStretchBltMode(HDC surface);  // 0 for a null surface

// Stretches with the destination's mode. A source and destination sharing a bitmap may
// overlap: every source pixel is read before any is written.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: the rows are stored top first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// Stretches device-independent pixels as StretchBlt does: 24 or 32 bits a pixel (blue, green,
// red, and an unused byte that is never read into the picture), BI_RGB, rows DWORD-aligned,
// bottom-up or top-down. As on the platform, sourceY counts from the DIB's first stored row: in
// a bottom-up DIB, up from its bottom row to the rectangle's bottom edge. `bits` must hold
// every row the header names. Returns sourceHeight; 0 on failure, with ERROR_INVALID_PARAMETER
// also for a header, usage (DIB_RGB_COLORS only) or null pointer the call does not take.
int StretchDIBits(HDC destination, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);

// ---- Sections of device-independent bits ---------------------------------------------------
//
// A DIB section is a bitmap whose rows its user reads and writes directly, as the bitmaps the
// loaders make are. Here they are always 32 bits a pixel, BI_RGB, rows top first (biHeight
// negative), a row's stride bmWidthBytes = 4 x width, and the rows live as long as the bitmap.

struct DIBSECTION {
    BITMAP dsBm;              // bmBits: the top row; bmHeight counts rows, positive
    BITMAPINFOHEADER dsBmih;  // biHeight negative: the rows are stored top first
    DWORD dsBitfields[3];     // 0: BI_RGB has no masks
    HANDLE dshSection;        // null: the rows are the drawing layer's own memory
    DWORD dsOffset;
};

// A black DIB section of info->bmiHeader's size, with *bits (when `bits` is not null) set to its
// top row; `surface` is not used. Null, with *bits null, and ERROR_INVALID_PARAMETER for a null
// `info`, usage other than DIB_RGB_COLORS, a `section` given, or a header that is not a
// BITMAPINFOHEADER of 32 bits, one plane, BI_RGB, top-down (a negative height) and at least one
// pixel; ERROR_NOT_ENOUGH_MEMORY over the loaders' cap of 2^27 pixels or when its rows cannot
// be had.
[[nodiscard]] HBITMAP CreateDIBSection(HDC surface, const BITMAPINFO* info, UINT usage, void** bits,
                                       HANDLE section, DWORD offset);

inline constexpr UINT OBJ_BITMAP = 7;

// The bitmap selected into `surface` for OBJ_BITMAP (the stock one of a new surface); null for a
// null surface or another kind of object.
HGDIOBJ GetCurrentObject(HDC surface, UINT type);

// ---- Loading -------------------------------------------------------------------------------

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;

// Reads a bitmap file (name relative to the working directory) into a new bitmap. Returns
// null with GetLastError() telling why: ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, or one of
// the file's own reasons that LoadPictureFileA gives (a folder, not a regular file, a loop, a
// name too long, changed while read), ERROR_BAD_FORMAT, ERROR_NOT_SUPPORTED,
// ERROR_NOT_ENOUGH_MEMORY, or ERROR_INVALID_PARAMETER for a request other than a file bitmap at
// its own size.
[[nodiscard]] HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height,
                                UINT flags);

// ---- Picture files -------------------------------------------------------------------------
//
// The stand-in reads and writes the pictures users have: BMP through its own reader, PNG and
// JPEG through their libraries. File names are the file system's bytes, relative to the
// working directory unless absolute.

// Asked by LoadPictureFileA with the picture's size, as it will be shown (after a JPEG's
// orientation), once the header is read and before any pixel is decoded. FALSE refuses the
// picture: the load fails with ERROR_NOT_ENOUGH_MEMORY.
using PICTURESIZEPROC = BOOL (*)(LONG width, LONG height, void* context);

// Reads a BMP, PNG or JPEG file, told apart by its first bytes, into a new 32-bit bitmap. A
// picture with alpha comes composited over white; PNG gamma is not applied; a JPEG's EXIF
// orientation is, and a JPEG cut short in its image data shows what of it decodes. `approve`
// may be null. Returns null with GetLastError() telling why:
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED (no permission, an I/O
// error), ERROR_DIRECTORY (a folder), ERROR_BAD_FILE_TYPE (a pipe, device or socket, which is
// never waited on), ERROR_CANT_RESOLVE_FILENAME (symbolic links in a loop),
// ERROR_FILENAME_EXCED_RANGE (a name too long), ERROR_FILE_INVALID (the file's size or time of
// change differs at the end of the read from its open, or it ended early), ERROR_BAD_FORMAT
// (damaged), ERROR_NOT_SUPPORTED (another format, or a variant not
// read, such as a CMYK JPEG), ERROR_NOT_ENOUGH_MEMORY (over the pixel cap, refused by
// `approve`, or the memory cannot be had), ERROR_INVALID_PARAMETER for a null path.
[[nodiscard]] HBITMAP LoadPictureFileA(LPCSTR path, PICTURESIZEPROC approve, void* context);

// Writes `bitmap` to `path` in the format its extension names, in any case: .bmp (24 bits a
// pixel), .png (8-bit RGB), .jpg or .jpeg (quality 95, no chroma subsampling). Another
// extension fails with ERROR_NOT_SUPPORTED before anything is written, as does a picture too
// large for the format (a JPEG side over 65500 pixels, a BMP file over 4 GiB); a null path or
// a bitmap that is empty or not 32 bits a pixel fails with ERROR_INVALID_PARAMETER. The file
// is written beside `path` under a temporary name, flushed to disk and renamed over `path`,
// keeping a replaced file's permission bits; a symbolic link at `path` is replaced, not
// written through. On any failure `path` keeps its old bytes, no temporary file remains, and
// GetLastError() tells why: ERROR_ACCESS_DENIED (also a read-only file, a device or a pipe
// at `path`), ERROR_PATH_NOT_FOUND, ERROR_WRITE_PROTECT, ERROR_DISK_FULL,
// ERROR_FILENAME_EXCED_RANGE, ERROR_DIRECTORY (a folder has the name),
// ERROR_NOT_ENOUGH_MEMORY, or ERROR_WRITE_FAULT for any other failure.
[[nodiscard]] BOOL SavePictureFileA(HBITMAP bitmap, LPCSTR path);
