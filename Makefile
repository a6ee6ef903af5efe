# Front door: `make run` builds and starts the launcher, `make test` builds and runs every test.
NATIVE := build/native
WIN := build/win
JOBS := $(shell nproc)

.PHONY: all deps build run test clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	      -DQUORVEL_OUTPUT_DIR=$(CURDIR)/build >/dev/null
	cmake --build $(WIN) -j $(JOBS)

run: build
	tools/wine-session.sh --use-display tools/run-launcher.sh

test: build
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)
	tools/wine-session.sh ctest --test-dir $(WIN) --output-on-failure

clean:
	rm -rf build
