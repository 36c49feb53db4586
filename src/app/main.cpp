/*
 * Hands the arguments to runNomirad() and returns its exit code.
 */
#include "startup.h"

int main(int argc, char **argv)
{
    return runNomirad(argc, argv);
}
