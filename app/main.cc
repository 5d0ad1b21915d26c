// Program entry: runs the editor on the terminal.
#include "app/startup.h"

int main(int argc, char** argv) { return trel_main(argc, argv); }
