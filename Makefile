# make run: install what running needs, build the program, start it.
# make test: install what testing needs, build everything, run every test
# headless.
# make package: install what packaging needs, build the Debian package into
# $(BUILD).
# make fuzz: build the fuzz targets with clang, replay their committed inputs,
#            then fuzz each for FUZZ_SECONDS.

BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# What install-deps.sh installs, and whether the tests and benchmarks are
# built; run and package need neither.
DEPS ?= test
TESTING ?= ON
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test package fuzz clean

deps:
	@sh tools/install-deps.sh $(DEPS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$(TESTING) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: DEPS = run
run: TESTING = OFF
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target dirdock
	./$(BUILD)/dirdock

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

package: DEPS = package
package: TESTING = OFF
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target package

fuzz:
	@sh tools/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DDIRDOCK_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
