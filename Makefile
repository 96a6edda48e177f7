# The two set-up commands of the README, plus helpers. Each installs what it needs first.
.PHONY: play test bench deps build format

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: build
	@./scripts/play.sh

test: deps
	@cmake --preset check >/dev/null
	@cmake --build --preset check
	@ctest --preset check

bench: build
	@./build/release/bw_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')
