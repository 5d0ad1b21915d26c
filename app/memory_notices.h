// What the user sees when memory runs out: the two notices of alloc_or_quit.
#pragma once

// Installs the nearly-out and out-of-memory notices as alloc_or_quit's hooks.
void memory_notices_install();
