/*
 * Passes the arguments after the program name to host::runDesktop.
 */
#include "host/host.h"

int main(int argc, char** argv) {
    return host::runDesktop({argv + 1, argv + argc});
}
