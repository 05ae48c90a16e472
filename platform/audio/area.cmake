# Waveform output plays through ALSA's default device when the machine has one.
find_package(ALSA REQUIRED)
target_link_libraries(platform PRIVATE ALSA::ALSA)
