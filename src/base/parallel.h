#pragma once
#include <thread>
#include <vector>

// Runs work(part) for every part from 0 to parts - 1 at once: part 0 on the
// calling thread, each other on a thread of its own. Returns when all are
// done, also when part 0 throws. (Plain threads: a jthread's stop state
// costs the search measurably.)
template <typename Work>
void runInParallel(int parts, const Work &work)
{
    struct Helpers {
        std::vector<std::thread> threads;
        ~Helpers()
        {
            for (std::thread &thread : threads)
                thread.join();
        }
    } helpers;
    helpers.threads.reserve(parts > 1 ? std::size_t(parts - 1) : 0);
    for (int part = 1; part < parts; ++part)
        helpers.threads.emplace_back(work, part);
    work(0);
}
