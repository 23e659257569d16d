# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: setup build run test bench sanitize clean

setup:
	@tools/setup

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# A window when there is a display; otherwise a short headless demo that writes screenshots.
run: build
	@tools/run-game $(BUILD)

test: build
	cd $(BUILD) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@tools/run-bench $(BUILD)

sanitize: setup
	cmake --preset sanitize && cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-sanitize build-debug
