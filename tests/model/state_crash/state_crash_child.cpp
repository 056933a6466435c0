// Saves the small state trees in a loop until it is killed. It continues from the state it
// loads, and after each save that reached the disk it writes the saved counter (4 bytes) to
// standard output, so the parent knows the newest state that must survive.

#include "core/fileio.h"
#include "model/state_trees.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 || !fio::Cfileio::setBasepath(argv[1])) return 2;
    statetest::StateTrees trees;
    ce::Cstatestorage storage(trees.trees(), ce::Cstatestorage::periodMs);
    int n = storage.load_console_state(true) ? trees.whole() : 0;
    if (n < 0) return 3;
    for (;;)
    {
        trees.set(++n);
        if (!storage.save_console_state()) return 4;
        const int32_t report = n;
        if (write(STDOUT_FILENO, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) return 5;
    }
}
