# The two set-up commands of the README, plus helpers. Each installs what it needs first:
# `play` only what building and playing the game needs, `test` also the test and benchmark
# libraries.
.PHONY: play test bench build format package soak soak-short web web-test

build:
	@./scripts/install-deps.sh play
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: build
	@./scripts/play.sh

test:
	@./scripts/install-deps.sh test
	@cmake --preset check >/dev/null
	@cmake --build --preset check
	@$(MAKE) --no-print-directory package
	@ctest --preset check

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
	@cmake --preset package >/dev/null
	@cmake --build --preset package
	@cd build/package && cpack --config CPackConfig.cmake >/dev/null
	@ls build/package/busworkshop_*.deb

# The monkey soak: seeded random games over all twelve scenes under the sanitizer build, one
# summary line. EVENTS raw events in all (default 1000000). soak-short is CI's: half as many,
# from other seeds (1001 on), about a minute with four jobs and two with two.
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
# built once from Debian's sources and kept in .cache/web-deps (see scripts/web-deps.sh).
web:
	@./scripts/install-deps.sh web
	@./scripts/web-build.sh

# Plays the browser build in headless chromium and compares it with the headless game.
web-test: web build
	@./scripts/install-deps.sh web-test
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund --silent)
	@node tests/web/browser-test.mjs
