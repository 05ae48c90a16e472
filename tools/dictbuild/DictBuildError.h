#pragma once
// What the data-set builder throws when its input cannot be written as a data set.

#include <stdexcept>
#include <string>

class DictBuildError : public std::runtime_error {
public:
    explicit DictBuildError(const std::string& what) : std::runtime_error(what) {}
};
