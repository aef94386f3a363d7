#!/usr/bin/env bash
# fuzz.sh [seconds] [target ...]: builds the libFuzzer targets (build/Fuzz, clang) and runs
# each for the given time (default 20 s; every target when none is named) on a corpus
# seeded from the generated data of build/RelWithDebInfo, which must exist (setup.sh makes
# it). A crash, a leak or a broken harness property fails the script; the input that
# found it is kept in build/Fuzz/findings/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(fuzz_model_file fuzz_bitmap_font fuzz_vertex_colours fuzz_lighting_file
                                        fuzz_options_file fuzz_config_xml fuzz_scene_file fuzz_credits_text
                                        fuzz_mesh_file fuzz_zip_archive)
data="$here/build/RelWithDebInfo/game/data"
build="$here/build/Fuzz"
[ -d "$data" ] || { echo "fuzz.sh: no generated data in $data: run scripts/setup.sh first"; exit 1; }

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON -DKV_WERROR=ON \
  -DKV_FUZZ_DATA_DIR="$data" > /dev/null
cmake --build "$build" -j "${KV_JOBS:-8}" > "$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

# seed target: fills $build/seeds/target from the data folder.
seed() {
  local target="$1" dir="$build/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case "$target" in
    fuzz_model_file) cp "$data/tesk-camo.bin" "$dir/"
                     "$build/fuzz/$target" -write_plain_seed="$dir" > /dev/null 2>&1 ;;
    fuzz_bitmap_font) cp "$data"/*.fnt "$dir/" ;;
    fuzz_vertex_colours) cp "$data"/*.vao "$dir/" ;;
    fuzz_lighting_file) cp "$data"/lighting_*.xml "$dir/" ;;
    fuzz_scene_file) cp "$data"/*.irr "$dir/" ;;
    fuzz_credits_text) cp "$data/about.txt" "$dir/" ;;
    # The meshes come out of their archives, each with the material file it names.
    fuzz_mesh_file) "$build/fuzz/$target" -write_mesh_seeds="$dir" > /dev/null 2>&1 ;;
    fuzz_zip_archive) cp "$data"/*.zip "$dir/" ;;
    # The options file and config.xml are no generated data: the forms the game writes
    # and the README shows.
    fuzz_options_file) printf 'QVTO\001\000\011\003\001\000\001\002\003\004\000\000\001\000\002\000\005\006\007\010\001\000\000\000' \
                         > "$dir/qvoptions.dat" ;;
    fuzz_config_xml) cat > "$dir/config.xml" <<'XML'
<?xml version="1.0"?>
<attributes>
  <enum name="video_driver" value="OpenGL" />
  <int name="resolution_width" value="320" />
  <int name="resolution_height" value="480" />
  <int name="resolution_bits" value="32" />
  <bool name="full_screen" value="false" />
  <bool name="stencil_buffer" value="true" />
  <bool name="vertical_sync" value="false" />
</attributes>
XML
      ;;
  esac
}

status=0
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  seed "$target"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/$target.log"
  echo "== fuzzing $target for $seconds s"
  # The checks say one line for every input they refuse: those targets keep standard
  # error closed too (libFuzzer and the sanitizers still report on a copy of it).
  mask=1
  case "$target" in fuzz_mesh_file|fuzz_zip_archive) mask=3 ;; esac
  if ! "$build/fuzz/$target" "$corpus" "$build/seeds/$target" -max_total_time="$seconds" -timeout=25 \
        -rss_limit_mb=2560 -close_fd_mask="$mask" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" > "$log" 2>&1; then
    echo "fuzz.sh: $target found a fault:"
    tail -n 40 "$log"
    status=1
  fi
  grep -E '^#[0-9]+ +DONE|stat::number_of_executed_units' "$log" | tail -n 2 || true
done
exit "$status"
