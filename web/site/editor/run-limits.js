// What one run of an edited program may take in the page.

// Its memory, for Run and Check alike (the link's --max-memory, compile.js):
// console-course check's own limit, the one its report names. The page
// counts what the program allocates, the native check what it uses.
export const MEMORY_LIMIT_MIB = 512;

// What Run's terminal takes from a program between two of its waits for
// input: a program that prints without end is stopped there, before the
// page drowns in its text, or in its writes (each one a message from the
// program's worker, however short).
export const OUTPUT_LIMIT_BYTES = 1 << 20;
export const OUTPUT_LIMIT_WRITES = 1 << 16;
