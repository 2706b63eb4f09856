# Two ways in: `make play` builds and starts the game, `make test` builds and runs every test.
# Both first install whatever Debian packages are missing; `make install` puts the game under PREFIX,
# `make deb` builds its Debian package in $(BUILD).
# `make test-sanitize` runs the tests built with the address and undefined-behaviour sanitizers;
# `make fuzz` fuzzes the file readers. `make test-builds` sails the corpus of replays with the
# replay verifier built by other compilers and flags; `make replay-corpus` makes the corpus anew.

BUILD     ?= build
JOBS      ?= 2
BUILD_TYPE ?= RelWithDebInfo
PREFIX    ?= /usr/local
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The replays every build must sail to the bits the release build listed beside them, and the
# prefix of the verifier's build folders, one for each other compiler and flags.
REPLAY_CORPUS ?= tests/replays
VERIFIER_BUILD ?= build-verifier
# The sailing tests under the sanitizers sail only these courses; the plain build sails them all.
SANITIZE_COURSES ?= 1-6

PACKAGES = g++ make cmake pkg-config \
           qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev libqt6multimedia6 \
           libxcb1-dev libxcb-randr0-dev \
           fonts-liberation \
           libgtest-dev libgmock-dev libbenchmark-dev \
           xvfb xauth xdotool xclip x11-utils openbox imagemagick pulseaudio pulseaudio-utils sox \
           desktop-file-utils appstream \
           dpkg-dev lintian man-db \
           libcpp-httplib-dev libboost-dev libicu-dev libsqlite3-dev libpq-dev postgresql-15 chromium curl \
           clang
BENCH_SERVER_SECONDS ?= 60
BENCH_SERVER_CONNECTIONS ?= 200
BENCH_SERVER_RACES ?= 1500
# Beside the load: connections trickling their headers, and MB of header lines flooding in.
BENCH_SERVER_SLOW ?= 1000
BENCH_SERVER_FLOOD_MB ?= 10
# Where `make serve` keeps the boards.
SERVE_DATA ?= server-data
# Only the fuzz targets need clang and its libFuzzer runtime.
FUZZ_PACKAGES = clang libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: serve bench-server play test test-sanitize sanitize-build fuzz build deps fuzz-deps install-missing bench clean install deb \
        test-builds replay-corpus

play: build
	cd $(BUILD)/bin && ./brenmarl

# Two at a time: the longest runs mostly wait on the game's clock.
test: build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 300

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS)

# The program, its data, desktop entry, metainfo and icons under $(PREFIX).
install: build
	$(SUDO) cmake --install $(BUILD) --prefix $(PREFIX)

# The package of the game as Debian lays out games, in $(BUILD)/brenmarl_VERSION_ARCH.deb.
deb: build
	cmake --build $(BUILD) --target deb

# A report halts the run; leaks inside outside libraries are named in tests/lsan.supp.
test-sanitize: sanitize-build
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest -j$(JOBS) --output-on-failure --timeout 600

sanitize-build: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBRENMARL_SANITIZE=ON \
	      -DBRENMARL_SAIL_COURSES=$(SANITIZE_COURSES)
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)

# The verifier alone (the model, the records and the platform's core: no window) built by
# COMPILER with FLAGS in a folder of its own, then over the corpus.
define verifier_build
	cmake -S . -B $(VERIFIER_BUILD)-$(1) -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=$(2) -DCMAKE_CXX_FLAGS="$(3)" > /dev/null
	nice -n 5 cmake --build $(VERIFIER_BUILD)-$(1) -j$(JOBS) --target brenmarl_replay_verifier
	$(VERIFIER_BUILD)-$(1)/bin/brenmarl_replay_verifier --courses data/courses.dat $(REPLAY_CORPUS)
endef

# The release build's replays sailed to the same bits by clang with the machine's own
# instructions (fused multiply-add among them) and by GCC unoptimised.
test-builds: deps
	$(call verifier_build,clang-O2-native,clang++,-O2 -march=native)
	$(call verifier_build,gcc-O0,g++,-O0)

# The corpus sailed and recorded anew by the release build: after any change to the rules or
# to the replay files.
replay-corpus: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS) --target brenmarl_replay_verifier
	$(BUILD)/bin/brenmarl_replay_verifier --courses data/courses.dat --make-corpus $(REPLAY_CORPUS)

# Each reader's fuzz target for FUZZ_SECONDS, starting from its committed corpus; new inputs
# go to $(FUZZ_BUILD)/corpus, faults to $(FUZZ_BUILD)/crashes.
fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_CXX_COMPILER=clang++ -DBRENMARL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	mkdir -p $(FUZZ_BUILD)/crashes
	for target in $$(ls fuzz/corpus); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target && \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$target- $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

bench: build
	cd $(BUILD)/bin && QT_QPA_PLATFORM=offscreen ./brenmarl_bench

# The leaderboard server on this machine, its boards in a SQLite file under $(SERVE_DATA).
serve: build
	mkdir -p $(SERVE_DATA)
	@echo "The leaderboard server: http://localhost:8080/ with its boards in $(SERVE_DATA)/boards.sqlite (Ctrl+C stops it)"
	$(BUILD)/bin/brenmarl-server --db $(SERVE_DATA)/boards.sqlite --listen localhost:8080

# Races sailed again a second on one core, then the load run: BENCH_SERVER_CONNECTIONS
# connections for BENCH_SERVER_SECONDS on SQLite, on PostgreSQL and on two servers sharing it,
# with BENCH_SERVER_SLOW slow connections and BENCH_SERVER_FLOOD_MB of header lines beside them.
bench-server: build
	$(BUILD)/bin/brenmarl_server_bench --benchmark_min_time=2
	bench/server_load.sh $(BUILD)/bin $(BUILD)/tools data $(BENCH_SERVER_SECONDS) $(BENCH_SERVER_CONNECTIONS) \
	  $(BENCH_SERVER_RACES) $(BENCH_SERVER_SLOW) $(BENCH_SERVER_FLOOD_MB)

# Installs only what is missing, so a ready machine does not touch apt at all.
deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(PACKAGES)"

fuzz-deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(FUZZ_PACKAGES)"

install-missing:
	@missing=$$(for p in $(WANTED); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(VERIFIER_BUILD)-*
