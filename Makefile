# Quick start: `make play` starts the game in a window, `make test` builds and
# runs every test. Both set up a fresh Debian 12 machine by themselves.

PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev \
            libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libgtest-dev googletest \
            libvorbis-dev libwebp-dev fonts-noto-color-emoji fonts-dejavu-core espeak-ng xvfb xauth xdotool python3 \
            valgrind time
JOBS ?= $(shell nproc)
PRESET ?= debug
BUILD_DIR := build

.PHONY: play test build setup configure bench clean install sanitized soak

# Installs those of the packages $(1) that are missing, with apt-get (through
# sudo when not root); $(2): more options for apt-get install.
define install_missing
@missing=""; for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  echo "installing:$$missing"; \
  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $(2) $$missing; \
fi
endef

setup:
	$(call install_missing,$(PACKAGES))

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the game and its assets, not the test programs.
play: configure
	cmake --build $(BUILD_DIR) --target playroom -j $(JOBS)
	./$(BUILD_DIR)/playroom

# A relocatable tree: bin/playroom and share/playroom/assets under PREFIX
# (staged under DESTDIR when given), from the release build of the game alone.
PREFIX ?= /usr/local
install: setup
	@cmake --preset release >/dev/null
	cmake --build build-release --target playroom -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install build-release --prefix $(PREFIX)

test: build sanitized
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

# The program alone under AddressSanitizer and UBSan, for random play (its
# sounds come from the debug build's assets).
sanitized: setup
	@cmake --preset asan >/dev/null
	cmake --build build-asan -j $(JOBS) --target playroom

# Random play for SECONDS over every scene, SOAK_JOBS runs at a time, with long
# runs of the debug build beside whose memory is sampled (two at a time, a
# fresh install and an answered device). A run's limit is CPU time, so a busy
# machine makes no hangs. Failing scripts and the summary go to build/soak/. SOAK_ARGS go to the runner (see its --help),
# e.g. SOAK_ARGS=--avoid=press-across-switch.
SECONDS ?= 600
SOAK_JOBS ?= 4
SOAK_ARGS ?=
soak: build sanitized
	python3 tools/randomplay/run.py --program build-asan/playroom --assets $(BUILD_DIR)/assets \
	  --seconds $(SECONDS) --events 20000 --jobs $(SOAK_JOBS) --soak-rss $(BUILD_DIR)/playroom \
	  --out $(BUILD_DIR)/soak $(SOAK_ARGS)

# Engine cost against Box2D's own under callgrind (bench/ratio).
bench: setup
	bench/ratio

clean:
	rm -rf build build-release build-asan build-fuzz build-web

# ---- 64-bit ARM: `make test-arm64` cross-builds the game and its tests into
# build-arm64/ and runs the tests under qemu-user. It adds the arm64
# architecture to dpkg and installs the arm64 libraries beside the native
# ones; as both must be of one version, apt may upgrade a native library,
# but it never removes one. The sounds are made by the native build's
# synthesiser. jack's headers are named so that the mixer's dependencies do
# not pull in a second jack that would replace the native one.
ARM64_PACKAGES := g++-aarch64-linux-gnu qemu-user-static binfmt-support \
                  libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 \
                  libbox2d-dev:arm64 libgtest-dev:arm64 libjack-dev:arm64 libwebp-dev:arm64
ARM64_BUILD_DIR := build-arm64

.PHONY: setup-arm64 test-arm64

setup-arm64: setup
	@SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	dpkg --print-foreign-architectures | grep -qx arm64 || $$SUDO dpkg --add-architecture arm64
	$(call install_missing,$(ARM64_PACKAGES),--no-remove)

test-arm64: setup-arm64 configure
	cmake --build $(BUILD_DIR) --target playroom-synth playroom-pack -j $(JOBS)
	@cmake --preset arm64 -DPLAYROOM_HOST_SYNTH=$(CURDIR)/$(BUILD_DIR)/bin/playroom-synth >/dev/null
	cmake --build $(ARM64_BUILD_DIR) -j $(JOBS)
	cd $(ARM64_BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600

# ---- Fuzzing: `make fuzz SECONDS=60` builds the fuzz programs of the file
# readers with clang (preset fuzz, folder build-fuzz) and runs each of them for
# SECONDS on the game's own files; it prints the executions and crashes of each.
FUZZ_PACKAGES := clang libclang-rt-14-dev
SECONDS ?= 60

.PHONY: setup-fuzz fuzz

setup-fuzz: setup
	$(call install_missing,$(FUZZ_PACKAGES))

fuzz: setup-fuzz
	@cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh $(SECONDS)

# ---- The browser: `make web` builds the game for WebAssembly into
# build-web/page/ (playroom.html, .js, .wasm, .data, icons, manifest, service
# worker: serve the folder with any static web server). It installs Debian's
# emscripten and builds the libraries from Debian's source packages into
# build-web/deps/ once (tools/web/deps.sh). The sounds and pictures are made
# by the native build's tools, as for the arm64 build. `make test-web` plays
# the page in headless Chromium with touch events (tools/web/test-web.mjs),
# its screenshots in build-web/test-web/.
WEB_BUILD_DIR := build-web
WEB_PACKAGES := emscripten chromium
CHROME_REMOTE_INTERFACE := chrome-remote-interface@0.33.3

.PHONY: setup-web web test-web

# node and npm come from Debian unless the machine has them already (another
# node's package may conflict with Debian's npm).
setup-web: setup
	$(call install_missing,$(WEB_PACKAGES) $(if $(shell command -v node),,nodejs) $(if $(shell command -v npm),,npm))
	tools/web/deps.sh $(WEB_BUILD_DIR)/deps
	@[ -d $(WEB_BUILD_DIR)/node/node_modules/chrome-remote-interface ] || \
	  (mkdir -p $(WEB_BUILD_DIR)/node && cd $(WEB_BUILD_DIR)/node && \
	   npm install --no-audit --no-fund --no-save $(CHROME_REMOTE_INTERFACE))

web: setup-web configure
	cmake --build $(BUILD_DIR) --target playroom-synth playroom-pack -j $(JOBS)
	@NODE_PATH=/usr/share/nodejs cmake --preset web -DPLAYROOM_HOST_SYNTH=$(CURDIR)/$(BUILD_DIR)/bin/playroom-synth >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) --target playroom -j $(JOBS)
	@echo "the page: $(WEB_BUILD_DIR)/page/playroom.html (serve the folder, e.g. python3 -m http.server -d $(WEB_BUILD_DIR)/page)"

test-web: web
	PLAYROOM_NODE=$(CURDIR)/$(WEB_BUILD_DIR)/node node tools/web/test-web.mjs $(WEB_BUILD_DIR)/page $(WEB_BUILD_DIR)/test-web
