# Quick start: `make play` starts the game in a window, `make test` builds and
# runs every test. Both set up a fresh Debian 12 machine by themselves.

PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev \
            libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libgtest-dev googletest \
            fonts-noto-color-emoji fonts-dejavu-core espeak-ng xvfb xauth xdotool python3
JOBS ?= $(shell nproc)
PRESET ?= debug
BUILD_DIR := build

.PHONY: play test build setup configure bench clean sanitized soak

setup:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/playroom

test: build sanitized
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

# The program alone under AddressSanitizer and UBSan, for random play (its
# sounds come from the debug build's assets).
sanitized: setup
	@cmake --preset asan >/dev/null
	cmake --build build-asan -j $(JOBS) --target playroom

# Random play for SECONDS over every scene, SOAK_JOBS runs at a time, with long
# runs of the debug build beside whose memory is sampled. Failing scripts and
# the summary go to build/soak/. SOAK_ARGS go to the runner (see its --help),
# e.g. SOAK_ARGS=--avoid=press-across-switch.
SECONDS ?= 600
SOAK_JOBS ?= 4
SOAK_ARGS ?=
soak: build sanitized
	python3 tools/randomplay/run.py --program build-asan/playroom --assets $(BUILD_DIR)/assets \
	  --seconds $(SECONDS) --events 20000 --jobs $(SOAK_JOBS) --soak-rss $(BUILD_DIR)/playroom \
	  --out $(BUILD_DIR)/soak $(SOAK_ARGS)

clean:
	rm -rf build build-release build-asan
