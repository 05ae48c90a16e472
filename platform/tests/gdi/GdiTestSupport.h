#pragma once
// A memory device context over a top-down 32-bit DIB section whose pixels the tests read
// and write directly (0x00RRGGBB).

#include "platform/gdi/Gdi.h"

#include <cctype>
#include <cstdint>
#include <string>

// Test names from the cases' own names (the name field of each case).
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    }
};

class TestCanvas {
public:
    TestCanvas(int width, int height, std::uint32_t fill = 0xFFFFFF) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~TestCanvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t& at(int x, int y) { return pixels_[y * width_ + x]; }
    std::uint32_t at(int x, int y) const { return pixels_[y * width_ + x]; }
    void Fill(std::uint32_t p)
    {
        for (int i = 0; i < width_ * height_; ++i)
            pixels_[i] = p;
    }
    // Pixels different from background, as a count, and their bounding box.
    int CountOther(std::uint32_t background, RECT* box = nullptr) const
    {
        int n = 0;
        RECT b{width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) != background) {
                    ++n;
                    b.left = x < b.left ? x : b.left;
                    b.top = y < b.top ? y : b.top;
                    b.right = x + 1 > b.right ? x + 1 : b.right;
                    b.bottom = y + 1 > b.bottom ? y + 1 : b.bottom;
                }
        if (box != nullptr)
            *box = n == 0 ? RECT{0, 0, 0, 0} : b;
        return n;
    }
    // Rows as text, one character per pixel: '#' for pixels other than background.
    std::string Picture(std::uint32_t background) const
    {
        std::string s;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                s += at(x, y) == background ? '.' : '#';
            s += '\n';
        }
        return s;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};
