# Turns the survey page (page.html with page.css and page.js inlined) into a C++ header:
# the page's text cut at the four places where the HTML writer puts the survey's data.
#
#   cmake -DPAGE_DIR=survey/page -DOUTPUT=survey_page.h -P embed.cmake
#
# The markers @@info@@, @@header@@, @@files@@ and @@tables@@ must each stand once in
# page.html, in that order, inside their <script type="application/json"> blocks;
# @@page.css@@ and @@page.js@@ stand where the style and the script go, and
# @@script-hash@@ where the page's security policy names its script.

foreach(name page.html page.css page.js)
  if(NOT EXISTS "${PAGE_DIR}/${name}")
    message(FATAL_ERROR "survey page: ${PAGE_DIR}/${name} is missing")
  endif()
endforeach()
file(READ "${PAGE_DIR}/page.html" html)
file(READ "${PAGE_DIR}/page.css" css)
file(READ "${PAGE_DIR}/page.js" js)

foreach(marker info header files tables names page.css page.js script-hash)
  string(FIND "${html}" "@@${marker}@@" first)
  string(FIND "${html}" "@@${marker}@@" last REVERSE)
  if(NOT first EQUAL last)
    message(FATAL_ERROR "survey page: @@${marker}@@ stands more than once in page.html")
  endif()
endforeach()

# An inlined style or script ends at the first "</style" or "</script" in it.
string(TOLOWER "${css}" css_lower)
string(TOLOWER "${js}" js_lower)
string(FIND "${css_lower}" "</style" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "survey page: page.css holds \"</style\", which would end the inlined style")
endif()
string(FIND "${js_lower}" "</script" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "survey page: page.js holds \"</script\", which would end the inlined script")
endif()

# The page lets only its own script run: its Content-Security-Policy names the script by
# the base64 of its SHA-256, taken over the script element's text as the page holds it.
string(FIND "${html}" "<script>\n@@page.js@@\n</script>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "survey page: page.html must hold @@page.js@@ on a line of its own between <script> and </script>")
endif()
string(SHA256 digest "\n${js}\n")
set(base64_digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(script_hash "")
foreach(at RANGE 0 63 6)
  string(SUBSTRING "${digest}" ${at} 6 group)
  string(LENGTH "${group}" group_length)
  math(EXPR bits "0x${group}")
  if(group_length EQUAL 4)
    math(EXPR bits "${bits} << 8")  # the last two bytes: three digits and one '='
  endif()
  foreach(shift 18 12 6 0)
    if(group_length EQUAL 4 AND shift EQUAL 0)
      string(APPEND script_hash "=")
    else()
      math(EXPR digit "(${bits} >> ${shift}) & 63")
      string(SUBSTRING "${base64_digits}" ${digit} 1 character)
      string(APPEND script_hash "${character}")
    endif()
  endforeach()
endforeach()

string(REPLACE "@@page.css@@" "${css}" html "${html}")
string(REPLACE "@@page.js@@" "${js}" html "${html}")
string(REPLACE "@@script-hash@@" "${script_hash}" html "${html}")

set(delimiter "lodestar_page")
string(FIND "${html}" ")${delimiter}\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "survey page: the page holds \")${delimiter}\", the end of the raw string it is embedded in")
endif()

# After the style and script are in, each data marker must still stand once.
foreach(marker info header files tables names)
  string(FIND "${html}" "@@${marker}@@" first)
  string(FIND "${html}" "@@${marker}@@" last REVERSE)
  if(NOT first EQUAL last)
    message(FATAL_ERROR "survey page: @@${marker}@@ stands more than once in the page (page.css or page.js holds it)")
  endif()
endforeach()

set(parts "")
set(rest "${html}")
foreach(marker info header files tables names)
  string(FIND "${rest}" "@@${marker}@@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "survey page: @@${marker}@@ is missing from page.html, or out of order")
  endif()
  string(SUBSTRING "${rest}" 0 ${at} part)
  string(LENGTH "@@${marker}@@" marker_length)
  math(EXPR after "${at} + ${marker_length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  string(APPEND parts "    R\"${delimiter}(${part})${delimiter}\",\n")
endforeach()
string(APPEND parts "    R\"${delimiter}(${rest})${delimiter}\",\n")

set(header "// Made at build time from survey/page/page.html, page.css and page.js by embed.cmake.
#pragma once

#include <array>
#include <string_view>

namespace lodestar {

/// The survey page's text, cut where the data goes: before the texts block, before the
/// header block, before the files block, before the tables block, before the names block,
/// and the rest.
inline constexpr std::array<std::string_view, 6> kSurveyPageParts = {
${parts}};

}  // namespace lodestar
")

file(WRITE "${OUTPUT}" "${header}")
