// Program entry: starts the terminal backend and runs the editor.
#include "app/startup.h"

int main(int argc, char** argv) { return trel_main(argc, argv); }
