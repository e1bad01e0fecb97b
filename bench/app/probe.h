#pragma once
// What a measured program says about itself, and what the bench reads about another process.
#include <sys/types.h>

#include <string>

namespace bench {

long residentKiB(pid_t pid = 0);  // 0: this process
// Processor time of a whole process, all its threads, user and system, in seconds.
double processorSeconds(pid_t pid);

// Prints "shown RSS_KIB" on standard output and flushes: the measured program's first frame is on screen.
void reportShown();
// Blocks until standard input ends: the bench reads the process while it waits.
void waitForEndOfInput();

}  // namespace bench
