#include "largeallocations.h"

#include <malloc.h>

void returnLargeAllocationsToTheSystem()
{
    // A fixed threshold: glibc otherwise raises it to the size of each large
    // block freed, and the next such block stays in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}
