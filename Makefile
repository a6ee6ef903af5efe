# Front door: `make run` builds and starts the launcher, `make test` builds and runs every test.
NATIVE := build/native
WIN := build/win
FUZZ := build/fuzz
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 600
SOAK_CYCLES ?= 200
BENCH_RUNS ?= 100
RENDERER_BENCH_ROUNDS ?= 15

.PHONY: all deps build fuzz-build run test screenshot fuzz soak bench bench-renderers size clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
	      -DQUORVEL_OUTPUT_DIR=$(CURDIR)/build >/dev/null
	cmake --build $(WIN) -j $(JOBS)

# The rules under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer (clang).
fuzz-build: deps
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_FUZZ=ON \
	      -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(FUZZ) --target fuzz_rules fuzz_argument_reader -j $(JOBS)

run: build
	tools/wine-session.sh win32 --use-display tools/run-launcher.sh

test: build fuzz-build
	tools/static-checks.sh $(WIN)
	tools/check-reproducible.sh
	ctest --test-dir $(FUZZ) -L fuzz --output-on-failure
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)
	# Every Wine test on 32-bit Windows, then on 64-bit Windows (the launcher under WoW64).
	tools/wine-session.sh win32 ctest --test-dir $(WIN) --output-on-failure
	tools/wine-session.sh win64 ctest --test-dir $(WIN) --output-on-failure

# The README's pictures of the open dialog and of the sample renderers, taken on a virtual display.
screenshot: build
	tools/wine-session.sh win32 sh -c 'wine build/wintests/screenshot.exe $(CURDIR)/docs/launcher.png && \
	  for api in opengl:OGL d3d9:D3D9 d3d10:D3D10; do \
	    wine build/wintests/screenshot.exe $(CURDIR)/docs/renderer-$${api%%:*}.png Quorvel_$${api#*:}.exe || exit 1; \
	  done'

fuzz: fuzz-build
	mkdir -p $(FUZZ)/fuzz-corpus $(FUZZ)/fuzz-artifacts
	$(FUZZ)/fuzz_rules -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 \
	  -artifact_prefix=$(FUZZ)/fuzz-artifacts/ $(FUZZ)/fuzz-corpus tests/fuzz/corpus
	mkdir -p $(FUZZ)/fuzz-argument-corpus
	$(FUZZ)/fuzz_argument_reader -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 \
	  -artifact_prefix=$(FUZZ)/fuzz-artifacts/ $(FUZZ)/fuzz-argument-corpus tests/fuzz/arguments-corpus

soak: build
	tools/wine-session.sh win32 wine build/wintests/soak.exe $(SOAK_CYCLES)

bench: build
	tools/wine-session.sh win32 tools/bench.sh --runs $(BENCH_RUNS)

# Each sample renderer against a minimal program of its API; the programs are built only here.
bench-renderers: build
	cmake --build $(WIN) --target renderer_bench_programs -j $(JOBS)
	tools/wine-session.sh win32 tools/bench-renderers.sh --rounds $(RENDERER_BENCH_ROUNDS)

# What the launcher's file is made of: headers, its code, the C runtime, resources, padding.
size: build
	cmake --build $(WIN) --target size_report

clean:
	rm -rf build
