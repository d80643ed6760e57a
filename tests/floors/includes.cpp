// One header of the tree, named by the build (HEADER): whether it is seen
// depends only on what the target links.
#include HEADER

int main() { return 0; }
