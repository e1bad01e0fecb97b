/*
 * Runs the headless driver on the command line without its program name.
 */
#include "host/host.h"

int main(int argc, char** argv) {
    return host::runDrive({argv + 1, argv + argc});
}
