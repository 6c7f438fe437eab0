# `make run` and `make test` work on a fresh Debian machine as root: they install
# what is missing, configure, build and then start the program or run the tests.
BUILD ?= build
JOBS ?= 2

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_READERS ?= xls xlsx ods csv

.PHONY: all deps configure build run test package bench fuzz fixtures clean

all: build

deps:
	bash scripts/install-deps.sh

# CMAKE_ARGS passes options on, e.g. -DKUAIDI_WERROR=ON (CI) or -DKUAIDI_EDITOR=OFF.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/kuaidi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The Debian package, made by CPack: $(BUILD)/kuaidi_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) --target package

# Without a display the benchmarks use Qt's offscreen platform. They write their
# workbooks with the fixture tools.
bench: build
	bash scripts/install-deps.sh fixtures
	for b in $(BUILD)/bin/bench_* "$(BUILD)/bin/bench_fee --fresh" \
	  "$(BUILD)/bin/bench_batch --against-join" "$(BUILD)/bin/bench_batch --page-result"; do \
	  if [ -n "$$DISPLAY" ]; then $$b; else QT_QPA_PLATFORM=offscreen $$b; fi; done

# Builds the readers' fuzz targets with clang and runs each for FUZZ_SECONDS, two
# at a time, from seeds made of the test fixtures; the logs end with the figures.
fuzz:
	bash scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DKUAIDI_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	python3 fuzz/make-seeds.py tests/fixtures $(FUZZ_BUILD)/seeds
	for r in $(FUZZ_READERS); do mkdir -p $(FUZZ_BUILD)/corpus/$$r; done
	printf '%s\n' $(FUZZ_READERS) | ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp xargs -P$(JOBS) -I{} sh -c \
	  '$(FUZZ_BUILD)/bin/fuzz_{} -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=1024 \
	   -timeout=10 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crash-{}- \
	   $(FUZZ_BUILD)/corpus/{} $(FUZZ_BUILD)/seeds/{} > $(FUZZ_BUILD)/fuzz-{}.log 2>&1'
	tail -n 12 $(FUZZ_BUILD)/fuzz-*.log

# Writes the test workbooks again (tests/fixtures/make-workbooks.py).
fixtures:
	bash scripts/install-deps.sh fixtures
	python3 tests/fixtures/make-workbooks.py

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
