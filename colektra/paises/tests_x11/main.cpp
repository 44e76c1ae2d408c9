/*
 * Hands the command line to runTestsUnderXvfb and returns its result.
 */
#include "platform/capture/testing/x11_session.h"

int main(int argc, char** argv) { return capture::testing::runTestsUnderXvfb(argc, argv); }
