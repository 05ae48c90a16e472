#include "tools/spectrogram/Picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 10800;

std::uint32_t Grey(const spectrogram::Picture::Image& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] & 0xFF;
}

// Silence, then a tone from 0.1 s to 0.3 s, then silence to 0.4 s.
std::vector<float> Tone(double hz)
{
    std::vector<float> x(static_cast<size_t>(kRate * 0.4), 0.0f);
    for (size_t i = static_cast<size_t>(kRate * 0.1); i < static_cast<size_t>(kRate * 0.3); ++i)
        x[i] = static_cast<float>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
    return x;
}

// A tone is drawn dark at its own frequency and time in its own panel, light at other
// frequencies and while it is silent: the axes run the right way round.
TEST(SpectrogramPictureTest, ToneIsDarkAtItsFrequencyAndTime)
{
    const double tones[] = {300, 1000, 2500, 4500};
    spectrogram::Picture picture(kRate);
    for (double hz : tones)
        picture.Add("tone", Tone(hz), {});
    const spectrogram::Picture::Image image = picture.Render();
    ASSERT_GE(image.width, picture.X(0.4));
    for (size_t panel = 0; panel < std::size(tones); ++panel) {
        const double hz = tones[panel];
        SCOPED_TRACE(hz);
        EXPECT_LT(Grey(image, picture.X(0.2), picture.Y(panel, hz)), 64u);
        EXPECT_GT(Grey(image, picture.X(0.05), picture.Y(panel, hz)), 192u) << "before the tone";
        EXPECT_GT(Grey(image, picture.X(0.35), picture.Y(panel, hz)), 192u) << "after the tone";
        const double other = hz < 2000 ? hz + 1500 : hz - 1500;
        EXPECT_GT(Grey(image, picture.X(0.2), picture.Y(panel, other)), 192u) << "at " << other << " Hz";
    }
}

// A mark is a red line at its time through the panel's spectrogram, in that panel only.
TEST(SpectrogramPictureTest, MarkIsDrawnAtItsTimeInItsPanel)
{
    spectrogram::Picture picture(kRate);
    picture.Add("marked", Tone(1000), {{0.15, "t>a"}});
    picture.Add("plain", Tone(1000), {});
    const spectrogram::Picture::Image image = picture.Render();
    auto redAt = [&](int x, size_t panel) {
        int red = 0;
        for (int y = picture.Y(panel, 5000); y <= picture.Y(panel, 0); ++y)
            red += image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] == 0xFF0000;
        return red;
    };
    EXPECT_GT(redAt(picture.X(0.15), 0), 10);
    EXPECT_EQ(redAt(picture.X(0.25), 0), 0);
    EXPECT_EQ(redAt(picture.X(0.15), 1), 0);
}

} // namespace
