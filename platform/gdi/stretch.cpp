#include "platform/gdi/stretch.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <numeric>
#include <vector>

namespace gdi {

namespace {

// A strip of destination rows stays in the caches while it is handed on.
constexpr std::size_t kStripBytes = 256 * 1024;
// Source bytes summed down a run of rows at a time: their 16-bit sums fit the registers.
constexpr std::size_t kColumnBlock = 64;

struct Span {
    std::int64_t begin;
    std::int64_t size;
};

// How the drawn destination pixels along one axis read the source: each a run of consecutive
// source pixels with integer weights that sum to `total`.
struct AxisSampling {
    std::int64_t begin = 0;               // the first drawn pixel, from the rectangle's edge
    std::vector<std::int32_t> first;      // each drawn pixel's first source pixel
    std::vector<std::uint32_t> runStart;  // into `weights`, one entry more than pixels
    std::vector<std::uint32_t> weights;
    std::uint64_t total = 1;
    std::uint32_t full = 1;  // the weight of a source pixel covered whole

    std::size_t Count() const { return first.size(); }
    std::size_t RunLength(std::size_t i) const { return runStart[i + 1] - runStart[i]; }
    const std::uint32_t* Weights(std::size_t i) const { return weights.data() + runStart[i]; }
    bool OnePixelEach() const { return weights.size() == first.size(); }
    std::int64_t SourceEnd() const { return first.back() + RunLength(Count() - 1); }
};

// In units where a destination pixel is `sourcePer` long and a source pixel `destinationPer`,
// destination pixel i spans [i * sourcePer, (i + 1) * sourcePer): integers, so the covered
// parts are exact.
AxisSampling SampleAxis(Span destination, Span shown, Span source, std::int64_t sourceLimit,
                        bool average) {
    const bool areaMean = average && source.size > destination.size;
    const std::int64_t common = std::gcd(source.size, destination.size);
    const std::int64_t sourcePer = source.size / common;
    const std::int64_t destinationPer = destination.size / common;
    const std::int64_t from = std::max<std::int64_t>(0, shown.begin - destination.begin);
    const std::int64_t to =
        std::min(destination.size, shown.begin + shown.size - destination.begin);
    AxisSampling axis;
    axis.total = areaMean ? static_cast<std::uint64_t>(sourcePer) : 1;
    axis.full = areaMean ? static_cast<std::uint32_t>(destinationPer) : 1;
    axis.runStart.push_back(0);
    for (std::int64_t i = from; i < to; ++i) {
        std::int64_t low = (2 * i + 1) * sourcePer / (2 * destinationPer);
        std::int64_t high = low + 1;
        if (areaMean) {
            low = i * sourcePer / destinationPer;
            high = ((i + 1) * sourcePer + destinationPer - 1) / destinationPer;
        }
        // Runs only move on: past the source's end nothing more is drawn.
        if (source.begin + high > sourceLimit) {
            break;
        }
        if (source.begin + low < 0) {
            continue;
        }
        if (axis.first.empty()) {
            axis.begin = i;
        }
        axis.first.push_back(static_cast<std::int32_t>(source.begin + low));
        for (std::int64_t j = low; j < high; ++j) {
            const std::int64_t covered = std::min((j + 1) * destinationPer, (i + 1) * sourcePer) -
                                         std::max(j * destinationPer, i * sourcePer);
            axis.weights.push_back(areaMean ? static_cast<std::uint32_t>(covered) : 1);
        }
        axis.runStart.push_back(static_cast<std::uint32_t>(axis.weights.size()));
    }
    return axis;
}

COLORREF PixelAt(const BYTE* pixel, int redByte) {
    return RGB(pixel[redByte], pixel[1], pixel[2 - redByte]);
}

// Each destination pixel the source pixel nearest its centre.
template <int kBytes>
class NearestRows {
public:
    NearestRows(const AxisSampling& columns, const AxisSampling& rows, const PixelRows& source)
        : columns_(columns), rows_(rows), source_(source) {}

    void Fill(std::size_t row, COLORREF* out) const {
        const BYTE* line = source_.top + rows_.first[row] * source_.rowStep;
        for (std::size_t i = 0; i < columns_.Count(); ++i) {
            out[i] = PixelAt(line + std::ptrdiff_t{columns_.first[i]} * kBytes, source_.redByte);
        }
    }

private:
    const AxisSampling& columns_;
    const AxisSampling& rows_;
    const PixelRows& source_;
};

// The hot loops are also built for AVX2 with g++, the better build chosen when the program
// loads; their integer results are the same either way. Jamming the rows of SumRows in pairs,
// as g++ would, leaves its block loop scalar.
#if defined(__GNUC__) && !defined(__clang__)
#define GDI_WIDE_PASS \
    __attribute__((target_clones("avx2", "default"), optimize("no-loop-unroll-and-jam")))
#else
#define GDI_WIDE_PASS
#endif

// The rows between a run's first and last are covered whole: summed in 16 bits, as many as
// fit, and weighed once.
constexpr std::size_t kPlainRows = 65535 / 255;

// A stretch of at most kPlainRows + 2 rows of a destination row's run.
struct RowChunk {
    const BYTE* const* lines;
    const std::uint32_t* weights;
    std::size_t count;
    std::uint32_t full;
};

// Adds (kAdd) or writes the chunk's weighted sums of `length` bytes from `at`. Inlined with a
// constant length, the plain sums stay in registers across the rows.
template <bool kAdd>
[[gnu::always_inline]] inline void SumBlock(const RowChunk& chunk, std::size_t at,
                                            std::size_t length, std::uint32_t* sums) {
    const BYTE* first = chunk.lines[0] + at;
    const BYTE* last = chunk.lines[chunk.count - 1] + at;
    const std::uint32_t firstWeight = chunk.weights[0];
    const std::uint32_t lastWeight = chunk.count > 1 ? chunk.weights[chunk.count - 1] : 0;
    // With no rows between, the plain sums are the first row's, weighed 0.
    const bool between = chunk.count > 2;
    const std::uint32_t plainWeight = between ? chunk.full : 0;
    const BYTE* start = between ? chunk.lines[1] + at : first;
    std::uint16_t plain[kColumnBlock];
    for (std::size_t i = 0; i < length; ++i) {
        plain[i] = start[i];
    }
    for (std::size_t k = 2; k + 1 < chunk.count; ++k) {
        const BYTE* line = chunk.lines[k] + at;
        for (std::size_t i = 0; i < length; ++i) {
            plain[i] = static_cast<std::uint16_t>(plain[i] + line[i]);
        }
    }
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t sum =
            firstWeight * first[i] + lastWeight * last[i] + plainWeight * plain[i];
        sums[at + i] = kAdd ? sums[at + i] + sum : sum;
    }
}

template <bool kAdd>
[[gnu::always_inline]] inline void SumChunk(const RowChunk& chunk, std::size_t length,
                                            std::uint32_t* sums) {
    std::size_t at = 0;
    for (; at + kColumnBlock <= length; at += kColumnBlock) {
        SumBlock<kAdd>(chunk, at, kColumnBlock, sums);
    }
    SumBlock<kAdd>(chunk, at, length - at, sums);
}

// Sums `length` bytes of each row, weighted, into `sums`: in a destination row's run only the
// first and the last row are covered in part, the others weigh `full`.
GDI_WIDE_PASS void SumRows(const BYTE* const* lines, const std::uint32_t* weights,
                           std::size_t count, std::uint32_t full, std::size_t length,
                           std::uint32_t* sums) {
    constexpr std::size_t kChunk = kPlainRows + 2;
    const std::size_t head = std::min(count, kChunk);
    SumChunk<false>(RowChunk{lines, weights, head, full}, length, sums);
    for (std::size_t k = head; k < count; k += kChunk) {
        SumChunk<true>(RowChunk{lines + k, weights + k, std::min(count - k, kChunk), full}, length,
                       sums);
    }
}

// The columns' sums of one destination row, and how to end them.
struct ColumnSums {
    const AxisSampling& columns;
    const std::uint32_t* sums;  // from the first source column any destination pixel reads
    std::int32_t firstColumn;
    int redByte;
    RoundedDivision divide;
    bool small;                // the total is at most kMaxSmallTotal
    std::int32_t* numerators;  // red, green, blue of each destination pixel, when small
    BYTE* levels;              // the same, divided
};

// A destination pixel's four channel sums, as one vector: g++ left to itself vectorises the
// run instead, shuffling.
using ChannelLanes = std::uint32_t __attribute__((vector_size(16)));

using WideChannelLanes = std::uint64_t __attribute__((vector_size(32)));

ChannelLanes LanesAt(const std::uint32_t* sums) {
    ChannelLanes lanes;
    std::memcpy(&lanes, sums, sizeof lanes);
    return lanes;
}

// With a small total the sums fit 32 bits, and the divisions go apart, into one loop over the
// row that vectorises. Otherwise each pixel is summed in 64 bits and divided on its own.
template <int kBytes>
[[gnu::always_inline]] inline void MeanPixels(const ColumnSums& row, COLORREF* out) {
    const AxisSampling& columns = row.columns;
    const std::size_t count = columns.Count();
    const int red = row.redByte;
    const RoundedDivision divide = row.divide;
    for (std::size_t column = 0; column < count; ++column) {
        const std::uint32_t* sums =
            row.sums + std::ptrdiff_t{columns.first[column] - row.firstColumn} * kBytes;
        const std::uint32_t* weights = columns.Weights(column);
        const std::size_t length = columns.RunLength(column);
        if (row.small) {
            // As down the rows, only the run's ends weigh less than a whole pixel.
            const std::size_t last = length - 1;
            ChannelLanes between = {};
            for (std::size_t k = 1; k < last; ++k) {
                between += LanesAt(sums + k * kBytes);
            }
            ChannelLanes channels = weights[0] * LanesAt(sums) + columns.full * between;
            if (last > 0) {
                channels += weights[last] * LanesAt(sums + last * kBytes);
            }
            std::int32_t* numerators = row.numerators + 3 * column;
            numerators[0] = static_cast<std::int32_t>(divide.Numerator(channels[red]));
            numerators[1] = static_cast<std::int32_t>(divide.Numerator(channels[1]));
            numerators[2] = static_cast<std::int32_t>(divide.Numerator(channels[2 - red]));
            continue;
        }
        WideChannelLanes channels = {};
        for (std::size_t k = 0; k < length; ++k) {
            channels += std::uint64_t{weights[k]} *
                        __builtin_convertvector(LanesAt(sums + k * kBytes), WideChannelLanes);
        }
        out[column] = RGB(divide.Of(divide.Numerator(channels[red])),
                          divide.Of(divide.Numerator(channels[1])),
                          divide.Of(divide.Numerator(channels[2 - red])));
    }
    if (!row.small) {
        return;
    }
    // Copies: the levels' bytes could alias the row's fields.
    const std::int32_t* numerators = row.numerators;
    BYTE* levels = row.levels;
    for (std::size_t i = 0; i < 3 * count; ++i) {
        levels[i] = divide.OfSmall(numerators[i]);
    }
    for (std::size_t column = 0; column < count; ++column) {
        out[column] = RGB(levels[3 * column], levels[3 * column + 1], levels[3 * column + 2]);
    }
}

GDI_WIDE_PASS void MeanRow(const ColumnSums& row, int bytesPerPixel, COLORREF* out) {
    if (bytesPerPixel == 3) {
        MeanPixels<3>(row, out);
    } else {
        MeanPixels<4>(row, out);
    }
}

// Each destination pixel the weighted mean of the source pixels it covers.
class MeanRows {
public:
    MeanRows(const AxisSampling& columns, const AxisSampling& rows, const PixelRows& source)
        : rows_(rows),
          source_(source),
          row_{columns,
               nullptr,
               columns.first.front(),
               source.redByte,
               RoundedDivision(columns.total * rows.total),
               columns.total * rows.total <= RoundedDivision::kMaxSmallTotal,
               nullptr,
               nullptr},
          // One more, so that a 3-byte pixel's channels load as four.
          sums_(static_cast<std::size_t>(columns.SourceEnd() - row_.firstColumn) *
                    static_cast<std::size_t>(source.bytesPerPixel) +
                1),
          numerators_(row_.small ? 3 * columns.Count() : 0),
          levels_(numerators_.size()) {
        std::size_t longest = 0;
        for (std::size_t i = 0; i < rows.Count(); ++i) {
            longest = std::max(longest, rows.RunLength(i));
        }
        lines_.resize(longest);
        row_.sums = sums_.data();
        row_.numerators = numerators_.data();
        row_.levels = levels_.data();
    }

    void Fill(std::size_t row, COLORREF* out) {
        const std::size_t count = rows_.RunLength(row);
        for (std::size_t k = 0; k < count; ++k) {
            lines_[k] = source_.top + (rows_.first[row] + std::ptrdiff_t(k)) * source_.rowStep +
                        std::ptrdiff_t{row_.firstColumn} * source_.bytesPerPixel;
        }
        SumRows(lines_.data(), rows_.Weights(row), count, rows_.full, sums_.size() - 1,
                sums_.data());
        MeanRow(row_, source_.bytesPerPixel, out);
    }

private:
    const AxisSampling& rows_;
    const PixelRows& source_;
    ColumnSums row_;
    std::vector<std::uint32_t> sums_;  // per byte of the source columns read
    std::vector<std::int32_t> numerators_;
    std::vector<BYTE> levels_;
    std::vector<const BYTE*> lines_;
};

bool Overlaps(const PixelRows& source, const Bitmap& bitmap) {
    const std::ptrdiff_t lastRow = (source.height - 1) * source.rowStep;
    const BYTE* low = source.top + std::min<std::ptrdiff_t>(0, lastRow);
    const BYTE* high =
        source.top + std::max<std::ptrdiff_t>(0, lastRow) + source.width * source.bytesPerPixel;
    const auto* begin = reinterpret_cast<const BYTE*>(bitmap.pixels.get());
    const BYTE* end = begin + bitmap.width * bitmap.height * std::ptrdiff_t{sizeof(COLORREF)};
    return std::less<>{}(low, end) && std::less<>{}(begin, high);
}

// Fills strips of destination rows and hands each to the destination.
template <typename Sampler>
void Draw(Surface& destination, std::int64_t x, std::int64_t y, std::size_t width,
          std::size_t height, bool oneStrip, Sampler& sampler) {
    const std::size_t stripRows =
        oneStrip ? height
                 : std::clamp<std::size_t>(kStripBytes / (width * sizeof(COLORREF)), 1, height);
    Bitmap strip(static_cast<std::ptrdiff_t>(width), static_cast<std::ptrdiff_t>(stripRows));
    for (std::size_t top = 0; top < height; top += stripRows) {
        const std::size_t rows = std::min(stripRows, height - top);
        for (std::size_t row = 0; row < rows; ++row) {
            sampler.Fill(top + row, strip.Row(static_cast<std::ptrdiff_t>(row)));
        }
        const RECT block{0, 0, static_cast<LONG>(width), static_cast<LONG>(rows)};
        destination.ReceiveBlock(strip, block, static_cast<int>(x),
                                 static_cast<int>(y + static_cast<std::int64_t>(top)));
    }
}

template <int kBytes>
void DrawSampled(Surface& destination, const StretchArea& to, const PixelRows& source,
                 const AxisSampling& columns, const AxisSampling& rows) {
    // Reading the source while writing it would read what was just drawn: one strip then.
    const bool oneStrip = Overlaps(source, *destination.selected);
    const std::int64_t x = to.x + columns.begin;
    const std::int64_t y = to.y + rows.begin;
    if (columns.OnePixelEach() && rows.OnePixelEach()) {
        NearestRows<kBytes> sampler(columns, rows, source);
        Draw(destination, x, y, columns.Count(), rows.Count(), oneStrip, sampler);
    } else {
        MeanRows sampler(columns, rows, source);
        Draw(destination, x, y, columns.Count(), rows.Count(), oneStrip, sampler);
    }
}

bool IsSide(std::int64_t size) {
    return size >= 1 && size <= kMaxStretchSide;
}

}  // namespace

PixelRows RowsOf(const Bitmap& bitmap) {
    return PixelRows{reinterpret_cast<const BYTE*>(bitmap.pixels.get()),
                     bitmap.width * std::ptrdiff_t{sizeof(COLORREF)},
                     bitmap.width,
                     bitmap.height,
                     4,
                     0};
}

DWORD Stretch(Surface& destination, const StretchArea& to, const PixelRows& source,
              const StretchArea& from, int mode) {
    if (!IsSide(to.width) || !IsSide(to.height) || !IsSide(from.width) || !IsSide(from.height)) {
        return ERROR_INVALID_PARAMETER;
    }
    try {
        const RECT shown = destination.Bounds();
        const bool average = mode == HALFTONE;
        const AxisSampling columns =
            SampleAxis({to.x, to.width}, {shown.left, std::int64_t{shown.right} - shown.left},
                       {from.x, from.width}, source.width, average);
        const AxisSampling rows =
            SampleAxis({to.y, to.height}, {shown.top, std::int64_t{shown.bottom} - shown.top},
                       {from.y, from.height}, source.height, average);
        if (columns.Count() == 0 || rows.Count() == 0) {
            return ERROR_SUCCESS;
        }
        if (source.bytesPerPixel == 3) {
            DrawSampled<3>(destination, to, source, columns, rows);
        } else {
            DrawSampled<4>(destination, to, source, columns, rows);
        }
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return ERROR_SUCCESS;
}

}  // namespace gdi
