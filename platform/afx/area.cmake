# The framework's entry: a program built on the framework links qx_afx_main, whose main()
# runs AfxWinMain for the program's application object.
add_library(qx_afx_main STATIC "${CMAKE_CURRENT_SOURCE_DIR}/afx/entry/AfxMain.cpp")
target_link_libraries(qx_afx_main PUBLIC platform)
