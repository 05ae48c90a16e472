#include "tools/spectrogram/Picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace spectrogram {

namespace {

constexpr int kBins = 128;        // 256-point spectra: 128 rows, one per bin
constexpr int kRowScale = 1;      // pixels per bin
constexpr int kColumnScale = 2;   // pixels per column
constexpr int kWaveHeight = 48;
constexpr int kTitleHeight = 14;
constexpr int kMarkHeight = 24;   // two rows of mark names
constexpr double kColumnSeconds = 0.002;
constexpr double kRangeDb = 60;
constexpr int kLeft = 40;
constexpr int kPanelHeight = kTitleHeight + kBins * kRowScale + kWaveHeight + kMarkHeight;

// 3x5 glyphs, rows top-down, three bits a row (4 = left column).
const std::map<char, std::array<int, 5>>& Font()
{
    static const std::map<char, std::array<int, 5>> f = {
        {'a', {0, 6, 3, 5, 7}}, {'b', {4, 6, 5, 5, 6}}, {'c', {0, 3, 4, 4, 3}}, {'d', {1, 3, 5, 5, 3}},
        {'e', {0, 2, 7, 4, 3}}, {'f', {1, 2, 7, 2, 2}}, {'g', {0, 3, 5, 3, 6}}, {'h', {4, 6, 5, 5, 5}},
        {'i', {2, 0, 2, 2, 2}}, {'j', {1, 0, 1, 5, 2}}, {'k', {4, 5, 6, 5, 5}}, {'l', {6, 2, 2, 2, 7}},
        {'m', {0, 7, 7, 5, 5}}, {'n', {0, 6, 5, 5, 5}}, {'o', {0, 2, 5, 5, 2}}, {'p', {0, 6, 5, 6, 4}},
        {'q', {0, 3, 5, 3, 1}}, {'r', {0, 3, 4, 4, 4}}, {'s', {0, 3, 6, 1, 6}}, {'t', {2, 7, 2, 2, 1}},
        {'u', {0, 5, 5, 5, 3}}, {'v', {0, 5, 5, 5, 2}}, {'w', {0, 5, 5, 7, 7}}, {'x', {0, 5, 2, 2, 5}},
        {'y', {0, 5, 5, 3, 6}}, {'z', {0, 7, 1, 2, 7}}, {'A', {2, 5, 7, 5, 5}}, {'E', {7, 4, 6, 4, 7}},
        {'I', {7, 2, 2, 2, 7}}, {'U', {5, 5, 5, 5, 7}}, {'S', {3, 4, 2, 1, 6}}, {'V', {5, 5, 5, 5, 2}},
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}},
        {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}}, {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
        {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}}, {'-', {0, 0, 7, 0, 0}}, {'=', {0, 7, 0, 7, 0}},
        {'^', {2, 5, 0, 0, 0}}, {'\'', {2, 2, 0, 0, 0}}, {' ', {0, 0, 0, 0, 0}}, {'.', {0, 0, 0, 0, 2}},
        {':', {0, 2, 0, 2, 0}}, {'>', {4, 2, 1, 2, 4}}, {'_', {0, 0, 0, 0, 7}}, {'%', {5, 1, 2, 4, 5}},
    };
    return f;
}

struct Spectrum {
    std::vector<std::array<double, kBins>> columns; // dB
};

Spectrum Analyse(const std::vector<float>& x, int rate)
{
    Spectrum s;
    const int hop = std::max(1, static_cast<int>(std::lround(rate * kColumnSeconds)));
    constexpr int kWidth = 2 * kBins;
    std::array<double, kWidth> window{};
    for (int i = 0; i < kWidth; ++i)
        window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kWidth - 1));
    std::vector<double> cosTable(kWidth), sinTable(kWidth);
    for (int i = 0; i < kWidth; ++i) {
        cosTable[static_cast<size_t>(i)] = std::cos(2 * M_PI * i / kWidth);
        sinTable[static_cast<size_t>(i)] = std::sin(2 * M_PI * i / kWidth);
    }
    for (size_t start = 0; start < x.size(); start += static_cast<size_t>(hop)) {
        std::array<double, kWidth> frame{};
        for (int i = 0; i < kWidth; ++i) {
            const long at = static_cast<long>(start) + i - kWidth / 2;
            // Pre-emphasis, so that the higher formants show as they do to the ear.
            if (at >= 1 && at < static_cast<long>(x.size()))
                frame[static_cast<size_t>(i)] =
                    (x[static_cast<size_t>(at)] - 0.9 * x[static_cast<size_t>(at - 1)]) * window[static_cast<size_t>(i)];
        }
        std::array<double, kBins> column{};
        for (int k = 0; k < kBins; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kWidth; ++i) {
                const size_t phase = static_cast<size_t>((k * i) % kWidth);
                re += frame[static_cast<size_t>(i)] * cosTable[phase];
                im -= frame[static_cast<size_t>(i)] * sinTable[phase];
            }
            column[static_cast<size_t>(k)] = 10 * std::log10(re * re + im * im + 1e-3);
        }
        s.columns.push_back(column);
    }
    return s;
}

void Put(std::vector<std::uint32_t>& pixels, int width, int x, int y, std::uint32_t colour)
{
    if (x >= 0 && x < width && y >= 0 && static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x) < pixels.size())
        pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = colour;
}

// The pixels (0xRRGGBB, rows top-down) as an RGB PNG; libpng's errors jump back here.
bool WritePng(const std::string& path, const int width, const int height, const std::vector<std::uint32_t>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(v >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(v >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(v);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

void DrawText(std::vector<std::uint32_t>& pixels, int width, int x, int y, const std::string& text,
              std::uint32_t colour, int scale)
{
    for (char c : text) {
        const auto g = Font().find(c);
        const std::array<int, 5> rows = g != Font().end() ? g->second : std::array<int, 5>{7, 5, 5, 5, 7};
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (rows[static_cast<size_t>(r)] & (4 >> b))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            Put(pixels, width, x + b * scale + dx, y + r * scale + dy, colour);
        x += 4 * scale;
    }
}

void Picture::Add(const std::string& title, const std::vector<float>& samples, const std::vector<Mark>& marks)
{
    panels_.push_back({title, samples, marks});
}

int Picture::X(double seconds) const
{
    // The column whose analysis starts nearest the time, at the hop the analysis takes.
    const int hop = std::max(1, static_cast<int>(std::lround(rate_ * kColumnSeconds)));
    return kLeft + static_cast<int>(std::lround(seconds * rate_ / hop)) * kColumnScale;
}

int Picture::Y(size_t panel, double hz) const
{
    const int bin = std::clamp(static_cast<int>(std::lround(hz * 2 * kBins / rate_)), 0, kBins - 1);
    return static_cast<int>(panel) * kPanelHeight + kTitleHeight + (kBins - 1 - bin) * kRowScale;
}

bool Picture::Write(const std::string& path) const
{
    const Image image = Render();
    return WritePng(path, image.width, image.height, image.pixels);
}

Picture::Image Picture::Render() const
{
    std::vector<Spectrum> spectra;
    size_t columns = 1;
    std::vector<double> loudest;
    double peak = 1;
    for (const Panel& p : panels_) {
        spectra.push_back(Analyse(p.samples, rate_));
        columns = std::max(columns, spectra.back().columns.size());
        loudest.push_back(-1e9);
        for (const auto& c : spectra.back().columns)
            loudest.back() = std::max(loudest.back(), *std::max_element(c.begin(), c.end()));
        for (float v : p.samples)
            peak = std::max(peak, static_cast<double>(std::abs(v)));
    }
    const int width = kLeft + static_cast<int>(columns) * kColumnScale;
    const int height = kPanelHeight * static_cast<int>(panels_.size());
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFF);
    const int hop = std::max(1, static_cast<int>(std::lround(rate_ * kColumnSeconds)));
    for (size_t pi = 0; pi < panels_.size(); ++pi) {
        const Panel& p = panels_[pi];
        const int top = static_cast<int>(pi) * kPanelHeight;
        DrawText(pixels, width, kLeft, top + 2, p.title, 0x000000, 2);
        const int specTop = top + kTitleHeight;
        // Frequency ticks every kHz.
        for (int khz = 0; khz * 1000 <= rate_ / 2; ++khz) {
            const int y = Y(pi, khz * 1000.0);
            DrawText(pixels, width, 2, std::max(specTop, y - 5), std::to_string(khz), 0x000000, 2);
            for (int x = kLeft - 6; x < kLeft; ++x)
                Put(pixels, width, x, y, 0x000000);
        }
        const Spectrum& s = spectra[pi];
        for (size_t c = 0; c < s.columns.size(); ++c)
            for (int k = 0; k < kBins; ++k) {
                const double db = s.columns[c][static_cast<size_t>(k)];
                const double v = std::clamp((loudest[pi] - db) / kRangeDb, 0.0, 1.0);
                const auto g = static_cast<std::uint32_t>(std::lround(255 * v));
                for (int r = 0; r < kRowScale; ++r)
                    for (int d = 0; d < kColumnScale; ++d)
                        Put(pixels, width, kLeft + static_cast<int>(c) * kColumnScale + d,
                            specTop + (kBins - 1 - k) * kRowScale + r, g << 16 | g << 8 | g);
            }
        // The waveform: the extent of the samples of each column.
        const int waveMid = specTop + kBins * kRowScale + kWaveHeight / 2;
        for (size_t c = 0; c * static_cast<size_t>(hop) < p.samples.size(); ++c) {
            float lo = 0, hi = 0;
            for (size_t i = c * static_cast<size_t>(hop); i < std::min(p.samples.size(), (c + 1) * static_cast<size_t>(hop)); ++i) {
                lo = std::min(lo, p.samples[i]);
                hi = std::max(hi, p.samples[i]);
            }
            const int y0 = waveMid - static_cast<int>(hi / peak * (kWaveHeight / 2 - 1));
            const int y1 = waveMid - static_cast<int>(lo / peak * (kWaveHeight / 2 - 1));
            for (int y = y0; y <= y1; ++y)
                for (int d = 0; d < kColumnScale; ++d)
                    Put(pixels, width, kLeft + static_cast<int>(c) * kColumnScale + d, y, 0x204080);
        }
        // Marks: a red line through spectrogram and waveform, the name below, in two rows.
        for (size_t m = 0; m < p.marks.size(); ++m) {
            const int x = X(p.marks[m].seconds);
            for (int y = specTop; y < specTop + kBins * kRowScale + kWaveHeight; y += (y % 4 == 0 ? 1 : 3))
                Put(pixels, width, x, y, 0xFF0000);
            const int row = static_cast<int>(m % 2);
            DrawText(pixels, width, x + 1, specTop + kBins * kRowScale + kWaveHeight + 1 + row * 12, p.marks[m].name,
                     0xC00000, 2);
        }
    }
    return {width, height, std::move(pixels)};
}

} // namespace spectrogram
