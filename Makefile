# The two commands of a fresh machine: `make run` plays, `make test` tests.
PRESET ?= debug
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
# Many tests spend their time waiting on a game process, a service or a socket (the online
# races play in real time for close to a minute): three tests per core keep the cores busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 3 )))
# Read only by sanitizer builds (PRESET=asan): leaks inside system libraries are not ours.
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: run race test build setup bench clean
# What `make run` needs: the game and the services that exist in this tree.
PLAY_TARGETS := zarnivo $(if $(wildcard server/scored/CMakeLists.txt),zarnivo-scored) $(if $(wildcard server/roomd/CMakeLists.txt),zarnivo-roomd)

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) -j $(TEST_JOBS) --output-on-failure --timeout 600

run: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(PLAY_TARGETS)
	@scripts/play $(BUILD)

# Two game windows on two saves that find each other through the local room service.
race: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(PLAY_TARGETS)
	@scripts/play $(BUILD) race

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build

# `make install PREFIX=~/.local`: a release build of the game (and the services this tree has),
# installed with its data, desktop entry, icons, metainfo and manual page. DESTDIR stages it.
PREFIX ?= /usr/local
INSTALL_TARGETS := zarnivo zarnivo_icons $(if $(wildcard server/scored/CMakeLists.txt),zarnivo-scored) $(if $(wildcard server/roomd/CMakeLists.txt),zarnivo-roomd)
.PHONY: install
install: setup
	@cmake --preset release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	@cmake --build build/release -j $(JOBS) --target $(INSTALL_TARGETS)
	@DESTDIR="$(DESTDIR)" cmake --install build/release
