// Writes the pictures the imaging tests decode: a JPEG of four coloured quadrants (red,
// green / blue, white) of the given size, in colour or grey.
//   qx_make_test_jpeg <output.jpg> <width> <height> [grey]

#include <cstdio> // before jpeglib.h, which uses FILE

#include <jpeglib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    bool grey = argc > 4 && std::strcmp(argv[4], "grey") == 0;
    if (width <= 0 || height <= 0)
        return 2;
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr)
        return 1;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    const JSAMPLE colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const JSAMPLE greys[4] = {0, 85, 170, 255};
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            int q = (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
            if (grey)
                row[static_cast<size_t>(x)] = greys[q];
            else
                std::memcpy(&row[static_cast<size_t>(x) * 3], colours[q], 3);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0 ? 0 : 1;
}
