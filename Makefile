# Quick start: `make play` starts the game in a window, `make test` builds and
# runs every test. Both set up a fresh Debian 12 machine by themselves.

PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev \
            libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libgtest-dev googletest \
            fonts-noto-color-emoji fonts-dejavu-core espeak-ng xvfb xauth
JOBS ?= $(shell nproc)
PRESET ?= debug
BUILD_DIR := build

.PHONY: play test build setup configure bench clean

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

test: build
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

clean:
	rm -rf build build-release build-asan build-fuzz

# ---- Fuzzing: `make fuzz SECONDS=60` builds the fuzz programs of the file
# readers with clang (preset fuzz, folder build-fuzz) and runs each of them for
# SECONDS on the game's own files; it prints the executions and crashes of each.
FUZZ_PACKAGES := clang libclang-rt-14-dev
SECONDS ?= 60

.PHONY: setup-fuzz fuzz

setup-fuzz: setup
	@missing=""; for p in $(FUZZ_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

fuzz: setup-fuzz
	@cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh $(SECONDS)
