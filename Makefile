# `make run` and `make test` work on a fresh Debian machine as root: they install
# what is missing, configure, build and then start the program or run the tests.
BUILD ?= build
JOBS ?= 2

.PHONY: all deps configure build run test bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/kuaidi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Without a display the benchmarks use Qt's offscreen platform.
bench: build
	for b in $(BUILD)/bin/bench_*; do \
	  if [ -n "$$DISPLAY" ]; then $$b; else QT_QPA_PLATFORM=offscreen $$b; fi; done

clean:
	rm -rf $(BUILD)
