// AddressSanitizer defaults of every libFuzzer target (ASAN_OPTIONS still overrides
// them). A fuzz target frees millions of blocks, and the default quarantine of 256 MB
// keeps the last of them resident: most targets grew to 450 MB with it, under 100 MB
// with 16 MB. A freed block stays poisoned until 16 MB more have been freed, which
// still covers the rest of the input that freed it.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
