#!/usr/bin/env bash
# The survey page of the generated tree of 2,000 Ada files (bench/generate_ada.py --tree):
# its size, how long it takes to open in headless Chromium, and a picture of its overview.
#
#   bench/survey_page.sh [BUILD_DIR] [FILES]
#
# Needs Chromium and puppeteer-core ("npm ci" in tests/survey_page).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
files=${2:-2000}
work=$build/bench/survey_page
survey=$(realpath "$build/survey/lodestar_survey")

if [ ! -d "$work/tree" ]; then
  mkdir -p "$work"
  python3 bench/generate_ada.py --tree "$work/tree" --files "$files"
fi
# The page as the README shows it: two gates, so that some files are marked.
(cd "$work" && SOURCE_DATE_EPOCH=1714564800 "$survey" --format html --output survey.html \
  --max-effort 600000 --min-comment-percent 7 tree) || [ $? -eq 1 ]
"$survey" --quiet --format json "$work/tree" > "$work/survey.json" || [ $? -eq 1 ]
echo "JSON document: $(wc -c < "$work/survey.json") bytes"
node tests/survey_page/open_time.js "$work/survey.html" 7
node tests/survey_page/screenshot.js "$work/survey.html" "$work/overview.png"
echo "overview: $work/overview.png"
