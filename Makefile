# The two set-up commands of the README:
#   make run    installs what is missing, builds, and starts quorvex with the simulated keyboard
#   make test   installs what is missing, builds, and runs every test (debug and sanitizer builds)

JOBS ?= $(shell nproc)

.PHONY: run test deps build build-asan test-debug test-asan soak format clean

deps:
	@./scripts/install-deps

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

run: build
	./scripts/run-quorvex build/debug/bin/quorvex

test-debug: build
	ctest --preset debug -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test: test-debug test-asan

# Seeded runs of random quorvexctl commands from several processes with faults, checked
# against invariants: make soak SOAK_RUNS=200 [SOAK_SEED=N] [SOAK_SECONDS=S]
SOAK_RUNS ?= 20
SOAK_SEED ?= $(shell date +%s)
SOAK_SECONDS ?= 0
soak: build
	build/debug/bin/quorvex_soak --runs $(SOAK_RUNS) --seed $(SOAK_SEED) $(if $(filter-out 0,$(SOAK_SECONDS)),--seconds $(SOAK_SECONDS))

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
