#pragma once

// The source tree the tests were built from, where they find checked-in data (golden files,
// manifests). One generated source of each test executable gives it, so that the tree's path is
// compiled into that file alone: the other sources compile the same wherever the tree is cloned,
// and the compiler cache keeps serving them.
const char* vexoSourceDir();
