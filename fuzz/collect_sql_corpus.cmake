# Copies every SQL text the project ships into the corpus folders of the SQL and script targets,
# one file each, as the engine gets them, named after its path so that files of the same name in other folders stay apart.
# Run with -DSOURCE_DIR=... -DCORPUS_DIR=...
file(GLOB_RECURSE texts
  "${SOURCE_DIR}/share/*.sql" "${SOURCE_DIR}/share/*.sql.in" "${SOURCE_DIR}/src/*.sql")
foreach(target sql_text script)
  file(REMOVE_RECURSE "${CORPUS_DIR}/${target}")
  file(MAKE_DIRECTORY "${CORPUS_DIR}/${target}")
  foreach(text IN LISTS texts)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${text}")
    string(REPLACE "/" "_" name "${name}")
    # Report texts name their server package as {pkg}, which the report code fills in.
    file(READ "${text}" content)
    string(REPLACE "{pkg}" "sp102" content "${content}")
    file(WRITE "${CORPUS_DIR}/${target}/${name}" "${content}")
  endforeach()
endforeach()
