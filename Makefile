# The everyday commands: `make run`, `make test`, `make bench`, `make tour`, `make sanitize`.
# Each installs what is missing first. `make run` builds the game only; the test programs are
# built by `make test`, the benchmarks by `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
TOUR ?= $(BUILD)/tour

# Ninja when it is there (tools/setup installs it): short output and fast rebuilds. A build
# folder keeps the generator it was made with.
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja)
CONFIGURE = cmake --log-level=WARNING $(GENERATOR)
# On a terminal Ninja keeps its progress on one line; in a log (CI, a pipe) it prints only
# warnings and errors.
CMAKE_BUILD = q=; [ -t 1 ] || q='-- --quiet'; cmake --build
TEST_ENV = SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

.PHONY: setup configure build game run test bench tour sanitize fuzz clean

setup:
	@tools/setup

$(BUILD)/CMakeCache.txt: | setup
	@$(CONFIGURE) -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

configure: setup $(BUILD)/CMakeCache.txt

# The game alone.
game: configure
	@echo "build: pulpwheel (in $(BUILD)/)"
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target pulpwheel $$q

# Everything but the benchmarks: the game and every test program.
build: configure
	@echo "build: pulpwheel and the tests (in $(BUILD)/)"
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) $$q

# A window when there is a display; otherwise a short headless demo that writes screenshots.
run: game
	@tools/run-game $(BUILD)

test: build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure --progress -j $(JOBS)
	@! (cd $(BUILD) && ctest -N | grep -m3 'GetParam() = ') || \
	  echo "test: the cases above are named by raw bytes; give their case type a PrintTo (and no name generator)"

bench: configure
	@echo "build: the benchmarks (in $(BUILD)/bench/)"
	@$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target benchmarks $$q
	@tools/run-bench $(BUILD)

# A screenshot of every scene and panel, with an index page: $(TOUR)/index.html.
tour: game
	@tools/tour --build $(BUILD) $(TOUR)

# The libFuzzer targets (clang), each fed hostile input for FUZZ_SECONDS; what crashes one is kept
# in build-fuzz/fuzz-found/.
FUZZ_SECONDS ?= 20
fuzz: setup
	@[ -f build-fuzz/CMakeCache.txt ] || $(CONFIGURE) --preset fuzz >/dev/null
	@echo "build: the fuzz targets (in build-fuzz/)"
	@$(CMAKE_BUILD) build-fuzz -j $(JOBS) $$q
	@cd build-fuzz && cmake -DPULPWHEEL_FUZZ_SECONDS=$(FUZZ_SECONDS) . >/dev/null && ctest -L fuzz --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer (no benchmarks, no
# Valgrind: it cannot run sanitized programs).
sanitize: setup
	@[ -f build-sanitize/CMakeCache.txt ] || $(CONFIGURE) --preset sanitize >/dev/null
	@echo "build: the sanitizer build (in build-sanitize/)"
	@$(CMAKE_BUILD) build-sanitize -j $(JOBS) $$q
	@cd build-sanitize && $(TEST_ENV) ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --progress -j $(JOBS)

clean:
	rm -rf $(BUILD) build-sanitize build-debug
