# Two ways in: `make play` builds and starts the game, `make test` builds and runs every test.
# Both first install whatever Debian packages are missing; `make install` puts the game under PREFIX.

BUILD     ?= build
JOBS      ?= 2
BUILD_TYPE ?= RelWithDebInfo
PREFIX    ?= /usr/local

PACKAGES = g++ make cmake pkg-config \
           qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev libqt6multimedia6 \
           fonts-liberation \
           libgtest-dev libgmock-dev libbenchmark-dev \
           xvfb xauth xdotool xclip x11-utils imagemagick pulseaudio pulseaudio-utils sox \
           desktop-file-utils appstream

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play test build deps bench clean install

play: build
	cd $(BUILD)/bin && ./brenmarl

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 300

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS)

# The program, its data, desktop entry, metainfo and icons under $(PREFIX).
install: build
	$(SUDO) cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	cd $(BUILD)/bin && QT_QPA_PLATFORM=offscreen ./brenmarl_bench

# Installs only what is missing, so a ready machine does not touch apt at all.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

clean:
	rm -rf $(BUILD)
