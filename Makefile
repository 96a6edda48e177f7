# The two set-up commands of the README, plus helpers. Each installs what it needs first:
# `play` only what building and playing the game needs, `test` also the test and benchmark
# libraries.
.PHONY: play test bench build format web web-test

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
	@ctest --preset check

bench:
	@./scripts/install-deps.sh test
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@./build/bench/bw_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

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
