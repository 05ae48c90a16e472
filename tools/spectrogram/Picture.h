#pragma once
// A picture of spoken words for the eye: per signal a grey-scale spectrogram from 0 Hz to
// half the sample rate (dark = loud, 60 dB below the panel's loudest point), the
// waveform below it and optional marks (a vertical line with its name) at given times.
// All panels share one time scale (a column of about 2 ms, two pixels wide) and the waveforms one level
// scale, so that durations and levels compare across them. Written as a PNG.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spectrogram {

struct Mark {
    double seconds;
    std::string name;
};

class Picture {
public:
    explicit Picture(int rate) : rate_(rate) {}
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels; // 0xRRGGBB, rows top-down
    };
    void Add(const std::string& title, const std::vector<float>& samples, const std::vector<Mark>& marks);
    Image Render() const;
    bool Write(const std::string& path) const;
    // Where a time (the column at its start) and a frequency of a panel are drawn.
    int X(double seconds) const;
    int Y(size_t panel, double hz) const;

private:
    struct Panel {
        std::string title;
        std::vector<float> samples;
        std::vector<Mark> marks;
    };
    int rate_;
    std::vector<Panel> panels_;
};

// Draws text in a 3x5 pixel font scaled by `scale` (lower-case letters, the upper-case
// letters the phoneme names use, digits and a few signs; others as a box).
void DrawText(std::vector<std::uint32_t>& pixels, int width, int x, int y, const std::string& text,
              std::uint32_t colour, int scale);

} // namespace spectrogram
