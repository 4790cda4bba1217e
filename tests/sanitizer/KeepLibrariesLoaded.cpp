// Linked into the test programs of sanitizer builds only (TC_SANITIZE). When a window closes, Mesa's EGL
// unloads its software driver (swrast_dri.so) while the driver's globals still point at blocks it keeps for
// the life of the process. Once the library is unmapped LeakSanitizer sees those blocks as leaked and cannot
// even name the code that made them (their frames read "<unknown module>"), so no suppression can pick them
// out from a leak of ours. A dlclose that unloads nothing keeps every library mapped until the leak check
// at exit: the driver's blocks stay reachable, and any real leak keeps the names of the frames that made it.
extern "C" int dlclose(void*) { return 0; }
