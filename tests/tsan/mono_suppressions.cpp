// The script runtime's collector copies and clears memory on its own threads under synchronisation that this build
// cannot see, as the runtime is not instrumented: a race reported inside the runtime's own code is not ours. Its
// locks still count, so what scripts order through them stays ordered here.
extern "C" const char* __tsan_default_suppressions() { return "race:libmonosgen-2.0.so.1\n"; }
