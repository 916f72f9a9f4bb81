// The program Mervane.
#include "app/start.h"

int main(int argc, char** argv) { return Mervane::Main(argc, argv); }
