#ifndef TINTWISE_APP_PROCESSCORES_H
#define TINTWISE_APP_PROCESSCORES_H

// Sizes the global thread pool to the cores this process may run on: Qt
// counts every core of the machine, so a process confined to fewer (taskset,
// a container's CPU set) would run more threads than it has cores.
void fitThreadPoolToTheCores();

#endif
