#pragma once

// Blocks of a megabyte or more (a million rows' order, ids or marks, made
// and dropped at each search) go back to the system when freed, instead of
// staying with the allocator after the first was freed.
void returnLargeAllocationsToTheSystem();
