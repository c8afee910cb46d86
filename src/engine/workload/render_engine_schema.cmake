cmake_minimum_required(VERSION 3.25)
# Writes one release's STATSPACK or AWR schema script from its template (cmake -P).
# In: TEMPLATE, OUTPUT, RELEASE (e.g. 9.2.0).
foreach(required TEMPLATE OUTPUT RELEASE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "render_engine_schema: ${required} is not set")
  endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/conditional_text.cmake")
orx_conditional_lines("${TEMPLATE}" lines)
orx_unescaped_text("${lines}" text)
string(REPLACE "@RELEASE@" "${RELEASE}" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
