#!/usr/bin/env bash
# The survey page of a generated tree of 20,000 Ada files (bench/generate_ada.py --tree):
# time to interactive, frame times while wheel-scrolling the whole table, sort and filter
# times and the tab's memory (bench/page_scale.js). Not a test: figures to read.
#
#   bench/page_scale.sh [BUILD_DIR] [FILES]
#
# Needs Chromium and puppeteer-core ("npm ci" in tests/survey_page).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
files=${2:-20000}
work=$build/bench/page_scale_$files
survey=$(realpath "$build/survey/lodestar_survey")

if [ ! -d "$work/tree" ]; then
  mkdir -p "$work"
  python3 bench/generate_ada.py --tree "$work/tree" --files "$files"
fi
# Two gates, so that some files are marked.
(cd "$work" && SOURCE_DATE_EPOCH=1714564800 "$survey" --quiet --format html --output survey.html \
  --max-effort 600000 --min-comment-percent 7 tree) || [ $? -eq 1 ]
node bench/page_scale.js "$work/survey.html"
