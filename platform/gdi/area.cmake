# Fonts: matched through fontconfig, rendered with FreeType.
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QX_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(platform PRIVATE Freetype::Freetype PkgConfig::QX_FONTCONFIG)
