/*
 * Entry of the English edition, run with the process arguments.
 */
#include "app/run_app.h"

int main(int argc, char** argv) { return glossomat::runApp(glossomat::englishEdition(), argc, argv); }
