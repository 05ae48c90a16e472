// Run by tools/run-fuzz before the fuzz targets: with the fuzz build's flags this program
// must be stopped by the undefined-behaviour sanitizer. If it runs to its end, a report
// of that sanitizer would not fail a fuzz run, and the run fails instead.
#include <climits>
#include <cstdio>

int main(int argc, char**)
{
    volatile int big = INT_MAX;
    const int sum = big + argc; // signed overflow: argc is at least 1
    std::printf("the undefined-behaviour sanitizer let the program go on (%d)\n", sum);
    return 0;
}
