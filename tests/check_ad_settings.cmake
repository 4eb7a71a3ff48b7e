# Checks that the deployment's SDK key is in the shipped program and in nothing else that was built:
# no library, test or tool carries it. Run with -DKEY=... -DPROGRAM=... -DBUILD_DIR=...
# The search is for the key whole: the generated header keeps it whole in the data of whatever
# includes it (app/deployment_ad_settings.h.in), also where an optimised build assembles the string
# from pieces of the literal.
file(STRINGS "${PROGRAM}" found REGEX "${KEY}" LIMIT_COUNT 1)
if(NOT found)
  message(FATAL_ERROR "the shipped program lacks the deployment's ad settings")
endif()
file(GLOB_RECURSE built "${BUILD_DIR}/*.a" "${BUILD_DIR}/*_tests" "${BUILD_DIR}/*_bench" "${BUILD_DIR}/*_tests.wasm")
foreach(file IN LISTS built)
  if(IS_DIRECTORY "${file}")
    continue()
  endif()
  file(STRINGS "${file}" found REGEX "${KEY}" LIMIT_COUNT 1)
  if(found)
    message(FATAL_ERROR "the deployment's ad settings reached ${file}")
  endif()
endforeach()
