# The two set-up commands of the README:
#   make run    installs what is missing, builds, and starts quorvex with the simulated keyboard
#   make test   installs what is missing, builds, and runs every test (debug and sanitizer builds)
# and for developers:
#   make build-release  the optimised build (gcc -O3), warnings as errors as everywhere
#   make lint           clang-tidy (.clang-tidy) over our sources with the debug build's
#                       compile_commands.json, two files at a time, under the build lock
#                       that machines shared by several builds take (/tmp/quorvex-build.lock)
#   make fuzz           the fuzzing campaign (below)
# make lint and make fuzz take the build lock themselves, step by step: run them as they
# are, not under flock (the lock is not re-entrant, so that would wait for ever).
# BUILD_LOCK= runs them without the lock.

JOBS ?= $(shell nproc)
LINT_JOBS ?= 2
BUILD_LOCK ?= /tmp/quorvex-build.lock
LOCK := $(if $(BUILD_LOCK),flock $(BUILD_LOCK))

.PHONY: run test deps build build-asan build-release test-debug test-asan soak soak-short fuzz lint format clean screenshots

deps:
	@./scripts/install-deps

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	./scripts/run-quorvex build/debug/bin/quorvex

test-debug: build
	ctest --preset debug -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test: test-debug soak-short test-asan

# Seeded runs of random quorvexctl commands from several processes with faults, checked
# against invariants: make soak SOAK_RUNS=200 [SOAK_SEED=N] [SOAK_SECONDS=S]
SOAK_RUNS ?= 20
SOAK_SEED ?= $(shell date +%s)
SOAK_SECONDS ?= 0
soak: build
	build/debug/bin/quorvex_soak --runs $(SOAK_RUNS) --seed $(SOAK_SEED) $(if $(filter-out 0,$(SOAK_SECONDS)),--seconds $(SOAK_SECONDS))

# The short soak of every test run: about two minutes from a fixed seed.
soak-short: build
	build/debug/bin/quorvex_soak --runs 1000 --seconds 100 --seed 2026

# The README's pictures of the window: the window tour test saves one per page with the
# simulated keyboard attached; they are copied to docs/screenshots/ to be committed.
SCREENSHOT_PAGES = home lighting keys macros music device settings
screenshots: build
	QT_QPA_PLATFORM=offscreen build/debug/bin/main_window_tour_tests --gtest_filter='*EveryPage*'
	mkdir -p docs/screenshots
	for page in $(SCREENSHOT_PAGES); do \
	  cp build/debug/bin/screenshots/page_$$page.png docs/screenshots/$$page.png; done

# The fuzzing campaign: make fuzz FUZZ_SECONDS=3600 builds the sanitizer preset's fuzz
# targets and runs each for FUZZ_SECONDS (a positive number) on its committed corpus, one
# after another, each run under the build lock (scripts/fuzz-campaign). One line per
# target: its kind (fast parser target or workflow target), executions, executions per
# second, peak memory, new corpus entries, crashes; a fast target that misses its goals
# (2,000 executions a second, 200 MB) is marked SLOW or BIG. What the runs find is
# merged into the committed corpora (fuzz/<subsystem>/corpus/<target>): commit them.
# A crash makes the campaign exit with status 1 (after the other targets ran); its
# reproducer stays in build/asan/fuzz-crashes/<target>/ and the command that replays it is
# printed. After the fix, the next campaign replays it and, as it now passes, makes it a
# permanent seed of its target's corpus (commit that too). make test keeps its short runs
# (the ctest labels fuzz-replay and fuzz).
FUZZ_SECONDS ?= 60
fuzz: deps
	$(LOCK) cmake --preset asan
	$(LOCK) cmake --build --preset asan --target quorvex_fuzzers -j $(JOBS)
	./scripts/fuzz-campaign --build-dir build/asan --seconds $(FUZZ_SECONDS) \
	  $(if $(BUILD_LOCK),--lock $(BUILD_LOCK))

# Configuring is enough: clang-tidy reads the compile commands, it needs no objects.
lint: deps
	$(LOCK) cmake --preset debug
	$(LOCK) run-clang-tidy -j $(LINT_JOBS) -quiet -p build/debug \
	  '^$(CURDIR)/(src|sim|tests|tools|fuzz|bench)/'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
