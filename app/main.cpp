/*
 * Passes the process arguments to tc::Main and returns its exit code.
 */
#include "app/GameRunner.h"

int main(int argc, char** argv) { return tc::Main(argc, argv); }
