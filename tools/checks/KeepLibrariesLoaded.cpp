// Linked into every program of the sanitizer build only. SDL, Mesa and X11 load their drivers
// with dlopen and unload them at exit; a leak inside an unloaded library is reported as
// "<unknown module>", which no suppression can name. Keeping every library mapped until the
// process ends lets LeakSanitizer name the library, so tools/checks/lsan-suppressions.txt can
// suppress system libraries by name while a leak in the game's own code still fails the run.
extern "C" int dlclose(void*) { return 0; }
