#pragma once
#include <thread>
#include <vector>

// Runs work(part) for every part from 0 to parts - 1 at once: part 0 on the
// calling thread, each other on a thread of its own. Returns when all are
// done, also when part 0 throws.
template <typename Work>
void runInParallel(int parts, const Work &work)
{
    std::vector<std::jthread> helpers;
    helpers.reserve(parts > 1 ? std::size_t(parts - 1) : 0);
    for (int part = 1; part < parts; ++part)
        helpers.emplace_back(work, part);
    work(0);
}
