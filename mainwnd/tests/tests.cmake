# The main window's tests: unit tests of its pieces and end-to-end runs of the program.
qx_add_tests(mainwnd_tests DEPENDS mainwnd)
