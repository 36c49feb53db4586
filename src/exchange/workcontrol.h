#pragma once
#include <atomic>

// What long work sees of the user: whether they cancelled, and where to
// say how far it is.
struct WorkControl {
    std::atomic_bool cancelled = false;
    std::atomic<int> permille = 0; // done, in thousandths
};
