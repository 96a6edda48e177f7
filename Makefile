# The two set-up commands of the README, plus helpers. Each installs what it needs first:
# `play` only what building and playing the game needs, `test` also the test and benchmark
# libraries.
.PHONY: play test bench build format fuzz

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

# Runs each fuzz target for SECONDS seconds (default 60) on its corpus under build/fuzz/corpus,
# seeded from the shipped scene files and demo scripts. A finding stops the run with exit 1 and
# leaves its input as build/fuzz/crash-* (or leak-*, timeout-*, oom-*).
SECONDS ?= 60
fuzz:
	@./scripts/install-deps.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target SceneFileFuzz InputScriptFuzz
	@./scripts/fuzz.sh $(SECONDS)
