// Compiles the test programs' precompiled headers; holds nothing of its own.
