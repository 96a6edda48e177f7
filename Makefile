# The two set-up commands of the README, plus helpers. Each installs what it needs first:
# `play` only what building and playing the game needs, `test` also the test, benchmark, fuzz
# and browser tools.
.PHONY: play test test-native bench build format package soak soak-short fuzz web web-test web-bench

build:
	@./scripts/install-deps.sh play
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: build
	@./scripts/play.sh

# The README's test command, and CI's. It installs everything first (apt runs one at a time),
# then runs three parts side by side, each printed when it is over: the tests of the sanitizer
# build (their PackageBuilt fixture builds the Debian package they test) and a short seeded soak; the fuzz targets, a minute each; and
# the browser build played in headless chromium.
test:
	@./scripts/install-deps.sh test
	@./scripts/install-deps.sh fuzz
	@./scripts/install-deps.sh web-test
	@$(MAKE) --no-print-directory -j3 --output-sync=target test-native fuzz web-test

test-native:
	@./scripts/install-deps.sh test
	@cmake --preset check >/dev/null
	@cmake --build --preset check
	@ctest --preset check
	@SOAK_SEED=1001 ./scripts/soak.sh 1000000

bench:
	@./scripts/install-deps.sh test
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@./build/bench/bw_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

# The Debian package of the game (build/package/busworkshop_<version>_<arch>.deb), installing
# under /usr; `sudo dpkg -i` it, or `apt install ./build/package/busworkshop_*.deb`.
package:
	@./scripts/install-deps.sh play
	@./scripts/build-package.sh

# The monkey soak: seeded random games over all twelve scenes under the sanitizer build, one
# summary line. EVENTS raw events in all (default 1000000). soak-short: half as many, from other
# seeds (1001 on); `make test` plays a million from those seeds.
EVENTS ?= 1000000
soak:
	@./scripts/install-deps.sh test
	@cmake --preset check >/dev/null
	@cmake --build --preset check --target busworkshop
	@./scripts/soak.sh $(EVENTS)

soak-short:
	@./scripts/install-deps.sh test
	@cmake --preset check >/dev/null
	@cmake --build --preset check --target busworkshop
	@SOAK_SEED=1001 ./scripts/soak.sh 500000

# The browser build: build/web/ (index.html and what it loads). The libraries it needs are
# built once from Debian's sources and kept in ~/.cache/busworkshop/web-deps (see
# scripts/web-deps.sh).
web:
	@./scripts/install-deps.sh web
	@./scripts/web-build.sh

# Plays the browser build in headless chromium and compares it with the headless game.
web-test: web build
	@./scripts/install-deps.sh web-test
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund --silent)
	@node tests/web/browser-test.mjs

# The browser test plus one whole round by the built-in player in the page, printing the wasm
# heap at its end (minutes: a benchmark, not part of make test).
web-bench: web build
	@./scripts/install-deps.sh web-test
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund --silent)
	@BW_WEB_ROUND=1 node tests/web/browser-test.mjs

# Runs each fuzz target for SECONDS seconds (default 60) on its corpus under build/fuzz/corpus,
# seeded from the shipped scene files and demo scripts. A finding stops the run with exit 1 and
# leaves its input as build/fuzz/crash-* (or leak-*, timeout-*, oom-*).
SECONDS ?= 60
fuzz:
	@./scripts/install-deps.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target SceneFileFuzz InputScriptFuzz
	@./scripts/fuzz.sh $(SECONDS)
