/*
 * Passes the command line and standard streams to runApplication, whose result becomes the exit
 * code.
 */
#include <cstdio>

#include "app/Runner.h"

int main(int argc, char** argv) {
  return bw::runApplication(argc, argv, stdout, stderr);
}
