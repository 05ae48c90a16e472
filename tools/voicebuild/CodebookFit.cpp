#include "tools/voicebuild/CodebookFit.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <thread>

namespace voicebuild {

double CodebookDistance(const LarVector& x, const LarVector& y)
{
    double sum = 0;
    for (size_t d = 0; d < kOrder; ++d)
        sum += (d < 4 ? 2.0 : 1.0) * (x[d] - y[d]) * (x[d] - y[d]);
    return sum;
}

namespace {

// Lloyd's iterations over one group's vectors from random distinct seeds; an entry left
// without vectors starts again at the vector worst served.
std::vector<LarVector> FitGroup(const std::vector<const LarVector*>& data, const std::vector<double>& weight, size_t k,
                                int iterations, std::mt19937& random, std::vector<int>& assign)
{
    const size_t n = data.size();
    k = std::min(k, n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<LarVector> centres(k);
    for (size_t c = 0; c < k; ++c)
        centres[c] = *data[order[c]];
    assign.assign(n, 0);
    std::vector<double> error(n, 0);
    for (int iteration = 0; iteration < iterations; ++iteration) {
        constexpr size_t kWorkers = 4;
        std::vector<std::thread> workers;
        for (size_t w = 0; w < kWorkers; ++w)
            workers.emplace_back([&, w] {
                for (size_t i = w; i < n; i += kWorkers) {
                    double best = 1e300;
                    for (size_t c = 0; c < k; ++c) {
                        const double d = CodebookDistance(*data[i], centres[c]);
                        if (d < best) {
                            best = d;
                            assign[i] = static_cast<int>(c);
                        }
                    }
                    error[i] = best * weight[i];
                }
            });
        for (std::thread& t : workers)
            t.join();
        std::vector<LarVector> sum(k, LarVector{});
        std::vector<double> mass(k, 0);
        for (size_t i = 0; i < n; ++i) {
            const auto a = static_cast<size_t>(assign[i]);
            for (size_t d = 0; d < kOrder; ++d)
                sum[a][d] += weight[i] * (*data[i])[d];
            mass[a] += weight[i];
        }
        for (size_t c = 0; c < k; ++c) {
            if (mass[c] <= 0) {
                const auto worst = static_cast<size_t>(std::max_element(error.begin(), error.end()) - error.begin());
                centres[c] = *data[worst];
                error[worst] = 0;
                continue;
            }
            for (size_t d = 0; d < kOrder; ++d)
                centres[c][d] = sum[c][d] / mass[c];
        }
    }
    // The final assignment to the final entries.
    for (size_t i = 0; i < n; ++i) {
        double best = 1e300;
        for (size_t c = 0; c < k; ++c) {
            const double d = CodebookDistance(*data[i], centres[c]);
            if (d < best) {
                best = d;
                assign[i] = static_cast<int>(c);
            }
        }
    }
    return centres;
}

} // namespace

CodebookFit FitCodebook(const std::vector<LarVector>& vectors, const std::vector<double>& weight,
                        const std::vector<int>& group, const std::vector<int>& entriesOfGroup, int iterations,
                        unsigned seed)
{
    if (weight.size() != vectors.size() || group.size() != vectors.size())
        throw std::invalid_argument("FitCodebook: one weight and one group per vector");
    std::mt19937 random(seed);
    CodebookFit fit;
    fit.assign.assign(vectors.size(), -1);
    for (size_t g = 0; g < entriesOfGroup.size(); ++g) {
        std::vector<const LarVector*> data;
        std::vector<double> w;
        std::vector<size_t> index;
        for (size_t i = 0; i < vectors.size(); ++i)
            if (group[i] == static_cast<int>(g)) {
                data.push_back(&vectors[i]);
                w.push_back(weight[i]);
                index.push_back(i);
            }
        if (data.empty() || entriesOfGroup[g] <= 0)
            continue;
        std::vector<int> assign;
        const std::vector<LarVector> centres =
            FitGroup(data, w, static_cast<size_t>(entriesOfGroup[g]), iterations, random, assign);
        const auto first = static_cast<int>(fit.entries.size());
        fit.entries.insert(fit.entries.end(), centres.begin(), centres.end());
        for (size_t j = 0; j < index.size(); ++j)
            fit.assign[index[j]] = first + assign[j];
    }
    for (size_t i = 0; i < vectors.size(); ++i)
        if (group[i] < 0 || group[i] >= static_cast<int>(entriesOfGroup.size()) || fit.assign[i] < 0)
            throw std::invalid_argument("FitCodebook: a vector's group has no entries");
    return fit;
}

} // namespace voicebuild
