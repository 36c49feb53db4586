#pragma once

// The pictures are compiled into the program's library; this registers
// them once, before the first one is used.
void ensureResources();
