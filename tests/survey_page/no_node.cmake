# The browser test where no Node.js was found: skipped, or failed when it is required.
if("$ENV{LODESTAR_BROWSER_TEST}" STREQUAL "required")
  message(FATAL_ERROR "browser test required, but no Node.js was found")
endif()
message("skipped: no Node.js found to run the survey page's browser test")
