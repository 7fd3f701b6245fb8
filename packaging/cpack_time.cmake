# Read by cpack: the package's time stamps are the source's time, the one
# the build used (see the top CMakeLists.txt), unless SOURCE_DATE_EPOCH is set.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ZELMAR_SOURCE_DATE_EPOCH})
endif()
