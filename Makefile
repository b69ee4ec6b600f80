# The two commands of a fresh machine: `make run` plays, `make test` tests.
PRESET ?= debug
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
export CCACHE_DIR ?= $(CURDIR)/build/.ccache

.PHONY: run test build setup bench clean

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

run: build
	@scripts/play $(BUILD)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
